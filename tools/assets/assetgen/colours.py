"""The game's palette: the named colours and the shades made from them."""

OUTLINE = "#3A2B4F"

NAMED = {
    "red": "#E8322E",
    "orange": "#FF8C1A",
    "yellow": "#FFD21F",
    "green": "#3DBE4A",
    "sky blue": "#4FC3F7",
    "blue": "#1E63D6",
    "pink": "#FF6FB5",
    "purple": "#8E4FD6",
    "brown": "#9A5B2E",
    "lime": "#A6D936",
    "teal": "#16B3A6",
    "grey": "#9AA3AD",
}

# The twelve wagon colours, in wagon order.
WAGON_ORDER = ["red", "orange", "yellow", "green", "sky blue", "blue",
               "pink", "purple", "brown", "lime", "teal", "grey"]

WHITE = "#FFFFFF"
CREAM = "#FFF6E0"
SKIN = "#FFD9B8"
ROSY = "#FF8FA3"


def rgb(hex_colour):
    h = hex_colour.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def to_hex(c):
    return "#%02X%02X%02X" % tuple(max(0, min(255, round(v))) for v in c)


def mix(a, b, t):
    """a blended towards b by t (0..1)."""
    ra, rb = rgb(a), rgb(b)
    return to_hex(tuple(x + (y - x) * t for x, y in zip(ra, rb)))


def lighter(c, t):
    return mix(c, "#FFFFFF", t)


def darker(c, t):
    return mix(c, "#000000", t)


def named(name):
    return NAMED[name]
