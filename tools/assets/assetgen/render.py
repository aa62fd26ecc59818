"""Turns drawings into picture files, byte-identical on every run."""
import io
import subprocess

from PIL import Image

from .svg import Drawing


def rasterise(drawing):
    """Renders a Drawing (or SVG text with its size) to an RGBA image."""
    svg = drawing.svg()
    out = subprocess.run(["rsvg-convert", "-f", "png", "-w", str(drawing.w), "-h", str(drawing.h)],
                         input=svg.encode("utf-8"), capture_output=True, check=False)
    if out.returncode != 0:
        raise RuntimeError("rsvg-convert failed: %s" % out.stderr.decode(errors="replace"))
    img = Image.open(io.BytesIO(out.stdout))
    img.load()
    return img.convert("RGBA")


def to_image(result):
    return rasterise(result) if isinstance(result, Drawing) else result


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
