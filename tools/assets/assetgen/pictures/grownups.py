"""The grown-ups' pictures: the settings panel's parents' corner button, the
parental gate's number key and lock, and the parents' corner's text button."""
from ..colours import NAMED, OUTLINE, WHITE, CREAM, lighter
from ..svg import Drawing, circle, path, rect
from .common import round_button

C = NAMED


def parents_button():
    """A grown-up and a child side by side, on the panel's round button."""
    d = Drawing(90, 90, view=(100, 100), outline_px=4)
    cx, cy, r = round_button(d, C["teal"])
    # the grown-up: taller, on the left
    d.part(circle(cx - 13, cy - 18, 9), WHITE, shadow=False, hl=False)
    d.part(path("M%.1f %.1f Q%.1f %.1f %.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f Z" % (
        cx - 27, cy + 26, cx - 27, cy - 6, cx - 13, cy - 6, cx - 13, cy - 6, cx + 1, cy - 6, cx + 1, cy + 26)),
        WHITE, shadow=False, hl=False)
    # the child: smaller, on the right
    d.part(circle(cx + 15, cy - 3, 7), C["yellow"], shadow=False, hl=False)
    d.part(path("M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z" % (
        cx + 4, cy + 26, cx + 4, cy + 6, cx + 15, cy + 6, cx + 26, cy + 6, cx + 26, cy + 26)),
        C["yellow"], shadow=False, hl=False)
    return d


def _plate(w, h, radius):
    """A plain cream plate with an inner line, for a word or digit on top."""
    d = Drawing(w, h, outline_px=4)
    d.part(rect(6, 4, w - 12, h - 12, radius), CREAM)
    d.part(rect(16, 12, w - 32, h - 28, radius - 8), "#FFFDF7", hl=False, shadow=False, sw=2,
           stroke=lighter(OUTLINE, 0.6))
    return d


def gate_key():
    """A plain cream key the gate writes its digit on."""
    return _plate(110, 110, 26)


def gate_locked():
    """A closed padlock: the gate is locked for a while."""
    d = Drawing(120, 120, outline_px=5)
    d.stroke(path("M38 58 L38 40 Q38 18 60 18 Q82 18 82 40 L82 58"), colour=OUTLINE, width=17)
    d.stroke(path("M38 58 L38 40 Q38 18 60 18 Q82 18 82 40 L82 58"), colour=C["grey"], width=9)
    d.part(rect(22, 54, 76, 56, 14), C["orange"])
    d.flat(circle(60, 76, 8), OUTLINE)
    d.flat(rect(56, 78, 8, 18, 3), OUTLINE)
    return d


def text_button():
    """A wide cream button the parents' corner writes its word on."""
    return _plate(260, 72, 30)


PICTURES = {
    "Setting_Parents.png": parents_button,
    "Gate_Key.png": gate_key,
    "Gate_Locked.png": gate_locked,
    "Parents_Button.png": text_button,
}
