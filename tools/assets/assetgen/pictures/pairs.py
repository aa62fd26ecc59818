"""The five matching sets: four coloured pieces of clearly different outline
per set, and for each piece its blank, the grey outline of exactly that
piece (made from the rendered piece, so it always fits)."""
from PIL import Image, ImageChops, ImageFilter

from ..colours import NAMED, rgb
from . import items, toys

C = NAMED

SETS = [
    [items.circle_piece, items.triangle_piece, lambda d: items.square(d, C["yellow"]),
     lambda d: items.star(d, C["green"])],
    [lambda d: items.heart(d, C["pink"]), items.moon, items.cloud, items.gem],
    [toys.apple, toys.pear, toys.banana, toys.cherries],
    [toys.TOYS["fish"], toys.butterfly, toys.bird, toys.snail],
    [toys.TOYS["car"], toys.boat, toys.TOYS["aeroplane"], toys.rocket],
]

BLANK_FILL = (221, 225, 230)
BLANK_EDGE = rgb("#8A939D")


def blank_from(piece, scale=1):
    """The piece's silhouette in light grey with a darker grey rim (piece
    rendered at scale times its size; the rim keeps its width in units)."""
    alpha = piece.getchannel("A")
    solid = alpha.point(lambda a: 255 if a > 110 else 0)
    outer = solid.filter(ImageFilter.MaxFilter(4 * scale + 1))
    inner = solid.filter(ImageFilter.MinFilter(6 * scale + 1))
    rim = ImageChops.subtract(outer, inner).filter(ImageFilter.GaussianBlur(0.45 * scale))
    body = solid.filter(ImageFilter.GaussianBlur(0.45 * scale)).point(lambda a: a * 225 // 255)
    out = Image.new("RGBA", piece.size, BLANK_FILL + (0,))
    out.putalpha(body)
    edge = Image.new("RGBA", piece.size, BLANK_EDGE + (0,))
    edge.putalpha(rim)
    return Image.alpha_composite(out, edge)
