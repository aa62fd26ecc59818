"""What every clip's voice really says: its spoken text phonemised by
espeak-ng with the voice and settings that made it (`espeak-ng -v VOICE
--ipa -q`), and the faults a child would hear in it:

- the voice switching to another language ("(en)" in the phonemes),
- a digit, or a Latin letter, read aloud (a number or a letter name must be
  written as the word it is in that language),
- a word whose phonemes have no vowel (consonants read as a cluster, as in
  Arabic written without its vowel marks),
- Arabic that is not fully vowelled, or whose shadda follows its vowel mark
  (espeak-ng then drops the vowel), or a ya or waw that espeak-ng reads as
  a long vowel with its glide lost: doubled (هَيَّا "haiːaː"; written out,
  هَيْيَا, "haijaː"), or with a vowel right after its own short vowel
  (ثَمَانِيَهْ "θamaːniːah"),
- Japanese particle は written as は (the voice reads "ha"; it is said "wa").

Festival's voices (English, Italian, Russian) have no IPA output of this
kind and festival is not needed to test; their texts are read by espeak-ng's
voice of the same language, which catches the same faults of the text. Where
festival is installed (making the clips) their own segments are read too,
and a word festival says without a vowel is a fault as well.

Needs only python3 and espeak-ng, so the test suite runs it on a machine
without the generator's other tools."""
import concurrent.futures
import os
import re
import shutil
import subprocess
import tempfile
import unicodedata

from . import phrases, voices

# espeak-ng's voice that reads a festival voice's text for the check
FESTIVAL_STAND_IN = {"en": "en-us", "it": "it", "ru": "ru"}

LATIN_SCRIPT = ("en", "fr", "de", "it", "es")
# the words of one letter a Latin-script language really has; any other
# letter standing alone is read as a letter name
ONE_LETTER_WORDS = {
    "en": {"a", "i"},
    "fr": {"a", "à", "y"},
    "de": set(),
    "it": {"a", "e", "è", "i", "o"},
    "es": {"a", "e", "o", "u", "y"},
}

VOWELS = set("aeiouyɑɐɒæɔəɘɚɛɜɝɞɤɨɪɯɵøœɶʉʊʌʏᵻä")
SYLLABIC = "\u0329"          # a syllabic consonant (English "button") is a nucleus too
# espeak-ng writes Mandarin's tones as digits (and 3 as "ɜ") after the vowel
TONE_MARKS = {"zh": set("0123456789-ɜ")}

ARABIC_MARKS = set(chr(c) for c in range(0x064B, 0x0653)) | {"\u0670"}
ARABIC_VOWEL_MARKS = set(chr(c) for c in range(0x064B, 0x0651))
SHADDA = "\u0651"
# letters that carry no mark of their own: alif and its forms, alif maqsura
ARABIC_BARE = set("اآٱى")
LONG_VOWEL_AFTER = {"و": "\u064F", "ي": "\u0650"}   # waw after damma, ya after kasra
GLIDES = set("يو")
PHONEME_INPUT = re.compile(r"\[\[[^\]]*\]\]")
# the letters before the article's lam: its alif, after a one-letter proclitic or not
ARTICLE_HEADS = {p + a for p in ("", "و", "ف", "ب", "ك") for a in "اٱ"}


def reader(lang, voice=None):
    """(espeak-ng voice, options) that read this language's clips."""
    voice = voice or voices.VOICES[lang]
    if voice.engine == "espeak-ng":
        return voice.name, tuple(voice.options)
    return FESTIVAL_STAND_IN[lang], ()


def phonemise(text, lang, voice=None, notation="--ipa"):
    """The IPA espeak-ng speaks for the text, clauses joined by a space
    (`notation="-x"`: espeak-ng's own phoneme names instead)."""
    name, options = reader(lang, voice)
    if (voice or voices.VOICES[lang]).engine == "festival":
        text = text.replace(FESTIVAL_STRESS, "")   # festival's notation, not text to read
    try:
        out = subprocess.run(["espeak-ng", "-v", name, *options, notation, "-q", text],
                             capture_output=True, check=True)
    except FileNotFoundError:
        raise SystemExit("espeak-ng is not installed (scripts/setup installs it)")
    return " ".join(line.strip() for line in out.stdout.decode("utf-8").splitlines() if line.strip())


# prints each word as its syllables, a stressed one after "'", each a
# list of segments, vowels starred: "tocca: 't o1* k |k a* "
FESTIVAL_WORDS = """(%s)
(set! utt (utt.synth (Utterance Text "%s")))
(mapcar (lambda (w)
          (format t "%%s:" (item.name w))
          (mapcar (lambda (syl)
                    (format t " %%s" (if (string-equal (item.feat syl "stress") "1") "'" "|"))
                    (mapcar (lambda (seg)
                              (format t "%%s%%s " (item.name seg)
                                      (if (string-equal (item.feat seg "ph_vc") "+") "*" "")))
                            (item.daughters syl)))
                  (item.daughters (item.relation w 'SylStructure)))
          (format t "\\n"))
        (utt.relation.items utt 'Word))
"""
# festival's Russian voice takes "+" before a vowel as the word's stress
FESTIVAL_STRESS = "+"


def festival_words(text, voice):
    """[(word, syllables)] as festival's voice says the text: each syllable
    a list of segments, a vowel ending in "*", the first segment of a
    stressed syllable starting with "'"."""
    quoted = text.replace("\\", "\\\\").replace('"', '\\"')
    with tempfile.NamedTemporaryFile("wb", suffix=".scm", delete=False) as f:
        f.write((FESTIVAL_WORDS % (voice.name, quoted)).encode(voice.encoding))
        script = f.name
    try:
        out = subprocess.run(["festival", "-b", script], capture_output=True, check=True)
    finally:
        os.unlink(script)
    words = []
    for line in out.stdout.decode(voice.encoding).splitlines():
        if ":" in line:
            word, rest = line.rsplit(":", 1)
            syllables = [(("'" if part[0] == "'" else "") + part[1:].strip()).split()
                         for part in re.findall(r"['|][^'|]*", rest)]
            if word.startswith("'") and words:   # a clitic ("Let's"): part of the word before it
                words[-1] = (words[-1][0] + word, words[-1][1] + syllables)
            else:
                words.append((word, syllables))
    return words


def _has_vowel(word, lang):
    base = "".join(ch for ch in unicodedata.normalize("NFD", word)
                   if ch not in TONE_MARKS.get(lang, ()) and ch not in "ˈˌ.ː")
    return SYLLABIC in base or any(ch in VOWELS for ch in base)


def _arabic_faults(text):
    faults = []
    for word in re.findall(r"[\u0621-\u064A\u064B-\u0652\u0670\u0671]+", text):
        letters = []   # (letter, the marks after it)
        for ch in word:
            if ch in ARABIC_MARKS and letters:
                letters[-1][1].append(ch)
            elif ch not in ARABIC_MARKS:
                letters.append((ch, []))
        for i, (letter, marks) in enumerate(letters):
            if SHADDA in marks and marks.index(SHADDA) > 0 and marks[0] in ARABIC_VOWEL_MARKS:
                faults.append("shadda after its vowel in %s (the voice drops the vowel)" % word)
            if letter in GLIDES and _glide_lost(letter, marks, letters[i - 1][1] if i else []):
                faults.append("glide lost: %s of %s read as a long vowel (write it out: %sْ%s)"
                              % (letter, word, letter, letter))
            if marks or letter in ARABIC_BARE:
                continue
            before = letters[i - 1][1] if i else []
            if letter in LONG_VOWEL_AFTER and LONG_VOWEL_AFTER[letter] in before:
                continue
            head = "".join(l for l, _ in letters[:i])
            if letter == "ل" and head in ARTICLE_HEADS:
                continue   # the article's lam, silent before a doubled sun letter
            faults.append("not vowelled: %s (%s bare)" % (word, letter))
            break
    return faults


def _glide_lost(letter, marks, before):
    """espeak-ng reads a ya or waw as a long vowel, dropping its consonant,
    when it is doubled (هَيَّا "haiːaː") or carries a vowel right after its
    own short vowel (ثَمَانِيَهْ "θamaːniːah"); written out with a sukun
    first (هَيْيَا, ثَمَانِيْيَهْ) the glide is said."""
    return SHADDA in marks or (any(m in ARABIC_VOWEL_MARKS for m in marks) and LONG_VOWEL_AFTER[letter] in before)


def _syllable_faults(text, names):
    """Each Chinese character is one syllable with one tone; espeak-ng's
    dictionary reads some pairs with a syllable too many (玫瑰 as
    "mei kuei kuei")."""
    han = len(re.findall(r"[\u4e00-\u9fff]", text))
    tones = len(re.findall(r"\d+", names))
    return [] if han == tones else ["%d syllables read for %d characters: %s" % (tones, han, names)]


def faults(text, lang, ipa, names=""):
    """Every fault of one spoken text and its phonemes (`names`: espeak-ng's
    own notation, for the languages whose tones it keeps), as sentences."""
    out = []
    # espeak-ng's phoneme input ([[o'rA~:Z@]]) is said as the phonemes it
    # names, not read as letters; its phonemes are checked like the rest
    text = PHONEME_INPUT.sub(" ", text)
    switched = sorted(set(re.findall(r"\(([a-z][a-z-]*)\)", ipa)))
    if switched:
        out.append("switches language: %s" % ", ".join(switched))
    digits = [ch for ch in text if unicodedata.category(ch) == "Nd"]
    if digits:
        out.append("digit read aloud: %s" % "".join(digits))
    if lang in LATIN_SCRIPT:
        lone = [w for w in re.findall(r"[\w'’]+", text)
                if len(w) == 1 and w.isalpha() and w.lower() not in ONE_LETTER_WORDS[lang]]
        if lone:
            out.append("Latin letter read aloud: %s" % ", ".join(lone))
    else:
        latin = re.findall(r"[A-Za-z]+", text)
        if latin:
            out.append("Latin letters read aloud: %s" % ", ".join(latin))
    mute = [w for w in re.split(r"\s+", re.sub(r"\([a-z][a-z-]*\)", " ", ipa)) if w and not _has_vowel(w, lang)]
    if mute:
        out.append("word without a vowel: %s" % ", ".join(mute))
    if lang == "ar":
        out.extend(_arabic_faults(text))
    if lang in TONES_SHOWN:
        out.extend(_syllable_faults(text, names))
    if lang == "ja" and re.search(r"は(?=[\s、。！？!?」]|$)", text):
        out.append("particle は written は (read 'ha'; write わ in the spoken text)")
    return out


def festival_faults(words):
    """A word festival says without a vowel, or of several syllables
    without a stressed one (festival's Russian does that to long compounds:
    "+" before the stressed vowel in the spoken text mends it)."""
    out = []
    mute = [w for w, syls in words if not any(seg.endswith("*") for syl in syls for seg in syl)]
    if mute:
        out.append("festival says a word without a vowel: %s" % ", ".join(mute))
    flat = [w for w, syls in words if len(syls) > 1 and not any(syl and syl[0].startswith("'") for syl in syls)]
    if flat:
        out.append("festival stresses no syllable of: %s" % ", ".join(flat))
    return out


def festival_available():
    return shutil.which("festival") is not None


def check(clips=None, voice_for=None, festival=False):
    """[(clip, phonemes, faults)] for every clip; `voice_for(lang)` may
    name another voice than the one the generator uses; with `festival`,
    festival's voices are also read by festival itself (phonemes then end
    with " / " and its segments)."""
    clips = phrases.clips() if clips is None else clips

    def one(c):
        voice = voice_for(c.lang) if voice_for else voices.VOICES[c.lang]
        ipa, found = read(c.text, c.lang, voice)
        if festival and voice.engine == "festival":
            words = festival_words(c.text, voice)
            ipa += " / " + " ".join("".join("".join(seg.rstrip("*") for seg in syl) for syl in syls)
                                    for _, syls in words)
            found.extend(festival_faults(words))
        return c, ipa, found
    with concurrent.futures.ThreadPoolExecutor(8) as pool:
        return list(pool.map(one, clips))


def read(text, lang, voice=None):
    """(phonemes, faults) of one text as its voice reads it."""
    ipa = phonemise(text, lang, voice)
    names = phonemise(text, lang, voice, notation="-x") if lang in TONES_SHOWN else ""
    return ipa, faults(text, lang, ipa, names)


# espeak-ng's IPA writes Mandarin's tone contours lossily (35 as "ɜ", 51 as
# "5"); its own notation keeps them, so the table shows that beside the IPA
TONES_SHOWN = ("zh",)
# a zero-width space parts two characters the voice's dictionary would read
# as a faulty pair (written "\u200b" in the table, invisible in the title)
ZWSP = "\u200b"

TABLE_START = "<!-- spoken-text table: written by tools/assets/generate --check-speech --write-table -->"
TABLE_END = "<!-- end of spoken-text table -->"


def table(rows):
    """Markdown: per language, each clip's file, spoken text and phonemes."""
    lines = []
    for lang in phrases.LANGUAGES:
        mine = [r for r in rows if r[0].lang == lang]
        if not mine:
            continue
        name, options = reader(lang)
        tones = lang in TONES_SHOWN
        lines += ["", "### %s (read by espeak-ng `%s`)" % (lang, " ".join((name,) + options)), ""]
        if voices.VOICES[lang].engine == "festival":
            lines += ["Spoken by festival `%s`: after the \"/\", festival's own segments of each word." %
                      voices.VOICES[lang].name, ""]
        if tones:
            lines += ["Tones in espeak-ng's notation: 55 high, 35 rising, 214 dipping, 51 falling, 1-5 neutral.", ""]
        lines += ["| clip | spoken text | phonemes |" + (" tones |" if tones else ""),
                  "|---|---|---|" + ("---|" if tones else "")]
        for c, ipa, _ in mine:
            cells = [c.file[:-4], c.text.replace(ZWSP, ""), ipa]
            if tones:
                cells.append(phonemise(c.text, lang, notation="-x").replace("_|", "").replace("_", ""))
            lines.append("| %s |" % " | ".join(cell.replace("|", "\\|") for cell in cells))
    return "\n".join(lines) + "\n"


def write_table(readme, rows):
    """Replaces the table between its markers in the README."""
    with open(readme, encoding="utf-8") as f:
        text = f.read()
    start, end = text.index(TABLE_START) + len(TABLE_START), text.index(TABLE_END)
    with open(readme, "w", encoding="utf-8") as f:
        f.write(text[:start] + "\n" + table(rows) + "\n" + text[end:])
