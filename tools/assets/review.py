"""Review pictures: every frame of every sheet with its name, and all backgrounds in a row."""

import os

from PIL import Image, ImageDraw, ImageFont

FONT_PATH = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"


def _font(size):
    try:
        return ImageFont.truetype(FONT_PATH, size)
    except OSError:
        return ImageFont.load_default()


def _checker(size, cell=8):
    w, h = size
    board = Image.new("RGBA", size, (96, 104, 112, 255))
    draw = ImageDraw.Draw(board)
    for y in range(0, h, cell):
        for x in range((y // cell % 2) * cell, w, cell * 2):
            draw.rectangle((x, y, x + cell - 1, y + cell - 1), fill=(120, 128, 136, 255))
    return board


def contact_sheet(title, named_images, path, max_width=1600):
    """Lays the images out in rows, each over a checkerboard, its name and size beneath."""
    font = _font(12)
    pad, label = 8, 30
    x = y = pad
    row_h = 0
    spots = []
    for name, image in named_images:
        w, h = image.size
        cell_w = max(w, 120)
        if x + cell_w + pad > max_width and x > pad:
            x = pad
            y += row_h + label + pad
            row_h = 0
        spots.append((name, image, x, y, cell_w))
        x += cell_w + pad
        row_h = max(row_h, h)
    height = y + row_h + label + pad + 30
    sheet = Image.new("RGBA", (max_width, height), (40, 44, 52, 255))
    draw = ImageDraw.Draw(sheet)
    draw.text((pad, height - 24), title, fill=(230, 230, 230, 255), font=_font(16))
    for name, image, sx, sy, cell_w in spots:
        w, h = image.size
        board = _checker((w, h))
        board.alpha_composite(image)
        sheet.paste(board, (sx, sy))
        draw.text((sx, sy + h + 2), name, fill=(240, 240, 240, 255), font=font)
        draw.text((sx, sy + h + 15), "%dx%d" % (w, h), fill=(170, 180, 190, 255), font=font)
    sheet.convert("RGB").save(path)


def background_strip(named_images, path, scale=0.5):
    font = _font(14)
    thumbs = [(n, im.convert("RGB").resize((int(im.width * scale), int(im.height * scale)),
                                           Image.LANCZOS)) for n, im in named_images]
    pad = 6
    w = sum(t.width for _, t in thumbs) + pad * (len(thumbs) + 1)
    h = max(t.height for _, t in thumbs) * 2 + 40
    strip = Image.new("RGB", (w, h), (30, 30, 36))
    draw = ImageDraw.Draw(strip)
    x = pad
    for name, t in thumbs:
        # Two copies stacked show whether the loop is seamless.
        strip.paste(t, (x, pad))
        strip.paste(t, (x, pad + t.height))
        draw.text((x, 2 * t.height + pad + 4), name, fill=(230, 230, 230), font=font)
        x += t.width + pad
    strip.save(path)


def write(review_dir, sheets, frames, backgrounds, images):
    os.makedirs(review_dir, exist_ok=True)
    for sheet, names in sheets.items():
        base = os.path.splitext(sheet)[0]
        contact_sheet(sheet, [(n, frames[n]) for n in names],
                      os.path.join(review_dir, "contact_%s.png" % base))
    contact_sheet("plain images", [(n, im if im.width <= 800 else im.resize(
        (im.width // 2, im.height // 2))) for n, im in images],
        os.path.join(review_dir, "images.png"))
    background_strip(backgrounds, os.path.join(review_dir, "backgrounds.png"))
