"""The web page's home-screen icons (its manifest's): the game icon's vectors
at 192 and 512 pixels, and a maskable one whose tile fills the whole square
and whose engine stays inside the middle 80% circle that every launcher's
mask keeps."""
import os

from . import render
from .colours import NAMED
from .pictures import ui
from .svg import Drawing, rect

SIZES = (192, 512)
MASKABLE_SIZE = 512
# The engine's share of the maskable square: it fits in the safe circle
# (radius 0.4 of the side) with a margin.
MASKABLE_ENGINE_SCALE = 0.68


def maskable():
    """The icon's engine, smaller, on a sky tile without rounded corners."""
    from .pictures.common import wheel
    from .pictures.train import _engine_body
    d = Drawing(256, 256, outline_px=6)
    d.part(rect(0, 0, 256, 256), NAMED["sky blue"], outline=False, hl=False, shadow=False)
    k = MASKABLE_ENGINE_SCALE
    # The engine of ui.icon() spans about (20..240, 40..220); its centre
    # moves to the square's.
    d.push("translate(%g %g) scale(%g)" % (128 - 130 * k, 128 - 130 * k, k))
    d.push("translate(20 40)")
    _engine_body(d, 220, 180, NAMED["blue"], NAMED["yellow"], cab_x=112, cab_top=64, chassis_y=132,
                 with_wheels=False)
    for x in (45, 110, 175):
        wheel(d, x, 150, 24, NAMED["red"])
    d.pop()
    d.pop()
    return d


def pictures():
    """{file name: PNG bytes} of every web icon."""
    out = {}
    for size in SIZES:
        drawing = ui.icon()
        out["icon-%d.png" % size] = render.png_bytes(render.to_image(drawing, size / drawing.w))
    drawing = maskable()
    out["icon-maskable-%d.png" % MASKABLE_SIZE] = render.png_bytes(
        render.to_image(drawing, MASKABLE_SIZE / drawing.w))
    return out


def write(folder, write_if_changed):
    """Writes the icons into `folder`; returns their names."""
    drawn = pictures()
    for name, data in drawn.items():
        write_if_changed(os.path.join(folder, name), data)
    return sorted(drawn)
