"""The desktop package's icons: the game's icon drawn from its vectors at
every size the icon theme asks for (the small ones too, drawn at their size,
never shrunk from a big picture), and the vectors themselves as the scalable
icon. Written to app/desktop/icons/, installed under the package's id."""
import os

from . import render
from .pictures import ui

SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)


def write_all(icon_dir, write_if_changed):
    """Writes plumtoddle_<size>.png for every size and plumtoddle.svg."""
    drawing = ui.icon()
    for size in SIZES:
        img = render.to_image(drawing, size / drawing.w)
        write_if_changed(os.path.join(icon_dir, "plumtoddle_%d.png" % size), render.png_bytes(img))
    write_if_changed(os.path.join(icon_dir, "plumtoddle.svg"), (drawing.svg() + "\n").encode("utf-8"))
    return SIZES
