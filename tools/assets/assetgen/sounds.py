"""Builds every sound named in the manifest, normalised and encoded, and
prints each one's loudness, peak, leading silence and length."""
import concurrent.futures

from . import audio, effects, music, voices

TARGET_LUFS = -16.0
MUSIC_LUFS = -20.0
# MP3 decoding can overshoot the limited peak a little, so keep half a dB more.
CEILING_DB = -1.6


def _encoded(name, samples, target, channels, kbps):
    """Normalised and encoded; MP3 encoding shifts the loudness a little, so
    the level is measured on the decoded file and corrected once."""
    if name.endswith(".wav"):
        return audio.wav_bytes(audio.fade_out(audio.normalise(samples, target, CEILING_DB), 10))
    aim = target
    for _ in range(2):
        s = audio.fade_out(audio.normalise(samples, aim, CEILING_DB), 10)
        data = audio.mp3_bytes(s, kbps)
        error = target - audio.report(name, data, channels)["lufs"]
        if abs(error) < 0.1:
            break
        aim += error
    return data


def _voice(name):
    s = audio.fade_out(voices.speak(voices.WORDS[name]), 25)
    return _encoded(name, s, TARGET_LUFS, 1, 128), 1


def _effect(name):
    s = audio.fade_out(effects.EFFECTS[name](), 20)
    return _encoded(name, s, TARGET_LUFS, 1, 128), 1


def _music(name):
    return _encoded(name, music.render(), MUSIC_LUFS, 2, 192), 2


def _build(entry):
    name = entry.name
    if name in voices.WORDS:
        data, ch = _voice(name)
    elif name in effects.EFFECTS:
        data, ch = _effect(name)
    elif name == "Humdrift.mp3":
        data, ch = _music(name)
    else:
        raise SystemExit("no recipe for sound %s" % name)
    if ch != entry.channels:
        raise SystemExit("%s: made with %d channels, the manifest says %d" % (name, ch, entry.channels))
    return data, audio.report(name, data, ch)


def build_all(entries, jobs):
    out = {}
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        futures = {pool.submit(_build, e): e.name for e in entries}
        results = {}
        for fut in concurrent.futures.as_completed(futures):
            results[futures[fut]] = fut.result()
    print("%-18s %8s %8s %9s %8s" % ("sound", "LUFS", "peak dB", "lead ms", "length s"))
    for name in sorted(results):
        data, r = results[name]
        out[name] = data
        print("%-18s %8.1f %8.2f %9.1f %8.2f" % (name, r["lufs"], r["peak"], r["lead"], r["length"]))
    return out
