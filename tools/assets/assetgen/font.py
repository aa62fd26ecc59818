"""The game's font: Comic Neue Bold from Debian, under the name the game reads,
with its licence beside it."""
import gzip
import os

SOURCE = "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf"
COPYRIGHT = "/usr/share/doc/fonts-comic-neue/copyright"


def font_bytes():
    with open(SOURCE, "rb") as f:
        return f.read()


def licence_bytes():
    with open(COPYRIGHT, "rb") as f:
        text = f.read()
    head = (b"Marker Felt.ttf is Comic Neue Bold (Debian package fonts-comic-neue),\n"
            b"installed under the file name the game reads. It is used under the\n"
            b"SIL Open Font License 1.1; the package's copyright file follows.\n\n")
    return head + text
