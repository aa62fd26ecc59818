"""Toys, each drawn in a 100 x 100 box (content within about 6..92, so the
shadow stays inside). Every drawer takes a Drawing with that view box."""
from ..colours import NAMED, OUTLINE, WHITE, CREAM, darker, lighter
from ..svg import circle, ellipse, path, poly, rect, star_points, rounded_poly_path
from .common import eyes, face, smile, wheel

C = NAMED


def ball(d):
    d.part(circle(50, 50, 40), C["red"])
    d.part(path("M14 36 Q50 56 86 36 L90 52 Q50 74 10 52 Z"), WHITE, hl=False, shadow=False)
    d.part(poly(star_points(50, 30, 11, 5)), C["yellow"], hl=False, shadow=False)
    d.stroke(circle(50, 50, 40))


def beach_ball(d):
    d.part(circle(50, 50, 40), WHITE)
    cols = [C["red"], C["yellow"], C["blue"], C["green"]]
    segs = ["M50 10 Q28 30 30 88 Q14 74 10 50 Q12 24 50 10 Z",
            "M50 10 Q40 50 50 90 Q36 90 30 88 Q28 30 50 10 Z",
            "M50 10 Q72 30 70 88 Q64 90 50 90 Q60 50 50 10 Z",
            "M50 10 Q88 24 90 50 Q86 74 70 88 Q72 30 50 10 Z"]
    for s, c in zip(segs, cols):
        d.part(path(s), c, hl=False, shadow=False, sw=d.sw * 0.7)
    d.part(circle(50, 24, 7), WHITE, hl=False, shadow=False)
    d.flat(ellipse(36, 30, 14, 8), WHITE, opacity=0.3)
    d.stroke(circle(50, 50, 40))


def teddy(d):
    bear = C["brown"]
    light = lighter(bear, 0.45)
    d.part(circle(26, 20, 11), bear)
    d.part(circle(74, 20, 11), bear)
    d.flat(circle(26, 20, 5), light)
    d.flat(circle(74, 20, 5), light)
    d.part(ellipse(50, 72, 26, 22), bear)
    d.part(ellipse(28, 66, 9, 13), bear, hl=False)
    d.part(ellipse(72, 66, 9, 13), bear, hl=False)
    d.part(ellipse(36, 88, 11, 7), bear, hl=False)
    d.part(ellipse(64, 88, 11, 7), bear, hl=False)
    d.flat(ellipse(50, 74, 14, 12), light)
    d.part(circle(50, 38, 25), bear)
    d.part(ellipse(50, 47, 12, 9), light, hl=False, shadow=False)
    d.flat(ellipse(50, 43, 5, 3.5), OUTLINE)
    eyes(d, 50, 32, 20, 4.2)
    smile(d, 50, 49, 9, width=2.2)


def duck(d):
    y = C["yellow"]
    d.part(path("M14 62 Q14 88 50 90 Q84 90 90 62 Q80 70 66 62 Q50 48 30 56 Q20 60 14 62 Z"), y)
    d.part(circle(40, 38, 20), y)
    d.part(path("M56 36 Q76 34 82 42 Q74 50 56 46 Z"), C["orange"], hl=False)
    d.part(path("M42 66 Q56 58 68 68 Q58 80 42 72 Z"), darker(y, 0.08), hl=False, shadow=False)
    eyes(d, 44, 33, 0, 4.5)
    d.flat(ellipse(32, 45, 5, 3), "#FF8FA3", opacity=0.7)


def car(d, colour=None):
    col = colour or C["red"]
    d.part(path("M28 40 Q32 22 48 22 L62 22 Q74 22 78 40 Z"), col)
    d.part(path("M34 38 Q37 27 48 27 L52 27 L52 38 Z"), "#CFEFFF", hl=False, shadow=False, sw=d.sw * 0.7)
    d.part(path("M57 27 L62 27 Q70 27 72 38 L57 38 Z"), "#CFEFFF", hl=False, shadow=False, sw=d.sw * 0.7)
    d.part(rect(8, 38, 84, 28, 12), col)
    d.flat(circle(86, 48, 3.5), C["yellow"])
    d.flat(rect(10, 46, 6, 5, 2), "#FFFFFF", opacity=0.8)
    wheel(d, 28, 68, 13, "#D6DBE1", angle=15)
    wheel(d, 72, 68, 13, "#D6DBE1", angle=15)


def rocket(d):
    d.part(path("M36 64 L20 84 L36 80 Z"), C["red"], hl=False)
    d.part(path("M64 64 L80 84 L64 80 Z"), C["red"], hl=False)
    d.part(path("M40 80 Q50 98 60 80 Z"), C["orange"], hl=False)
    d.part(path("M44 80 Q50 92 56 80 Z"), C["yellow"], hl=False, shadow=False, sw=d.sw * 0.6)
    d.part(path("M50 6 Q72 26 66 80 L34 80 Q28 26 50 6 Z"), WHITE)
    d.part(path("M50 6 Q60 14 64 24 L36 24 Q40 14 50 6 Z"), C["red"], hl=False, shadow=False)
    d.part(circle(50, 44, 9), C["sky blue"], shadow=False)
    d.shine(47, 41, 2.5)


def sailboat(d):
    d.part(path("M50 12 L50 66 L84 66 Z"), WHITE)
    d.part(path("M46 22 L46 66 L22 66 Z"), CREAM, hl=False)
    d.stroke(path("M48 10 L48 70"), width=d.sw * 1.1)
    d.part(path("M48 10 L62 14 L48 18 Z"), C["red"], hl=False, shadow=False, sw=d.sw * 0.6)
    d.part(path("M10 66 L90 66 Q82 88 70 88 L28 88 Q18 88 10 66 Z"), C["blue"])
    d.flat(circle(34, 76, 3.5), WHITE)
    d.flat(circle(50, 76, 3.5), WHITE)
    d.flat(circle(66, 76, 3.5), WHITE)


def drum(d):
    d.stroke(path("M20 10 L42 34"), colour=darker(C["brown"], 0.1), width=5)
    d.stroke(path("M82 12 L60 34"), colour=darker(C["brown"], 0.1), width=5)
    d.part(circle(20, 10, 5), C["yellow"], hl=False)
    d.part(circle(82, 12, 5), C["yellow"], hl=False)
    d.part(path("M14 40 L14 76 Q50 96 86 76 L86 40 Z"), C["red"])
    d.stroke(path("M16 48 L30 72 L42 50 L56 76 L70 50 L84 72"), colour=WHITE, width=d.sw * 0.9)
    d.part(path("M14 78 Q50 98 86 78 L86 72 Q50 92 14 72 Z"), C["yellow"], hl=False, shadow=False, sw=d.sw * 0.6)
    d.part(ellipse(50, 40, 36, 11), CREAM, hl=False)
    d.part(path("M14 40 Q50 58 86 40 L86 46 Q50 64 14 46 Z"), C["yellow"], hl=False, shadow=False, sw=d.sw * 0.6)


def robot(d):
    t = C["teal"]
    d.stroke(path("M50 8 L50 18"), width=d.sw)
    d.part(circle(50, 8, 5), C["red"], hl=False)
    d.part(rect(26, 18, 48, 34, 10), lighter(C["grey"], 0.35))
    d.part(circle(40, 34, 7), WHITE, hl=False, shadow=False)
    d.part(circle(60, 34, 7), WHITE, hl=False, shadow=False)
    d.flat(circle(40, 34, 3.5), OUTLINE)
    d.flat(circle(60, 34, 3.5), OUTLINE)
    d.stroke(path("M42 45 Q50 50 58 45"), width=2.5)
    d.part(rect(14, 58, 12, 22, 6), t, hl=False)
    d.part(rect(74, 58, 12, 22, 6), t, hl=False)
    d.part(rect(28, 54, 44, 30, 8), t)
    d.part(circle(42, 67, 4), C["yellow"], hl=False, shadow=False, sw=1.8)
    d.part(circle(58, 67, 4), C["red"], hl=False, shadow=False, sw=1.8)
    d.part(rect(32, 84, 14, 8, 3), lighter(C["grey"], 0.2), hl=False)
    d.part(rect(54, 84, 14, 8, 3), lighter(C["grey"], 0.2), hl=False)


def balloon(d, colour=None):
    col = colour or C["pink"]
    d.stroke(path("M50 70 Q42 80 52 86 Q60 92 50 96"), width=2.2)
    d.part(path("M46 72 L54 72 L50 66 Z"), col, hl=False, sw=2)
    d.part(ellipse(50, 38, 28, 32), col)
    d.flat(ellipse(40, 26, 6, 10), WHITE, opacity=0.55)


def spinning_top(d):
    d.part(rect(45, 6, 10, 20, 4), C["brown"], hl=False)
    d.part(path("M14 40 Q50 22 86 40 Q80 66 50 92 Q20 66 14 40 Z"), C["purple"])
    d.part(path("M16 46 Q50 34 84 46 Q83 52 81 56 Q50 44 19 56 Q17 52 16 46 Z"), C["yellow"], hl=False, shadow=False, sw=d.sw * 0.6)
    d.part(path("M24 64 Q50 56 76 64 Q73 68 70 72 Q50 64 30 72 Q27 68 24 64 Z"), C["sky blue"], hl=False, shadow=False, sw=d.sw * 0.6)


def truck(d):
    d.part(rect(8, 26, 54, 40, 6), C["orange"])
    d.part(path("M62 38 L80 38 Q90 40 92 54 L92 66 L62 66 Z"), C["blue"])
    d.part(path("M66 42 L78 42 Q85 44 86 54 L66 54 Z"), "#CFEFFF", hl=False, shadow=False, sw=d.sw * 0.7)
    d.stroke(path("M26 30 L26 62"), width=2, opacity=0.4)
    d.stroke(path("M44 30 L44 62"), width=2, opacity=0.4)
    wheel(d, 24, 70, 12, "#D6DBE1")
    wheel(d, 76, 70, 12, "#D6DBE1")


def kite(d):
    d.stroke(path("M50 78 Q40 86 52 90 Q62 94 54 98"), width=2)
    d.part(path("M44 84 L50 80 L44 76 Z"), C["red"], hl=False, sw=1.8)
    d.part(path("M56 92 L50 88 L56 84 Z"), C["yellow"], hl=False, sw=1.8)
    d.part(path("M50 6 L80 36 L50 80 L20 36 Z"), C["red"], hl=False)
    d.part(path("M50 6 L80 36 L50 36 Z"), C["yellow"], hl=False, shadow=False, sw=d.sw * 0.7)
    d.part(path("M50 36 L50 80 L20 36 Z"), C["yellow"], hl=False, shadow=False, sw=d.sw * 0.7)
    d.stroke(path("M50 6 L50 80 M20 36 L80 36"), width=d.sw * 0.7)
    d.stroke(path("M50 6 L80 36 L50 80 L20 36 Z"))


def xylophone(d):
    d.part(path("M8 58 L92 38 L92 46 L8 76 Z"), C["brown"], hl=False)
    cols = [C["red"], C["orange"], C["yellow"], C["green"], C["sky blue"], C["purple"]]
    for i, c in enumerate(cols):
        x = 12 + i * 13.5
        top = 28 + i * 3
        h = 48 - i * 5
        d.part(rect(x, top, 11, h, 4), c)
        d.flat(circle(x + 5.5, top + 6, 1.8), OUTLINE)
        d.flat(circle(x + 5.5, top + h - 6, 1.8), OUTLINE)
    d.stroke(path("M62 10 L84 20"), colour=darker(C["brown"], 0.1), width=4)
    d.part(circle(60, 9, 5), C["red"], hl=False)


def aeroplane(d, colour=None):
    col = colour or C["sky blue"]
    d.part(path("M42 48 L30 82 L44 82 L62 52 Z"), darker(col, 0.1), hl=False)
    d.part(path("M14 34 L12 20 L22 20 L30 36 Z"), C["red"], hl=False)
    d.part(path("M10 40 Q10 30 30 32 L74 32 Q92 34 92 44 Q90 54 74 56 L26 56 Q10 54 10 40 Z"), col)
    d.part(path("M44 30 L36 10 L48 10 L62 32 Z"), darker(col, 0.1), hl=False, shadow=False)
    for x in (40, 52, 64):
        d.part(circle(x, 42, 4), WHITE, hl=False, shadow=False, sw=1.8)
    d.part(path("M78 36 Q86 38 88 44 L78 44 Z"), "#CFEFFF", hl=False, shadow=False, sw=1.8)
    d.part(ellipse(93, 44, 2.5, 12), C["yellow"], hl=False, shadow=False, sw=1.8)


def rocking_horse(d):
    h = C["orange"]
    d.part(path("M8 78 Q50 98 92 78 L92 84 Q50 104 8 84 Z"), C["red"], hl=False)
    d.stroke(path("M30 60 L24 82 M40 62 L38 86 M62 62 L64 86 M72 60 L78 82"), width=d.sw * 1.1)
    d.part(path("M22 46 Q22 36 34 36 L66 36 Q78 36 78 48 Q76 64 64 64 L34 64 Q22 62 22 46 Z"), h)
    d.part(path("M62 40 L66 16 Q70 8 80 10 L90 18 Q92 26 86 28 L78 26 L76 46 Z"), h)
    d.part(path("M64 14 Q58 22 60 38 L56 38 Q52 20 60 12 Z"), C["brown"], hl=False, shadow=False)
    d.part(path("M22 42 Q10 44 10 58 Q18 50 24 52 Z"), C["brown"], hl=False)
    d.flat(circle(80, 17, 2.5), OUTLINE)
    d.part(rect(36, 34, 18, 8, 3), C["blue"], hl=False, shadow=False, sw=1.8)


def block(d, letter="A"):
    d.part(path("M16 30 L36 14 L86 14 L66 30 Z"), lighter(C["green"], 0.15), hl=False)
    d.part(path("M66 30 L86 14 L86 66 L66 84 Z"), darker(C["green"], 0.15), hl=False)
    d.part(rect(16, 30, 50, 54, 6), C["red"])
    d.text(41, 72, letter, 40, "Comic Neue", colour=C["yellow"], outline_w=3.2, shadow=False)
    d.text(76, 58, "B", 20, "Comic Neue", colour=WHITE, outline_w=2.4, shadow=False)


def yoyo(d):
    d.stroke(path("M50 6 L50 40"), width=2.2)
    d.part(circle(50, 6, 3), C["red"], hl=False, sw=1.6)
    d.part(circle(50, 60, 32), C["blue"])
    d.part(circle(50, 60, 20), C["sky blue"], hl=False, shadow=False)
    d.part(circle(50, 60, 7), C["yellow"], hl=False, shadow=False)


def helicopter(d):
    col = C["yellow"]
    d.stroke(path("M10 14 L90 14"), width=d.sw * 1.4)
    d.stroke(path("M50 14 L50 26"), width=d.sw)
    d.part(path("M62 50 L90 44 L92 52 L64 62 Z"), col, hl=False)
    d.part(path("M86 36 L92 34 L94 52 L88 52 Z"), C["red"], hl=False)
    d.part(ellipse(44, 52, 30, 24), col)
    d.part(path("M44 32 Q66 32 70 52 L44 52 Z"), "#CFEFFF", hl=False, shadow=False, sw=d.sw * 0.7)
    d.stroke(path("M22 84 L70 84 M32 76 L30 84 M58 76 L60 84"), width=d.sw * 1.1)


def gift(d):
    d.part(rect(12, 40, 76, 50, 6), C["purple"])
    d.part(rect(8, 30, 84, 16, 5), lighter(C["purple"], 0.12))
    d.part(rect(43, 30, 14, 60, 2), C["yellow"], hl=False, shadow=False, sw=d.sw * 0.7)
    d.part(path("M50 30 Q28 8 24 22 Q22 32 50 30 Z"), C["yellow"], hl=False)
    d.part(path("M50 30 Q72 8 76 22 Q78 32 50 30 Z"), C["yellow"], hl=False)


def house(d):
    d.part(rect(20, 44, 60, 46, 4), C["yellow"])
    d.part(path("M10 48 L50 12 L90 48 Z"), C["red"])
    d.part(rect(42, 62, 16, 28, 4), C["brown"], hl=False, shadow=False)
    d.part(rect(26, 54, 12, 12, 2), "#CFEFFF", hl=False, shadow=False, sw=2)
    d.part(rect(62, 54, 12, 12, 2), "#CFEFFF", hl=False, shadow=False, sw=2)
    d.part(rect(64, 18, 10, 16, 2), C["brown"], hl=False)


def fish(d, colour=None):
    col = colour or C["orange"]
    d.part(path("M70 50 L94 30 Q90 50 94 70 Z"), darker(col, 0.05), hl=False)
    d.part(path("M8 50 Q20 22 50 22 Q76 24 78 50 Q76 76 50 78 Q20 78 8 50 Z"), col)
    d.part(path("M40 24 Q50 12 62 26 Z"), darker(col, 0.05), hl=False, shadow=False)
    d.stroke(path("M50 36 Q44 50 50 64"), width=2.2, opacity=0.6)
    eyes(d, 28, 44, 0, 5)
    d.stroke(path("M14 58 Q20 62 26 58"), width=2.2)


def apple(d):
    d.stroke(path("M50 30 Q50 18 56 10"), colour=C["brown"], width=5)
    d.part(path("M54 22 Q66 8 80 14 Q72 28 54 22 Z"), C["green"], hl=False)
    d.part(path("M50 30 Q30 16 16 34 Q6 56 22 78 Q36 96 50 86 Q64 96 78 78 Q94 56 84 34 Q70 16 50 30 Z"), C["red"])


def pear(d):
    d.stroke(path("M50 18 Q50 10 56 6"), colour=C["brown"], width=4.5)
    d.part(path("M54 14 Q64 4 76 10 Q68 22 54 14 Z"), C["green"], hl=False)
    d.part(path("M50 16 Q36 16 36 36 Q36 46 26 58 Q16 76 32 88 Q50 96 68 88 Q84 76 74 58 Q64 46 64 36 Q64 16 50 16 Z"), C["lime"])


def banana(d):
    d.part(path("M18 30 Q24 74 62 84 Q82 88 90 80 Q90 74 80 74 Q50 74 34 32 Q30 22 24 22 Q16 22 18 30 Z"), C["yellow"])
    d.part(path("M18 26 L14 18 L22 16 L26 24 Z"), C["brown"], hl=False)
    d.stroke(path("M28 36 Q38 66 70 78"), width=2, opacity=0.5)


def cherries(d):
    d.stroke(path("M30 66 Q36 36 56 14 Q62 40 72 60"), colour=C["green"], width=4)
    d.part(path("M56 14 Q72 6 84 16 Q70 24 56 14 Z"), C["green"], hl=False)
    d.part(circle(30, 70, 20), C["red"])
    d.part(circle(72, 66, 20), C["red"])


def butterfly(d):
    col = C["purple"]
    d.part(path("M50 44 Q30 6 12 18 Q4 34 22 48 Q34 54 50 48 Z"), col)
    d.part(path("M50 44 Q70 6 88 18 Q96 34 78 48 Q66 54 50 48 Z"), col)
    d.part(path("M50 50 Q30 52 20 70 Q24 86 40 78 Q50 68 50 56 Z"), C["pink"])
    d.part(path("M50 50 Q70 52 80 70 Q76 86 60 78 Q50 68 50 56 Z"), C["pink"])
    d.flat(circle(28, 30, 6), C["yellow"])
    d.flat(circle(72, 30, 6), C["yellow"])
    d.part(ellipse(50, 54, 6, 24), C["brown"], hl=False)
    d.stroke(path("M47 32 Q42 20 36 16 M53 32 Q58 20 64 16"), width=2.2)


def bird(d):
    col = C["sky blue"]
    d.part(path("M14 56 L4 44 L8 64 Z"), darker(col, 0.1), hl=False)
    d.part(path("M10 58 Q14 30 46 30 Q60 18 74 30 Q86 40 80 56 Q72 82 42 80 Q16 78 10 58 Z"), col)
    d.part(path("M80 40 L94 44 L80 50 Z"), C["orange"], hl=False)
    d.part(path("M30 52 Q46 44 58 56 Q46 70 30 62 Z"), darker(col, 0.12), hl=False, shadow=False)
    eyes(d, 68, 38, 0, 4.2)
    d.stroke(path("M40 80 L38 90 M52 80 L54 90"), width=2.5)


def snail(d):
    d.part(path("M8 84 Q10 70 26 72 L80 72 Q90 60 92 46 L96 46 Q96 70 88 84 Z"), lighter(C["lime"], 0.2))
    d.part(circle(46, 50, 28), C["orange"])
    d.stroke(path("M46 50 Q52 44 56 52 Q58 64 44 64 Q30 62 32 48 Q36 30 54 32 Q70 36 70 52"), width=d.sw * 0.8)
    d.stroke(path("M86 50 L84 34 M92 48 L96 34"), width=2.5)
    d.flat(circle(84, 34, 3), OUTLINE)
    d.flat(circle(96, 34, 3), OUTLINE)


def boat(d):
    d.part(rect(34, 30, 32, 24, 4), WHITE)
    d.part(rect(52, 14, 10, 18, 3), C["red"], hl=False)
    d.part(circle(44, 42, 4), "#CFEFFF", hl=False, shadow=False, sw=1.8)
    d.part(circle(58, 42, 4), "#CFEFFF", hl=False, shadow=False, sw=1.8)
    d.part(path("M6 54 L94 54 Q86 82 72 82 L26 82 Q14 82 6 54 Z"), C["red"])
    d.part(path("M10 62 L90 62 L88 68 L12 68 Z"), WHITE, hl=False, shadow=False, sw=d.sw * 0.6)


TOYS = {
    "red ball": ball, "ball (B)": ball, "beach ball": beach_ball,
    "teddy bear": teddy, "rubber duck": duck, "duck (D)": duck,
    "toy car": car, "car (C)": car, "car": lambda d: car(d, C["blue"]), "rocket": rocket, "sailboat": sailboat,
    "drum": drum, "robot": robot, "balloon": balloon, "spinning top": spinning_top,
    "toy truck": truck, "kite": kite, "xylophone": xylophone, "toy aeroplane": aeroplane,
    "aeroplane": lambda d: aeroplane(d, C["red"]),
    "rocking horse": rocking_horse, "alphabet block": block, "yo-yo": yoyo,
    "toy helicopter": helicopter, "gift box": gift, "toy house": house, "toy fish": fish,
    "fish": lambda d: fish(d, C["orange"]), "apple": apple, "pear": pear, "banana": banana,
    "cherries": cherries, "butterfly": butterfly, "bird": bird, "snail": snail, "boat": boat,
}
