"""The three riders (bear cub, bunny, kitten), head and shoulders, each with
a five-frame idle loop: 1 rest, 2 happy (a little higher, mouth open),
3 blink, 4 wave with the paw up, 5 paw half down. Frame 2 also reads well
when held (the character select screen shows it for 0.8 s at a time).
Three cheer frames for a right answer: both paws up and a wide open smile,
1 paws at the shoulders, 2 paws high and the rider lifted, 3 eyes closed in
a laugh."""
from ..colours import NAMED, OUTLINE, WHITE, darker, lighter
from ..svg import Drawing, circle, ellipse, path
from .common import eyes, cheeks, smile

C = NAMED

RIDERS = {
    1: dict(kind="bear", fur=C["brown"], inner=lighter(C["brown"], 0.5), shirt=C["red"]),
    2: dict(kind="bunny", fur="#F4F1F7", inner="#FFC4DE", shirt=C["sky blue"]),
    3: dict(kind="kitten", fur=C["orange"], inner="#FFE1C2", shirt=C["green"]),
}


def _ears(d, r, cx, cy):
    k, fur, inner = r["kind"], r["fur"], r["inner"]
    if k == "bear":
        for x in (cx - 31, cx + 31):
            d.part(circle(x, cy - 30, 14), fur)
            d.flat(circle(x, cy - 30, 7), inner)
    elif k == "bunny":
        for x, lean in ((cx - 17, -6), (cx + 17, 6)):
            d.part(path("M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z" % (
                x - 10, cy - 26, x - 12 + lean, cy - 62, x + lean, cy - 62,
                x + 12 + lean, cy - 62, x + 10, cy - 26)), fur)
            d.flat(path("M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z" % (
                x - 5, cy - 30, x - 6 + lean, cy - 55, x + lean, cy - 55,
                x + 6 + lean, cy - 55, x + 5, cy - 30)), inner)
    else:
        for sgn in (-1, 1):
            x = cx + sgn * 26
            d.part(path("M%.1f %.1f L%.1f %.1f L%.1f %.1f Z" % (x - sgn * 14, cy - 26, x + sgn * 6, cy - 54,
                                                               x + sgn * 14, cy - 14)), fur)
            d.flat(path("M%.1f %.1f L%.1f %.1f L%.1f %.1f Z" % (x - sgn * 6, cy - 28, x + sgn * 4, cy - 44,
                                                               x + sgn * 8, cy - 22)), inner)


def _arm(d, r, frame):
    """The waving arm on the right (frames 4 and 5)."""
    if frame == 4:
        sh, paw = (108, 122), (132, 66)
    else:
        sh, paw = (108, 124), (128, 96)
    d.stroke(path("M%.1f %.1f L%.1f %.1f" % (sh + paw)), colour=OUTLINE, width=22)
    d.stroke(path("M%.1f %.1f L%.1f %.1f" % (sh + paw)), colour=r["shirt"], width=22 - 2 * d.sw)
    d.part(circle(paw[0], paw[1], 11), r["fur"])
    d.flat(circle(paw[0] - 1, paw[1] + 2, 5), r["inner"])


def _cheer_arms(d, r, frame):
    """Both paws raised (cheer frames): at the shoulders, then high."""
    high = frame == 2
    for sgn in (-1, 1):
        sh = (72 + sgn * 36, 124)
        paw = (72 + sgn * (56 if high else 54), 52 if high else 80)
        d.stroke(path("M%.1f %.1f L%.1f %.1f" % (sh + paw)), colour=OUTLINE, width=22)
        d.stroke(path("M%.1f %.1f L%.1f %.1f" % (sh + paw)), colour=r["shirt"], width=22 - 2 * d.sw)
        d.part(circle(paw[0], paw[1], 11), r["fur"])
        d.flat(circle(paw[0], paw[1] + 2, 5), r["inner"])


def rider(n, frame, cheer=False):
    r = RIDERS[n]

    def draw():
        d = Drawing(150, 150, outline_px=5)
        lift = -3 if frame == 2 else 0
        if cheer:
            lift = -7 if frame == 2 else -2
        cx, cy = 72, 74 + lift
        # shoulders and shirt, cut by the bottom edge
        d.part(path("M24 152 Q24 112 72 110 Q120 112 120 152 Z"), r["shirt"])
        d.part(circle(72, 126, 5), WHITE, hl=False, shadow=False, sw=2)
        if cheer:
            _cheer_arms(d, r, frame)
        elif frame in (4, 5):
            _arm(d, r, frame)
        d.push("translate(0 %d)" % lift)
        _ears(d, r, cx, cy - lift)
        d.part(ellipse(cx, cy - lift, 40, 37), r["fur"])
        if r["kind"] == "kitten":
            for dx in (-8, 0, 8):
                d.stroke(path("M%.1f %.1f L%.1f %.1f" % (cx + dx, cy - 36, cx + dx, cy - 26)),
                         colour=darker(r["fur"], 0.2), width=3.5)
        # muzzle, eyes, nose, cheeks, mouth
        d.flat(ellipse(cx, cy + 14, 19, 13), r["inner"] if r["kind"] != "bunny" else WHITE)
        blink = 2 if frame == 3 else 0
        if cheer and frame == 3:
            _laughing_eyes(d, cx, cy - 6, 30, 7.5)
        else:
            eyes(d, cx, cy - 6, 30, 7.5, blink)
        cheeks(d, cx, cy + 10, 52, 7 if cheer else 6)
        d.flat(ellipse(cx, cy + 6, 5.5, 4), OUTLINE if r["kind"] != "bunny" else "#FF6FB5")
        smile(d, cx, cy + 13, 20 if cheer else 16, open_mouth=cheer or frame in (2, 4), width=2.6)
        if r["kind"] == "kitten":
            for sgn in (-1, 1):
                d.stroke(path("M%.1f %.1f L%.1f %.1f M%.1f %.1f L%.1f %.1f" % (
                    cx + sgn * 20, cy + 8, cx + sgn * 36, cy + 5, cx + sgn * 20, cy + 13, cx + sgn * 36, cy + 15)),
                    width=1.8)
        d.pop()
        return d
    return draw


def _laughing_eyes(d, cx, cy, gap, r):
    """Eyes shut in a laugh: two arcs bowed upwards."""
    for x in (cx - gap / 2, cx + gap / 2):
        d.stroke(path("M%.2f %.2f Q%.2f %.2f %.2f %.2f" % (x - r * 0.9, cy + r * 0.3, x, cy - r * 0.9,
                                                          x + r * 0.9, cy + r * 0.3)), width=r * 0.4)


PICTURES = {}
for _n in (1, 2, 3):
    for _f in range(1, 6):
        PICTURES["CHARACTER_%d_Anim_%d.png" % (_n, _f)] = rider(_n, _f)
    for _f in range(1, 4):
        PICTURES["CHARACTER_%d_Cheer_%d.png" % (_n, _f)] = rider(_n, _f, cheer=True)
