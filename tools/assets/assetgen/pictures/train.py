"""The toy train: track, engines, wheels, joints, wagons and palette wagons.
Drawn in picture pixels (one pixel per design unit); positions below follow
from where the game places each part (see the manifest's reasons)."""
from ..colours import NAMED, OUTLINE, WAGON_ORDER, WHITE, darker, lighter
from ..svg import Drawing, circle, ellipse, path, rect
from .common import eyes, cheeks, smile, wheel

C = NAMED


def track():
    d = Drawing(1024, 32, outline_px=3)
    for i in range(0, 33):
        d.part(rect(i * 32 + 4, 25, 20, 6, 2), C["brown"], hl=False, shadow=False, sw=2)
    d.part(rect(-4, 22, 1032, 6, 3), "#B7BEC8", hl=False, shadow=False, sw=2.5)
    return d


def _engine_body(d, W, H, body, trim, cab_x, cab_top, chassis_y, with_wheels, wheel_r=0, chimney_x=40):
    """A left-facing engine: boiler with a smiling face plate at the front,
    chimney, dome, open cab at the back, chassis and buffer."""
    s = H / 180.0
    # cab: back wall and side, open at the top so a rider shows above it
    d.part(rect(cab_x, cab_top, W - cab_x - 6 * s, chassis_y - cab_top, 10 * s), body)
    d.part(rect(cab_x + 14 * s, cab_top + 14 * s, W - cab_x - 34 * s, 26 * s, 6 * s), lighter(body, 0.55),
           hl=False, shadow=False, sw=d.sw * 0.7)
    d.part(rect(cab_x - 6 * s, cab_top - 8 * s, W - cab_x, 12 * s, 5 * s), trim, hl=False)
    # boiler
    boiler_top = chassis_y - 70 * s
    d.part(rect(22 * s, boiler_top, cab_x - 14 * s, chassis_y - boiler_top, 24 * s), body)
    for bx in (0.45, 0.75):
        x = 22 * s + (cab_x - 22 * s) * bx
        d.part(rect(x, boiler_top - 2 * s, 9 * s, chassis_y - boiler_top + 2 * s, 3 * s), trim,
               hl=False, shadow=False, sw=d.sw * 0.7)
    # chimney and dome on top of the boiler
    chim_x = chimney_x * s
    d.part(path("M%.1f %.1f L%.1f %.1f L%.1f %.1f L%.1f %.1f Z" % (
        chim_x, boiler_top + 2 * s, chim_x - 4 * s, 24 * s + boiler_top - 60 * s,
        chim_x + 28 * s, 24 * s + boiler_top - 60 * s, chim_x + 24 * s, boiler_top + 2 * s)), OUTLINE, hl=False)
    d.part(rect(chim_x - 10 * s, boiler_top - 46 * s, 48 * s, 14 * s, 6 * s), trim)
    d.part(ellipse(cab_x - 36 * s, boiler_top, 16 * s, 13 * s), trim)
    # face plate at the front of the boiler, whole inside the picture
    fx, fy, fr = 35 * s, boiler_top + 36 * s, 28 * s
    d.part(circle(fx, fy, fr), lighter(trim, 0.55))
    eyes(d, fx, fy - fr * 0.2, fr * 0.7, fr * 0.17)
    cheeks(d, fx, fy + fr * 0.18, fr * 1.05, fr * 0.13)
    smile(d, fx, fy + fr * 0.25, fr * 0.55, width=d.sw * 0.8)
    # chassis with a buffer at the front
    d.part(rect(8 * s, chassis_y - 4 * s, W - 12 * s, 20 * s, 6 * s), C["red"] if body != C["red"] else C["blue"])
    d.part(path("M%.1f %.1f L%.1f %.1f L%.1f %.1f Z" % (12 * s, chassis_y + 4 * s, 6 * s, chassis_y + 22 * s,
                                                       28 * s, chassis_y + 22 * s)), C["grey"], hl=False)
    if with_wheels:
        wy = chassis_y + 18 * s
        for wx in (0.22, 0.47, 0.76):
            wheel(d, W * wx, wy, wheel_r, C["yellow"])


def train_engine():
    # 220 x 180; the wheel set is a separate sprite at (110, 30) from the bottom
    d = Drawing(220, 180)
    _engine_body(d, 220, 180, C["blue"], C["yellow"], cab_x=112, cab_top=64, chassis_y=132, with_wheels=False)
    return d


def level_engine(n):
    body, trim = {1: (C["red"], C["yellow"]), 2: (C["blue"], C["orange"]), 3: (C["green"], C["yellow"])}[n]

    def draw():
        d = Drawing(300, 280)
        d.push("translate(0 36)")
        # the chimney a little further back than the hub's engine: the
        # first engine stands next to the character select's home button
        _engine_body(d, 300, 200, body, trim, cab_x=150, cab_top=86, chassis_y=160, with_wheels=True, wheel_r=26,
                     chimney_x=52)
        d.pop()
        return d
    return draw


def engine_wheels(frame):
    def draw():
        d = Drawing(190, 56, outline_px=4, shadow_px=0)
        ang = 0 if frame == 1 else 30
        for x in (30, 95, 160):
            wheel(d, x, 28, 23.5, C["red"], angle=ang)
        dy = 7 if frame == 1 else -7
        d.part(rect(22, 28 + dy - 4, 146, 8, 4), "#D6DBE1", hl=False, shadow=False, sw=2.5)
        for x in (30, 95, 160):
            d.flat(circle(x, 28 + dy, 3), OUTLINE)
        return d
    return draw


def small_wheels(frame):
    def draw():
        d = Drawing(120, 38, outline_px=3.5, shadow_px=0)
        for x in (20, 100):
            wheel(d, x, 19, 15.5, C["red"], angle=0 if frame == 1 else 30)
        return d
    return draw


def joint():
    d = Drawing(40, 16, outline_px=3, shadow_px=0)
    d.part(rect(2, 4, 36, 8, 4), "#8C8696", hl=False)
    d.flat(circle(9, 8, 2), "#D6DBE1")
    d.flat(circle(31, 8, 2), "#D6DBE1")
    return d


def window_bg():
    d = Drawing(140, 100, outline_px=3, shadow_px=0)
    d.part(path("M6 96 L6 30 Q6 6 30 6 L110 6 Q134 6 134 30 L134 96 Z"), "#DDF1FF", hl=False,
           stroke=lighter(OUTLINE, 0.35))
    d.flat(path("M16 90 L16 34 Q16 16 34 16 L106 16 Q124 16 124 34 L124 90 Z"), "#F1FAFF", opacity=0.8)
    return d


def _wagon_body(d, colour, x0, x1, top, bottom):
    """An open box: rim, body with an inset panel and rivets."""
    panel = lighter(colour, 0.35) if colour != WHITE else "#EEF2F6"
    d.part(rect(x0 + 4, top, x1 - x0 - 8, bottom - top, 9), colour)
    d.part(rect(x0 + 16, top + 11, x1 - x0 - 32, max(8, bottom - top - 22), 5), panel, hl=False, shadow=False,
           sw=d.sw * 0.6)
    d.part(rect(x0, top - 6, x1 - x0, 12, 6), darker(colour, 0.12) if colour != WHITE else "#E3E8EE", hl=False)
    for x in (x0 + 10, x1 - 10):
        d.flat(circle(x, bottom - 10, 2.6), OUTLINE, opacity=0.5)


def wagon(colour):
    def draw():
        # 150 x 130 centred at y 214: the body runs from y 153 to 189 (wheels at
        # 165), transparent above, so a half-scale toy centred at 214 shows
        # nearly whole above the rim
        d = Drawing(150, 130)
        _wagon_body(d, colour, 2, 148, 90, 126)
        return d
    return draw


def small_wagon(colour):
    def draw():
        d = Drawing(140, 100)
        _wagon_body(d, colour, 8, 132, 30, 76)
        for x in (38, 102):
            wheel(d, x, 80, 13, C["red"])
        return d
    return draw


PICTURES = {
    "TrainView_Track.png": track,
    "TrainView_Train_Engine.png": train_engine,
    "TrainView_Engine_wheel_1.png": engine_wheels(1),
    "TrainView_Engine_wheel_2.png": engine_wheels(2),
    "TrainView_Small_wheel_1.png": small_wheels(1),
    "TrainView_Small_wheel_2.png": small_wheels(2),
    "TrainView_Joint.png": joint,
    "TrainView_Train_window_Bg.png": window_bg,
    "TrainView_White_wagon.png": wagon(WHITE),
}
for _i, _name in enumerate(WAGON_ORDER, 1):
    PICTURES["TrainView_Color_Wagon_%d.png" % _i] = wagon(C[_name])
    PICTURES["TrainView_Color_Wagon_Small_%d.png" % _i] = small_wagon(C[_name])
for _i in (1, 2, 3):
    PICTURES["Level_Screen_Engine_%d.png" % _i] = level_engine(_i)
