"""Every spoken clip of the game: per language, the file the game requests,
the text spoken and how it is spoken (prompt, counting or praise).

English is the default folder (assets/); every other language has its own
folder beside it (assets/fr/ ...) holding the same file names, which the
game's asset lookup prefers for that language."""
import os
from dataclasses import dataclass

from . import speech
from .manifest import HERE

REPO = os.path.dirname(os.path.dirname(HERE))
LANGUAGES = ("ar", "zh", "en", "fr", "de", "hi", "it", "ja", "ko", "ru", "es")
DEFAULT = "en"

PRAISE_FILES = ("Fantastic!.mp3", "good.mp3", "I like it.mp3", "nice.mp3", "nice1.mp3", "ohwow.mp3", "Perfect.mp3")
COUNT_FILES = tuple("Count_%d.mp3" % i for i in range(1, 11))

# The English texts of the files the game has always played.
ENGLISH = {
    "Fantastic!.mp3": "Fantastic!", "good.mp3": "Good!", "I like it.mp3": "I like it!",
    "nice.mp3": "Nice!", "nice1.mp3": "Very nice!", "ohwow.mp3": "Oh, wow!", "Perfect.mp3": "Perfect!",
}
ENGLISH.update({f: w + "!" for f, w in zip(COUNT_FILES, ("One", "Two", "Three", "Four", "Five", "Six",
                                                         "Seven", "Eight", "Nine", "Ten"))})


@dataclass(frozen=True)
class Clip:
    lang: str
    file: str       # the English file name the game requests
    text: str

    @property
    def style(self):
        if self.file in PRAISE_FILES:
            return speech.PRAISE
        if self.file in COUNT_FILES:
            return speech.COUNT
        return speech.PROMPT

    @property
    def path(self):
        """Relative to the asset folder."""
        return self.file if self.lang == DEFAULT else "%s/%s" % (self.lang, self.file)


def clips():
    """Every clip of every language."""
    return [Clip(DEFAULT, f, t) for f, t in ENGLISH.items()]


def samples_for_comparison():
    """A praise word and a number per language, from the clips themselves."""
    out = {}
    for c in clips():
        if c.file in ("Fantastic!.mp3", "Count_3.mp3", "Count_8.mp3"):
            out.setdefault(c.lang, []).append(c.text)
    return out
