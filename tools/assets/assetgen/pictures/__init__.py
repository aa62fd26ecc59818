"""Every picture by file name: a function that returns a Drawing or an image."""
from ..render import Raster, rasterise
from ..svg import Drawing
from . import backgrounds, characters, grownups, items, pairs, text, toys, train, ui

# Which toy each numbered toy picture shows (names of toys.TOYS).
COUNT = ["red ball", "teddy bear", "rubber duck", "toy car", "rocket", "sailboat", "drum", "robot",
         "balloon", "spinning top"]
BIGGER = ["toy truck", "kite", "xylophone", "toy aeroplane"]
SMALLER = ["rocking horse", "alphabet block", "yo-yo", "toy helicopter"]
LETTER = ["ball (B)", "car (C)", "duck (D)"]
BOARD = ["teddy bear", "toy car", "rubber duck", "rocket", "sailboat", "drum", "robot", "balloon",
         "spinning top", "toy truck", "kite", "xylophone", "toy aeroplane", "rocking horse", "alphabet block",
         "yo-yo", "toy helicopter", "beach ball", "gift box", "toy house", "toy fish"]


# How the pick-the-item pictures sit in their 150-unit canvas: smaller,
# left of and above its centre, so that in the lower row's first slot
# nothing of the item lies under the engine's chimney or its rider's head
# (the slot and the canvas are where the game puts them). Scale, then the
# shift in the 100-unit box (y down).
PICK_ITEM_FIT = (0.8, -12.0, -11.0)
# The matching pieces of the first column clear the tallest rider's ears.
PAIR_PIECE_FIT = (0.94, 0.0, -4.0)


def boxed(fn, w, h=None, fit=None):
    """A drawer of the 100-unit box, rendered at w x h pixels; `fit` draws
    it scaled and shifted inside the box (see PICK_ITEM_FIT)."""
    h = h or w

    def make(entry=None):
        d = Drawing(w, h, view=(100, 100 * h / w))
        if fit:
            scale, dx, dy = fit
            cx, cy = 50.0, 50.0 * h / w
            d.push("translate(%.3f %.3f) scale(%.3f) translate(%.3f %.3f)" % (cx + dx, cy + dy, scale, -cx, -cy))
        fn(d)
        if fit:
            d.pop()
        return d
    return make


def _blank(fn, size, fit=None):
    def make():
        return Raster(lambda scale: pairs.blank_from(rasterise(boxed(fn, size, fit=fit)(), scale), scale))
    return make


def registry():
    reg = {}
    for module in (backgrounds, train, characters, ui, text, grownups):
        reg.update(module.PICTURES)
    for i in range(1, 9):
        reg["Correct_Color_%d.png" % i] = boxed(items.colour_item(i), 150, fit=PICK_ITEM_FIT)
    for i, fn in items.SHAPES.items():
        reg["Correct_shape_%d.png" % i] = boxed(fn, 150, fit=PICK_ITEM_FIT)
    for i, t in enumerate(COUNT, 1):
        reg["Toy_Count_%d.png" % i] = boxed(toys.TOYS[t], 120)
    for i, t in enumerate(BIGGER, 1):
        reg["Bigger_Toy_%d.png" % i] = boxed(toys.TOYS[t], 130)
    for i, t in enumerate(SMALLER, 1):
        reg["Smaller_Toy_%d.png" % i] = boxed(toys.TOYS[t], 160)
    for i, t in enumerate(LETTER, 1):
        reg["Start_with_latter_Toy_%d.png" % i] = boxed(toys.TOYS[t], 150)
    for i, t in enumerate(BOARD, 1):
        reg["Board_view_Toy_%d.png" % i] = boxed(toys.TOYS[t], 120)
    for p, pieces in enumerate(pairs.SETS, 1):
        for i, fn in enumerate(pieces, 1):
            reg["Makepair_pattern_%d_Color_%d.png" % (p, i)] = boxed(fn, 150, fit=PAIR_PIECE_FIT)
            reg["Makepair_pattern_%d_Blank_%d.png" % (p, i)] = _blank(fn, 150, fit=PAIR_PIECE_FIT)
    return reg
