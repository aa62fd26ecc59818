"""Pictures with words: the game's title with the subtitle "Toy Train" and the
language buttons, in eleven languages. Text is laid out by the SVG renderer
(Pango with HarfBuzz), so Arabic joins right-to-left and Devanagari forms its
conjuncts and vowel signs correctly."""
from xml.sax.saxutils import escape

from PIL import ImageFont

from ..colours import NAMED, OUTLINE, WHITE, CREAM, lighter
from ..svg import Drawing, rect

C = NAMED
LATIN = "Comic Neue"

# n: (language, own name, subtitle, font family for the script)
LANGUAGES = {
    1: ("Arabic", "العربية", "قطار الألعاب", "Noto Sans Arabic"),
    2: ("Chinese", "中文", "玩具火车", "Noto Sans CJK SC"),
    3: ("English", "English", "Toy Train", LATIN),
    4: ("French", "Français", "Le train des jouets", LATIN),
    5: ("German", "Deutsch", "Spielzeugzug", LATIN),
    6: ("Hindi", "हिन्दी", "खिलौना रेलगाड़ी", "Noto Sans Devanagari"),
    7: ("Italian", "Italiano", "Trenino giocattolo", LATIN),
    8: ("Japanese", "日本語", "おもちゃのきしゃ", "Noto Sans CJK JP"),
    9: ("Korean", "한국어", "장난감 기차", "Noto Sans CJK KR"),
    10: ("Russian", "Русский", "Игрушечный поезд", "Noto Sans"),
    11: ("Spanish", "Español", "Tren de juguete", LATIN),
}

# Font files of the families above, for measuring text before it is laid out.
FONT_FILES = {
    LATIN: ("/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf", 0),
    "Noto Sans": ("/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf", 0),
    "Noto Sans Arabic": ("/usr/share/fonts/truetype/noto/NotoSansArabic-Bold.ttf", 0),
    "Noto Sans Devanagari": ("/usr/share/fonts/truetype/noto/NotoSansDevanagari-Bold.ttf", 0),
    "Noto Sans CJK SC": ("/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 2),
    "Noto Sans CJK JP": ("/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 0),
    "Noto Sans CJK KR": ("/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 1),
}


def fitted_size(s, family, largest, width):
    """The largest font size up to `largest` at which s is at most `width` wide."""
    path, index = FONT_FILES[family]
    w = ImageFont.truetype(path, 100, index=index).getlength(s)
    return max(10, min(largest, int(100 * width / w)))


TITLE_COLOURS = [C["red"], C["orange"], C["yellow"], C["green"], C["sky blue"], C["blue"],
                 C["purple"], C["pink"], C["red"], C["orange"]]


def _text(d, x, y, s, size, family, fill, outline_w, rtl=False, stroke=OUTLINE):
    attrs = ('x="%d" y="%.1f" font-family="%s" font-weight="bold" font-size="%d" text-anchor="middle"'
             % (x, y, family, size))
    if rtl:
        attrs += ' direction="rtl" unicode-bidi="embed"'
    d.raw('<text %s fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round" paint-order="stroke">%s</text>'
          % (attrs, fill, stroke, outline_w, escape(s)),
          '<text %s fill="#000" stroke="#000" stroke-width="%s" stroke-linejoin="round">%s</text>'
          % (attrs, outline_w, escape(s)))


def title(n):
    lang, own, sub, family = LANGUAGES[n]

    def draw():
        d = Drawing(600, 220, outline_px=5)
        # the game's name, one bright colour per letter
        spans = "".join('<tspan fill="%s">%s</tspan>' % (c, ch) for ch, c in zip("Plumtoddle", TITLE_COLOURS))
        big = fitted_size("Plumtoddle", LATIN, 124, 560)
        attrs = ('x="300" y="110" font-family="%s" font-weight="bold" font-size="%d" text-anchor="middle"'
                 % (LATIN, big))
        d.raw('<text %s stroke="%s" stroke-width="12" stroke-linejoin="round" paint-order="stroke">%s</text>'
              % (attrs, OUTLINE, spans),
              '<text %s fill="#000" stroke="#000" stroke-width="12" stroke-linejoin="round">Plumtoddle</text>' % attrs)
        # the subtitle on a cream ribbon
        d.part(rect(70, 134, 460, 76, 38), CREAM)
        size = fitted_size(sub, family, 50, 410)
        base = 172 + size * 0.36 if family != "Noto Sans Arabic" else 176 + size * 0.3
        # a thin stroke of the same blue makes the subtitle as sturdy as the title
        _text(d, 300, base, sub, size, family, C["blue"], 1.6, rtl=(n == 1), stroke=C["blue"])
        return d
    return draw


def language_button(n):
    lang, own, sub, family = LANGUAGES[n]
    colour = [C["red"], C["orange"], C["green"], C["sky blue"], C["purple"], C["pink"],
              C["teal"], C["blue"], C["orange"], C["red"], C["green"]][n - 1]

    def draw():
        d = Drawing(300, 200, outline_px=7)
        d.part(rect(10, 10, 280, 172, 44), colour)
        d.part(rect(26, 26, 248, 140, 32), lighter(colour, 0.85), hl=False, shadow=False, sw=3)
        size = fitted_size(own, family, 70, 220)
        y = 96 + size * 0.36
        # Dark letters with a white rim read on every pastel button.
        _text(d, 150, y, own, size, family, OUTLINE, 10, rtl=(n == 1), stroke=WHITE)
        return d
    return draw


PICTURES = {}
for _n in LANGUAGES:
    PICTURES["Language_title_%d.png" % _n] = title(_n)
    PICTURES["Language_%d.png" % _n] = language_button(_n)
