"""Reads manifest.tsv: the list of every asset the game can request.

Columns: name, kind (jpeg, png, mp3, wav, plist, font, text), size (WxH for
pictures, mono or stereo for sounds, - otherwise), what it shows, and why it
has that size."""
import os
from dataclasses import dataclass

HERE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MANIFEST = os.path.join(HERE, "manifest.tsv")


@dataclass(frozen=True)
class Entry:
    name: str
    kind: str          # jpeg, png, mp3, wav, plist, font, text
    width: int         # pictures: pixel size; 0 otherwise
    height: int
    channels: int      # sounds: 1 mono, 2 stereo; 0 otherwise
    shows: str
    reason: str


def load(path=MANIFEST):
    entries = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            name, kind, size, shows, reason = line.split("\t")
            w = h = ch = 0
            if size in ("mono", "stereo"):
                ch = 1 if size == "mono" else 2
            elif size != "-":
                w, h = (int(v) for v in size.split("x"))
            entries.append(Entry(name, kind, w, h, ch, shows, reason))
    names = [e.name for e in entries]
    if len(set(names)) != len(names):
        raise ValueError("manifest lists a name twice")
    return entries
