"""Reads manifest.tsv: the list of every asset the game can request."""
import os
from dataclasses import dataclass

HERE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MANIFEST = os.path.join(HERE, "manifest.tsv")


@dataclass(frozen=True)
class Entry:
    name: str
    kind: str          # jpeg, png, mp3, wav, plist, font, text
    width: int         # 0 when the asset has no pixel size
    height: int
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
            w = h = 0
            if size != "-":
                w, h = (int(v) for v in size.split("x"))
            entries.append(Entry(name, kind, w, h, shows, reason))
    names = [e.name for e in entries]
    if len(set(names)) != len(names):
        raise ValueError("manifest lists a name twice")
    return entries
