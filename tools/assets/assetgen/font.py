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


# ---- the game's font in the languages whose script Comic Neue lacks

# A language's version of "Marker Felt.ttf" lives in its folder (ar/Marker
# Felt.ttf): a Noto font cut down to the characters that language's texts use
# (and printable ASCII), so the game ships a few kilobytes per script instead
# of the 20 MB CJK collection. Han characters take the locale's own forms.
NOTO = "/usr/share/fonts/truetype/noto/"
NOTO_CJK = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
SCRIPT_FONTS = {  # folder: [(font file, face index in a collection)], merged in order
    "ar": [(NOTO + "NotoSansArabic-Bold.ttf", 0), (NOTO + "NotoSans-Bold.ttf", 0)],  # Latin for the licences
    "hi": [(NOTO + "NotoSansDevanagari-Bold.ttf", 0), (NOTO + "NotoSans-Bold.ttf", 0)],  # Latin "B" too
    "ru": [(NOTO + "NotoSans-Bold.ttf", 0)],
    "ja": [(NOTO_CJK, 0)],
    "ko": [(NOTO_CJK, 1)],
    "zh": [(NOTO_CJK, 2)],
}
TRANSLATIONS = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                            "..", "assets", "translations.json")
NOTO_LICENCE = "/usr/share/doc/fonts-noto-core/copyright"
NOTO_LICENCE_NAME = "Noto.LICENSE.txt"


def language_of(name):
    """The language folder of a manifest name ("ar/Marker Felt.ttf" -> "ar"), or None."""
    return name.split("/", 1)[0] if "/" in name else None


def characters(language):
    import json
    with open(os.path.normpath(TRANSLATIONS), encoding="utf-8") as f:
        table = json.load(f)
    chars = {chr(c) for c in range(0x20, 0x7f)}
    for entry in table["texts"]:
        for key in ("show", "say"):
            chars.update(entry.get(language, {}).get(key, ""))
    for label in table.get("labels", {}).values():
        chars.update(label.get(language, ""))
    return "".join(sorted(chars))


def _subset(path, index, text):
    import io
    from fontTools import subset
    from fontTools.ttLib import TTFont
    font = TTFont(path, fontNumber=index, lazy=False)
    options = subset.Options()
    options.layout_features = ["*"]  # joining, conjuncts, marks: the shaper needs them all
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.glyph_names = False
    sub = subset.Subsetter(options)
    sub.populate(text=text)
    sub.subset(font)
    font.recalcTimestamp = False  # the same bytes on every run
    out = io.BytesIO()
    font.save(out)
    return out.getvalue()


def script_font_bytes(language):
    """The language's font, subset to its characters; several sources merged."""
    import io
    import tempfile
    text = characters(language)
    parts = [_subset(path, index, text) for path, index in SCRIPT_FONTS[language]]
    if len(parts) == 1:
        return parts[0]
    from fontTools import merge
    with tempfile.TemporaryDirectory() as tmp:
        files = []
        for i, data in enumerate(parts):
            files.append(os.path.join(tmp, "%d.ttf" % i))
            with open(files[-1], "wb") as f:
                f.write(data)
        merged = merge.Merger().merge(files)
        from fontTools.ttLib import TTFont
        first = TTFont(files[0])["head"]
        merged["head"].created, merged["head"].modified = first.created, first.modified
        merged.recalcTimestamp = False
        out = io.BytesIO()
        merged.save(out)
        return out.getvalue()


def script_licence_bytes():
    with open(NOTO_LICENCE, "rb") as f:
        text = f.read()
    head = (b"The Marker Felt.ttf in a language folder (ar, hi, ja, ko, ru, zh) is a Noto\n"
            b"font (Debian packages fonts-noto-core and fonts-noto-cjk) cut down to the\n"
            b"characters the game shows in that language. It is used under the SIL Open\n"
            b"Font License 1.1; the package's copyright file follows.\n\n")
    return head + text
