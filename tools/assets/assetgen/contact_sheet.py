"""One PNG with every picture on a grid with its name and size, for looking
the whole set over at a glance."""
import os

from PIL import Image, ImageDraw, ImageFont

CELL_W, CELL_H, THUMB = 230, 230, 196
FONT = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf"


def _checker(w, h, step=12, dark=False):
    a, b = ((60, 56, 72), (74, 70, 88)) if dark else ((236, 236, 240), (250, 250, 252))
    img = Image.new("RGB", (w, h), a)
    d = ImageDraw.Draw(img)
    for y in range(0, h, step):
        for x in range((y // step) % 2 * step, w, step * 2):
            d.rectangle([x, y, x + step - 1, y + step - 1], fill=b)
    return img


def write(path, entries, asset_dir, cols=10):
    rows = (len(entries) + cols - 1) // cols
    sheet = Image.new("RGB", (cols * CELL_W, rows * CELL_H), (255, 255, 255))
    font = ImageFont.truetype(FONT, 11)
    draw = ImageDraw.Draw(sheet)
    for i, e in enumerate(entries):
        x0, y0 = (i % cols) * CELL_W, (i // cols) * CELL_H
        # white particle textures show on a dark ground
        sheet.paste(_checker(CELL_W - 6, THUMB, dark=e.name.startswith("particle_")), (x0 + 3, y0 + 3))
        try:
            img = Image.open(os.path.join(asset_dir, e.name)).convert("RGBA")
        except OSError:
            draw.text((x0 + 10, y0 + 90), "MISSING", fill=(200, 0, 0), font=font)
            continue
        scale = min((CELL_W - 10) / img.width, (THUMB - 6) / img.height, 1.0 if img.width > 40 else 3.0)
        thumb = img.resize((max(1, round(img.width * scale)), max(1, round(img.height * scale))), Image.LANCZOS)
        px = x0 + 3 + (CELL_W - 6 - thumb.width) // 2
        py = y0 + 3 + (THUMB - thumb.height) // 2
        sheet.paste(thumb, (px, py), thumb)
        label = "%s  %dx%d" % (e.name, img.width, img.height)
        if draw.textlength(label, font=font) > CELL_W - 6:
            draw.text((x0 + 3, y0 + THUMB + 5), e.name, fill=(40, 30, 60), font=font)
            draw.text((x0 + 3, y0 + THUMB + 18), "%dx%d" % (img.width, img.height), fill=(90, 90, 110), font=font)
        else:
            draw.text((x0 + 3, y0 + THUMB + 8), label, fill=(40, 30, 60), font=font)
    sheet.save(path, optimize=True)
