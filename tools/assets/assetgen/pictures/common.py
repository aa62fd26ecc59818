"""Pieces shared by many drawings: faces, wheels, round buttons."""
import math

from ..colours import OUTLINE, ROSY, darker, lighter
from ..svg import circle, ellipse, path, rect


def eyes(d, cx, cy, gap, r, blink=0):
    """Two large dark eyes with white catch-lights. blink: 0 open, 1 half, 2 shut."""
    for x in (cx - gap / 2, cx + gap / 2):
        if blink == 0:
            d.flat(ellipse(x, cy, r * 0.82, r), OUTLINE)
            d.shine(x - r * 0.3, cy - r * 0.4, r * 0.36)
        elif blink == 1:
            d.flat(path("M%.2f %.2f Q%.2f %.2f %.2f %.2f Z" % (x - r * 0.82, cy, x, cy + r * 2.0, x + r * 0.82, cy)), OUTLINE)
            d.stroke(path("M%.2f %.2f L%.2f %.2f" % (x - r * 0.9, cy, x + r * 0.9, cy)), width=r * 0.35)
            d.shine(x - r * 0.25, cy + r * 0.28, r * 0.22)
        else:
            d.stroke(path("M%.2f %.2f Q%.2f %.2f %.2f %.2f" % (x - r * 0.85, cy, x, cy + r * 0.9, x + r * 0.85, cy)),
                     width=r * 0.38)


def cheeks(d, cx, cy, gap, r):
    for x in (cx - gap / 2, cx + gap / 2):
        d.flat(ellipse(x, cy, r, r * 0.62), ROSY, opacity=0.75)


def smile(d, cx, cy, w, open_mouth=False, width=None):
    if open_mouth:
        d.part(path("M%.2f %.2f Q%.2f %.2f %.2f %.2f Z" % (cx - w / 2, cy, cx, cy + w * 0.9, cx + w / 2, cy)),
               "#C2334D", hl=False, shadow=False, sw=width)
        d.flat(ellipse(cx, cy + w * 0.42, w * 0.2, w * 0.1), "#FF8FA3")
    else:
        d.stroke(path("M%.2f %.2f Q%.2f %.2f %.2f %.2f" % (cx - w / 2, cy, cx, cy + w * 0.55, cx + w / 2, cy)),
                 width=width)


def face(d, cx, cy, s, blink=0, open_mouth=False):
    """A friendly face of size s centred at (cx, cy)."""
    eyes(d, cx, cy - s * 0.12, s * 0.42, s * 0.11, blink)
    cheeks(d, cx, cy + s * 0.1, s * 0.72, s * 0.09)
    smile(d, cx, cy + s * 0.14, s * 0.26, open_mouth, width=s * 0.045)


def wheel(d, cx, cy, r, colour, angle=0.0, spokes=6):
    """A wheel with a tyre, a coloured rim and spokes turned by angle degrees."""
    d.part(circle(cx, cy, r), "#4A4458", hl=False)
    d.part(circle(cx, cy, r * 0.72), colour, shadow=False)
    for i in range(spokes):
        a = math.radians(angle + i * 360.0 / spokes)
        d.stroke(path("M%.2f %.2f L%.2f %.2f" % (cx, cy, cx + math.cos(a) * r * 0.62, cy + math.sin(a) * r * 0.62)),
                 colour=darker(colour, 0.35), width=r * 0.12)
    d.part(circle(cx, cy, r * 0.22), lighter(colour, 0.5), hl=False, shadow=False, sw=d.sw * 0.7)


def round_button(d, colour, r=None):
    """The disc every small round button stands on; returns its centre and radius."""
    cx, cy = d.vw / 2, d.vh / 2 - 2
    r = r or d.vw / 2 - 6
    d.part(circle(cx, cy, r), colour)
    d.flat(ellipse(cx, cy - r * 0.05, r * 0.8, r * 0.78), lighter(colour, 0.1), opacity=0.35)
    return cx, cy, r


def soft_cloud(d, cx, cy, s, colour="#FFFFFF", opacity=0.85):
    """A puffy cloud without outline (for backgrounds)."""
    d.raw('<g opacity="%.2f">' % opacity)
    for dx, dy, r in ((-0.5, 0.1, 0.42), (-0.1, -0.2, 0.55), (0.4, -0.05, 0.45), (0.75, 0.15, 0.32), (0.05, 0.18, 0.4)):
        d.flat(circle(cx + dx * s, cy + dy * s, r * s), colour)
    d.flat(rect(cx - 0.8 * s, cy + 0.05 * s, 1.85 * s, 0.45 * s, 0.22 * s), colour)
    d.raw("</g>")
