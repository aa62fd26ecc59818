"""Colour-game pictures (roses and stars of a named colour) and the nine
shapes of the shape game, plus the plain shapes of the first matching set.
All drawn in a 100 x 100 box."""
import math

from ..colours import NAMED, darker, lighter
from ..svg import circle, ellipse, path, poly, rect, rounded_poly_path, star_points

C = NAMED


def star(d, colour, r_out=44, cy=53):
    d.part(path(rounded_poly_path(star_points(50, cy, r_out, r_out * 0.48), 4.5)), colour)


def rose(d, colour):
    leaf = C["green"]
    d.stroke(path("M50 60 Q46 78 52 96"), colour=darker(leaf, 0.15), width=5)
    d.part(path("M50 78 Q30 66 18 78 Q32 92 50 80 Z"), leaf, hl=False)
    d.part(path("M51 86 Q70 72 84 82 Q70 96 51 88 Z"), leaf, hl=False)
    dark = darker(colour, 0.12)
    light = lighter(colour, 0.12)
    # outer petals, then the cup, then the curled heart of the flower
    d.part(path("M20 40 Q12 18 34 16 Q50 4 66 16 Q88 18 80 40 Q84 64 50 68 Q16 64 20 40 Z"), colour)
    d.part(path("M26 42 Q30 60 50 62 Q70 60 74 42 Q64 52 50 52 Q36 52 26 42 Z"), dark, hl=False, shadow=False, sw=d.sw * 0.7)
    d.part(path("M32 34 Q34 20 50 20 Q66 20 68 34 Q66 48 50 48 Q34 48 32 34 Z"), light, hl=False, shadow=False, sw=d.sw * 0.7)
    d.stroke(path("M42 34 Q44 26 52 27 Q60 30 57 37 Q54 42 47 39"), width=d.sw * 0.7)
    d.stroke(path("M36 44 Q44 50 56 46"), width=d.sw * 0.6, opacity=0.6)


COLOUR_ITEMS = {
    1: ("rose", "blue"), 2: ("star", "sky blue"), 3: ("rose", "yellow"), 4: ("star", "green"),
    5: ("rose", "orange"), 6: ("star", "red"), 7: ("rose", "pink"), 8: ("star", "yellow"),
}


def colour_item(n):
    kind, name = COLOUR_ITEMS[n]
    return (lambda d: rose(d, C[name])) if kind == "rose" else (lambda d: star(d, C[name]))


# --- shapes -----------------------------------------------------------------

def cube(d):
    c = C["red"]
    d.part(path("M18 32 L38 14 L84 14 L64 32 Z"), lighter(c, 0.3), hl=False)
    d.part(path("M64 32 L84 14 L84 62 L64 82 Z"), darker(c, 0.22), hl=False)
    d.part(rect(18, 32, 46, 50, 3), c)


def diamond(d):
    d.part(path(rounded_poly_path([(50, 6), (86, 50), (50, 94), (14, 50)], 5)), C["sky blue"])


def heart(d, colour=None):
    d.part(path("M50 90 Q14 64 10 40 Q8 16 30 14 Q44 14 50 28 Q56 14 70 14 Q92 16 90 40 Q86 64 50 90 Z"),
           colour or C["pink"])


def octagon(d):
    pts = [(50 + 42 * math.cos(math.radians(22.5 + 45 * i)), 50 + 42 * math.sin(math.radians(22.5 + 45 * i)))
           for i in range(8)]
    d.part(path(rounded_poly_path(pts, 4)), C["orange"])


def oval(d):
    d.part(ellipse(50, 50, 44, 30), C["purple"])


def pyramid(d):
    c = C["yellow"]
    d.part(path("M48 10 L12 80 L60 90 Z"), c)
    d.part(path("M48 10 L60 90 L90 72 Z"), darker(c, 0.2), hl=False)


def rectangle(d):
    d.part(rect(6, 26, 88, 48, 5), C["green"])


def square(d, colour=None):
    d.part(rect(16, 16, 68, 68, 5), colour or C["blue"])


def shape_star(d):
    star(d, C["yellow"])


SHAPES = {1: cube, 2: diamond, 3: heart, 4: octagon, 5: oval, 6: pyramid, 7: rectangle, 8: square, 9: shape_star}


def circle_piece(d):
    d.part(circle(50, 50, 42), C["red"])


def triangle_piece(d):
    d.part(path(rounded_poly_path([(50, 8), (92, 86), (8, 86)], 6)), C["blue"])


def moon(d):
    d.part(path("M62 8 Q22 14 20 50 Q22 88 62 92 Q34 78 34 50 Q34 22 62 8 Z"), C["yellow"])


def cloud(d):
    d.part(path("M20 78 Q4 76 6 60 Q8 46 22 46 Q22 26 42 24 Q58 22 64 36 Q80 30 88 46 Q98 58 90 70 Q86 78 76 78 Z"),
           C["sky blue"])


def gem(d):
    d.part(path("M28 18 L72 18 L92 40 L50 90 L8 40 Z"), C["purple"])
    d.stroke(path("M8 40 L92 40 M36 18 L30 40 L50 90 L70 40 L64 18"), width=d.sw * 0.6, opacity=0.7)
