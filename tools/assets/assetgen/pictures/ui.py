"""Buttons, panels, boxes, the board, the loading bar and the desktop icon."""
import math

from ..colours import NAMED, OUTLINE, WHITE, CREAM, darker, lighter
from ..svg import Drawing, circle, ellipse, path, poly, rect, rounded_poly_path, star_points
from .common import round_button, eyes, cheeks, smile

C = NAMED


def _button(colour, icon):
    def draw():
        d = Drawing(90, 90, view=(100, 100), outline_px=4)
        cx, cy, r = round_button(d, colour)
        icon(d, cx, cy)
        return d
    return draw


def _gear(d, cx, cy):
    pts = []
    for i in range(16):
        a = math.radians(i * 22.5)
        rr = 30 if i % 2 == 0 else 23
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    d.part(path(rounded_poly_path(pts, 2.5)), WHITE, shadow=False)
    d.part(circle(cx, cy, 9), C["grey"], hl=False, shadow=False)


def _star(d, cx, cy):
    d.part(path(rounded_poly_path(star_points(cx, cy + 1, 31, 14), 3)), C["yellow"], shadow=False)


def _speaker(d, cx, cy, on):
    d.part(path("M%.1f %.1f L%.1f %.1f L%.1f %.1f L%.1f %.1f L%.1f %.1f L%.1f %.1f Z" % (
        cx - 26, cy - 9, cx - 14, cy - 9, cx + 2, cy - 24, cx + 2, cy + 24, cx - 14, cy + 9, cx - 26, cy + 9)),
        WHITE, shadow=False)
    if on:
        for r in (12, 22):
            d.stroke(path("M%.1f %.1f Q%.1f %.1f %.1f %.1f" % (cx + 4 + r * 0.5, cy - r, cx + 6 + r * 1.2, cy,
                                                              cx + 4 + r * 0.5, cy + r)), colour=WHITE, width=6)
    else:
        d.stroke(path("M%.1f %.1f L%.1f %.1f M%.1f %.1f L%.1f %.1f" % (
            cx + 10, cy - 12, cx + 30, cy + 12, cx + 30, cy - 12, cx + 10, cy + 12)), colour=C["red"], width=8)
        d.stroke(path("M%.1f %.1f L%.1f %.1f M%.1f %.1f L%.1f %.1f" % (
            cx + 10, cy - 12, cx + 30, cy + 12, cx + 30, cy - 12, cx + 10, cy + 12)), colour=WHITE, width=3.5)


def _more(d, cx, cy):
    for (dx, dy), c in zip(((-12, -12), (12, -12), (-12, 12), (12, 12)),
                           (C["red"], C["yellow"], C["green"], C["sky blue"])):
        d.part(rect(cx + dx - 10, cy + dy - 10, 20, 20, 5), c, hl=False, shadow=False, sw=3)


def _share(d, cx, cy):
    a, b, c = (cx + 16, cy - 18), (cx - 18, cy), (cx + 16, cy + 18)
    d.stroke(path("M%.1f %.1f L%.1f %.1f L%.1f %.1f" % (a + b + c)), colour=WHITE, width=6)
    for p in (a, b, c):
        d.part(circle(p[0], p[1], 10), WHITE, shadow=False, sw=3)


def _home(d, cx, cy):
    pts = [(cx - 20, cy + 24), (cx - 20, cy - 2), (cx - 29, cy - 2), (cx, cy - 28),
           (cx + 29, cy - 2), (cx + 20, cy - 2), (cx + 20, cy + 24)]
    d.part(path(rounded_poly_path(pts, 3)), WHITE, shadow=False)
    d.part(rect(cx - 7, cy + 6, 14, 18, 3), C["orange"], hl=False, shadow=False, sw=3)


def _menu(d, cx, cy):
    for dy in (-15, 0, 15):
        d.part(rect(cx - 24, cy + dy - 5, 48, 10, 5), WHITE, hl=False, shadow=False, sw=3)


def _languages(d, cx, cy):
    d.part(path("M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f L%.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f Z" % (
        cx - 30, cy - 6, cx - 30, cy - 28, cx - 6, cy - 28, cx + 16, cy - 28, cx + 16, cy - 8,
        cx - 16, cy + 14, cx - 16, cy + 8, cx - 30, cy + 10, cx - 30, cy - 6)), WHITE, shadow=False, hl=False)
    d.text(cx - 7, cy - 1, "A", 22, "Comic Neue", colour=C["blue"], outline_w=0, shadow=False)
    d.part(path("M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f L%.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f Z" % (
        cx - 2, cy + 12, cx - 2, cy - 6, cx + 14, cy - 6, cx + 32, cy - 6, cx + 32, cy + 12,
        cx + 32, cy + 26, cx + 24, cy + 34, cx + 20, cy + 28, cx - 2, cy + 28)), C["yellow"], shadow=False, hl=False)
    d.text(cx + 15, cy + 19, "文", 16, "Noto Sans CJK SC", colour=OUTLINE, outline_w=0, shadow=False)


def _shield(d, cx, cy):
    d.part(path("M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z" % (
        cx, cy - 30, cx + 14, cy - 22, cx + 26, cy - 22, cx + 26, cy + 8, cx, cy + 30,
        cx - 26, cy + 8, cx - 26, cy - 22, cx - 14, cy - 22, cx, cy - 30)), WHITE, shadow=False)
    d.flat(circle(cx, cy - 4, 7), OUTLINE)
    d.flat(path("M%.1f %.1f L%.1f %.1f L%.1f %.1f Z" % (cx - 4, cy - 2, cx + 4, cy - 2, cx, cy + 14)), OUTLINE)


def play_button():
    d = Drawing(200, 200, view=(100, 100), outline_px=6)
    d.part(circle(50, 48, 44), C["green"])
    d.flat(circle(50, 48, 36), lighter(C["green"], 0.2), opacity=0.5)
    d.part(path(rounded_poly_path([(38, 26), (74, 48), (38, 70)], 5)), WHITE, shadow=False)
    return d


def close_button():
    d = Drawing(80, 80, view=(100, 100), outline_px=4)
    round_button(d, C["red"])
    d.stroke(path("M32 30 L68 66 M68 30 L32 66"), colour=WHITE, width=13)
    return d


def popup():
    d = Drawing(700, 680, outline_px=6)
    d.part(rect(10, 10, 680, 656, 48), CREAM, hl=False)
    d.part(rect(34, 34, 632, 608, 34), "#FFFDF7", hl=False, shadow=False, sw=3, stroke=lighter(OUTLINE, 0.55))
    for x, y, c in ((60, 60, C["red"]), (640, 60, C["yellow"]), (60, 616, C["sky blue"]), (640, 616, C["green"])):
        d.part(circle(x, y, 9), c, hl=False, shadow=False, sw=3)
    return d


def name_box():
    d = Drawing(460, 84, outline_px=5)
    d.part(rect(6, 4, 448, 72, 34), CREAM)
    d.part(rect(18, 14, 424, 52, 24), WHITE, hl=False, shadow=False, sw=2.5, stroke=lighter(OUTLINE, 0.6))
    return d


def title_speaker():
    """The small speaker on the title box's right end: touching the box says
    the question. Drawn on a round sky-blue badge so it reads as a button."""
    d = Drawing(52, 52, view=(100, 100), outline_px=3.5)
    d.part(circle(50, 50, 44), C["sky blue"])
    _speaker(d, 46, 50, True)
    return d


def toy_box():
    d = Drawing(176, 126, outline_px=5)
    wood = "#E7B77A"
    d.part(path("M10 56 L26 24 L150 24 L166 56 Z"), lighter(wood, 0.35), hl=False)
    d.part(rect(8, 54, 160, 62, 14), wood)
    d.part(rect(22, 66, 132, 38, 10), lighter(wood, 0.2), hl=False, shadow=False, sw=2.5)
    return d


def num_box():
    # Drawn in the lower left of its canvas: at (115, 331) it stays clear of
    # the lower row of toy boxes above it and of the rider's head to its right.
    d = Drawing(90, 64, outline_px=4)
    d.part(rect(16, 13, 54, 44, 16), WHITE)
    d.part(rect(21, 17, 44, 36, 12), "#FFF8E6", hl=False, shadow=False, sw=2, stroke=lighter(OUTLINE, 0.6))
    return d


def board():
    d = Drawing(720, 400, outline_px=6)
    wood = "#C98B52"
    d.part(rect(6, 6, 708, 384, 30), wood)
    d.part(rect(28, 26, 664, 300, 18), "#9ED694", hl=False, shadow=False)
    d.flat(rect(28, 26, 664, 300, 18), "#FFFFFF", opacity=0.12)
    for i in range(6):
        d.flat(circle(80 + i * 112, 80 + (i % 2) * 150, 26), "#B5E2AB", opacity=0.6)
    # the ledge at the bottom, below where a drop counts
    d.part(rect(16, 338, 688, 44, 16), darker(wood, 0.12), hl=False, shadow=False)
    for x in (120, 360, 600):
        d.flat(circle(x, 360, 6), lighter(wood, 0.3))
    return d


def bar_back():
    d = Drawing(460, 50, outline_px=4, shadow_px=3)
    d.part(rect(4, 4, 452, 40, 20), WHITE)
    d.part(rect(12, 11, 436, 26, 13), "#EDE6F5", hl=False, shadow=False, sw=2, stroke=lighter(OUTLINE, 0.5))
    return d


def bar_inside():
    d = Drawing(460, 50, outline_px=0, shadow_px=0)
    gid = d.uid("bar")
    d.defs.append('<linearGradient id="%s" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="%s"/>'
                  '<stop offset="1" stop-color="%s"/></linearGradient>' % (gid, C["green"], C["lime"]))
    d.flat(rect(12, 11, 436, 26, 13), "url(#%s)" % gid)
    d.flat(rect(20, 14, 420, 7, 3.5), WHITE, opacity=0.35)
    return d


def icon():
    """The train engine with its smiling face on a sky-blue tile."""
    from .common import wheel
    from .train import _engine_body
    d = Drawing(256, 256, outline_px=6)
    d.part(rect(8, 8, 240, 236, 54), C["sky blue"])
    d.push("translate(20 40)")
    _engine_body(d, 220, 180, C["blue"], C["yellow"], cab_x=112, cab_top=64, chassis_y=132, with_wheels=False)
    for x in (45, 110, 175):
        wheel(d, x, 150, 24, C["red"])
    d.pop()
    return d


PICTURES = {
    "Setting_Play-Button.png": play_button,
    "PopUp_Close.png": close_button,
    "popup.png": popup,
    "Multi_Button.png": _button(C["blue"], _languages),
    "Privacy_Policy.png": _button(C["teal"], _shield),
    "Setting_Setting.png": _button(C["purple"], _gear),
    "Setting_Rate-Us.png": _button(C["orange"], _star),
    "Setting_Sound-On.png": _button(C["green"], lambda d, x, y: _speaker(d, x, y, True)),
    "Setting_Sound-Off.png": _button(C["grey"], lambda d, x, y: _speaker(d, x, y, False)),
    "Setting_More.png": _button(C["pink"], _more),
    "Setting_Share.png": _button(C["sky blue"], _share),
    "Setting_Home.png": _button(C["red"], _home),
    "Setting_Menu.png": _button(C["blue"], _menu),
    "Correct_shape_Name_box.png": name_box,
    "Title_speaker.png": title_speaker,
    "Count_toys_Toy_box.png": toy_box,
    "Count_toys_Num_box.png": num_box,
    "Board_View_Board.png": board,
    "Level_Change_Loading_Bar_Back.png": bar_back,
    "Level_Change_Loadnig_line_inside.png": bar_inside,
    "plumtoddle_icon.png": icon,
}
