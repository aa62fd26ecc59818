"""Turns drawings into picture files, byte-identical on every run."""
import io
import subprocess

from PIL import Image

from .svg import Drawing


class Raster:
    """A picture made from pixels rather than drawn: make(scale) gives it
    at scale times its size."""

    def __init__(self, make):
        self.make = make


def rasterise(drawing, scale=1):
    """Renders a Drawing to an RGBA image of scale times its size (the
    vectors are drawn at that size, never enlarged from pixels)."""
    svg = drawing.svg()
    out = subprocess.run(["rsvg-convert", "-f", "png", "-w", str(round(drawing.w * scale)),
                          "-h", str(round(drawing.h * scale))],
                         input=svg.encode("utf-8"), capture_output=True, check=False)
    if out.returncode != 0:
        raise RuntimeError("rsvg-convert failed: %s" % out.stderr.decode(errors="replace"))
    img = Image.open(io.BytesIO(out.stdout))
    img.load()
    return img.convert("RGBA")


def to_image(result, scale=1):
    if isinstance(result, Drawing):
        return rasterise(result, scale)
    if isinstance(result, Raster):
        return result.make(scale)
    if scale != 1:
        raise RuntimeError("a finished image cannot be drawn at %dx" % scale)
    return result


def png_bytes(img):
    """An optimised PNG without text chunks or timestamps."""
    buf = io.BytesIO()
    img.convert("RGBA").save(buf, "PNG", optimize=True)
    return buf.getvalue()


def jpeg_bytes(img, quality=86):
    """A baseline JPEG without EXIF or comments."""
    buf = io.BytesIO()
    img.convert("RGB").save(buf, "JPEG", quality=quality, optimize=True, subsampling="4:2:0")
    return buf.getvalue()
