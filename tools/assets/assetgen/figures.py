"""tools/assets/sound-figures.tsv: the measured figures of every committed
sound, written by the generator (which has ffmpeg's meters) and read by the
asset test, which checks them against its own decode and estimate."""
import os

from .manifest import HERE

FIGURES = os.path.join(HERE, "sound-figures.tsv")
COLUMNS = ("path", "lufs", "true_peak_dbtp", "length_s", "speech_s", "raw_speech_s",
           "pitch_range_raw_st", "pitch_range_st", "ending_raw_st", "ending_st", "text")
_KEYS = ("lufs", "peak", "length", "speech_s", "raw_speech_s", "range_raw", "range", "ending_raw", "ending")


def _row(path, r, text):
    cells = [path]
    for key in _KEYS:
        cells.append("%.2f" % r[key] if key in r else "-")
    cells.append(text or "-")
    return "\t".join(cells)


def write(figures, texts, keep):
    """figures: {path: measured}; texts: {path: spoken text}; rows already in
    the file for paths in `keep` and not measured now stay as they were."""
    rows = {}
    if os.path.exists(FIGURES):
        with open(FIGURES, encoding="utf-8") as f:
            for line in f:
                if line.startswith("#") or not line.strip():
                    continue
                path = line.split("\t", 1)[0]
                if path in keep:
                    rows[path] = line.rstrip("\n")
    for path, r in figures.items():
        rows[path] = _row(path, r, texts.get(path))
    body = "# " + "\t".join(COLUMNS) + "\n" + "".join(rows[p] + "\n" for p in sorted(rows))
    with open(FIGURES, "w", encoding="utf-8") as f:
        f.write(body)
