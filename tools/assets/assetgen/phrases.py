"""Every spoken clip of the game, read from the translation table
(assets/translations.json): per language, the file the game requests, the
text spoken and how it is spoken (prompt, counting and letters, praise).

English is the default folder (assets/); every other language has its own
folder beside it (assets/fr/ ...) holding the same file names, which the
game's asset lookup prefers for that language."""
import json
import os
from dataclasses import dataclass

from . import speech
from .manifest import HERE

REPO = os.path.dirname(os.path.dirname(HERE))
LANGUAGES = ("ar", "zh", "en", "fr", "de", "hi", "it", "ja", "ko", "ru", "es")
DEFAULT = "en"

TABLE = os.path.join(REPO, "assets", "translations.json")
PRAISE_FILES = ("Fantastic!.mp3", "good.mp3", "I like it.mp3", "nice.mp3", "nice1.mp3", "ohwow.mp3", "Perfect.mp3")
COUNT_FILES = tuple("Count_%d.mp3" % i for i in range(1, 11))
LETTER_FILES = tuple("Letter_%d.mp3" % i for i in range(1, 4))


@dataclass(frozen=True)
class Clip:
    lang: str
    file: str       # the English file name the game requests
    text: str

    @property
    def style(self):
        if self.file in PRAISE_FILES:
            return speech.PRAISE
        if self.file in COUNT_FILES or self.file in LETTER_FILES:
            return speech.COUNT
        return speech.PROMPT

    @property
    def path(self):
        """Relative to the asset folder."""
        return self.file if self.lang == DEFAULT else "%s/%s" % (self.lang, self.file)


def clips(table=TABLE):
    """Every clip of every language, from the translation table's `say`
    texts; a language an entry leaves out is left to the English file."""
    with open(table, encoding="utf-8") as f:
        texts = json.load(f)["texts"]
    out = []
    for entry in texts:
        for lang in LANGUAGES:
            say = entry.get(lang, {}).get("say")
            if say:
                out.append(Clip(lang, entry["file"], say))
    return out


def samples_for_comparison():
    """A praise word and a number per language, from the clips themselves."""
    out = {}
    for c in clips():
        if c.file in ("Fantastic!.mp3", "Count_3.mp3", "Count_8.mp3"):
            out.setdefault(c.lang, []).append(c.text)
    return out
