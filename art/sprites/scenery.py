"""The twelve stage sceneries, the menu background and the cloud layers. A stage image repeats
every 799 points (the game overlaps its two copies by one point), so it is drawn periodic with
that period and its first point's rows are repeated as its last.

Sizes, radii and places are in points; the pixel work (noise, filters, masks) turns them into
the pixels of the density being drawn (`_px`)."""

import math
import random

import numpy as np
from PIL import Image, ImageChops, ImageFilter

import draw
from draw import Canvas, colorize, ellipse, fractal_noise, glow, rgb, threshold

W = 480
PERIOD = 799
CLOUD_TILE = 474


def _px(value):
    """Points to pixels of the density being drawn."""
    return value * draw.DENSITY


def _blur(radius):
    return lambda image: image.filter(ImageFilter.GaussianBlur(_px(radius)))


def _ranked(size, pick):
    """The darkest or brightest (`pick`) pixel of the square of `size` points round each pixel,
    the edges repeated outwards. Taken a row and a column at a time, in doubling windows: a dense
    set's squares are wide."""
    pixels = _px(size)
    pixels += 1 - pixels % 2

    def along_rows(a):
        width = 1
        while width * 2 <= pixels:
            a = pick(a[:-width], a[width:])
            width *= 2
        rest = pixels - width
        return pick(a[:len(a) - rest], a[rest:]) if rest else a

    def apply(image):
        a = np.pad(np.asarray(image), pixels // 2, mode="edge")
        a = along_rows(a)
        a = along_rows(a.T).T
        return Image.fromarray(np.ascontiguousarray(a), image.mode)
    return apply


def _grow(size):
    return _ranked(size, np.maximum)


def _shrink(size):
    return _ranked(size, np.minimum)


def _filt(image, *filters):
    """Apply filters as if the image went on above and below (it repeats vertically)."""
    h = image.height
    tall = Image.new(image.mode, (image.width, 3 * h))
    for k in range(3):
        tall.paste(image, (0, k * h))
    for f in filters:
        tall = f(tall)
    return tall.crop((0, h, image.width, 2 * h))


def _noise(cell, seed, octaves=4, height=PERIOD, falloff=0.5):
    return fractal_noise(W, height, cell, seed, octaves, falloff, scale=draw.DENSITY)


def _finish(image, haze=None, amount=0.18):
    """Mid-tone the scenery so sprites pop, then close the loop."""
    image = image.convert("RGB")
    if haze is not None:
        image = Image.blend(image, Image.new("RGB", image.size, haze), amount)
    out = Image.new("RGB", (_px(W), _px(PERIOD + 1)))
    out.paste(image, (0, 0))
    out.paste(image.crop((0, 0, _px(W), _px(1))), (0, _px(PERIOD)))
    return out


def _hex(c):
    return tuple(int(255 * v) for v in rgb(c)[:3])


def _mask_layer(base, color_image, mask):
    return Image.composite(color_image, base, mask)


def _shaded_terrain(height_map, stops, light=0.9, gain=1.0):
    """Colour a height map and add relief: light from the top left."""
    color = colorize(height_map, stops)
    shifted = ImageChops.offset(height_map, _px(2), _px(2))
    relief = ImageChops.subtract(height_map, shifted, scale=1.0 / gain, offset=128)
    relief = _filt(relief, _blur(1))
    shade = Image.merge("RGB", [relief] * 3)
    return ImageChops.overlay(color, Image.blend(Image.new("RGB", color.size, (128, 128, 128)),
                                                 shade, light))


def _periodic_canvas():
    return Canvas(W, PERIOD)


def _draw_wrapped(cv, draw_fn, y, extent):
    """Draw a feature at y and at y ± the period where it would cross an edge."""
    for dy in (-PERIOD, 0, PERIOD):
        if -extent < y + dy < PERIOD + extent:
            draw_fn(cv.ctx, y + dy)


def _ripples(seed, strength=22):
    n = _noise(26, seed, 3)
    fine = _noise(8, seed + 9, 2)
    return Image.blend(n, fine, 0.4).point(lambda v: 128 + (v - 128) * strength // 100)


def ocean(seed=1):
    water = colorize(_noise(180, seed, 4), [(0, "#1d5f8e"), (140, "#2a78a8"), (255, "#3a8fba")])
    water = ImageChops.overlay(water, Image.merge("RGB", [_ripples(seed + 1, 40)] * 3))
    # Islands: sand rims round green hills.
    land = _noise(120, seed + 2, 5)
    island = threshold(land, 200, 6)
    beach = threshold(land, 190, 5)
    shallow = _filt(threshold(land, 172, 18), _blur(4))
    water = _mask_layer(water, Image.new("RGB", water.size, _hex("#4cb3c8")),
                        shallow.point(lambda v: v * 6 // 10))
    water = _mask_layer(water, Image.new("RGB", water.size, _hex("#d8c890")), beach)
    hills = _shaded_terrain(land, [(190, "#5f9a48"), (225, "#447a38"), (255, "#6c8a50")])
    image = _mask_layer(water, hills, island)
    image = _foam(image, land, 184, seed)
    return _finish(image, (60, 110, 140), 0.12)


def _foam(image, land, level, seed):
    ring = Image.eval(land, lambda v: 255 - min(255, abs(v - level) * 40))
    rnd = _noise(10, seed + 30, 2)
    ring = ImageChops.multiply(ring, threshold(rnd, 120, 40))
    return _mask_layer(image, Image.new("RGB", image.size, (236, 244, 246)),
                       ring.point(lambda v: v * 7 // 10))


def _coast_mask(seed, base_x, swing, soft=10):
    """Land to the left of a wavy line that repeats with the period."""
    cv = _periodic_canvas()
    c = cv.ctx
    rnd = random.Random(seed)
    phases = [rnd.uniform(0, 2 * math.pi) for _ in range(3)]
    pts = []
    for y in list(range(0, PERIOD, 8)) + [PERIOD]:
        t = y / PERIOD * 2 * math.pi
        x = base_x + swing * (0.6 * math.sin(t + phases[0]) + 0.3 * math.sin(2 * t + phases[1])
                              + 0.15 * math.sin(5 * t + phases[2]))
        pts.append((x, y))
    c.move_to(-10, -10)
    for p in pts:
        c.line_to(*p)
    c.line_to(-10, PERIOD + 10)
    c.close_path()
    c.set_source_rgba(1, 1, 1, 1)
    c.fill()
    mask = cv.image().getchannel("A")
    return _filt(mask, _blur(soft / 3)), pts


def coast(seed=2):
    water = colorize(_noise(160, seed, 4), [(0, "#23719c"), (255, "#3b94b8")])
    water = ImageChops.overlay(water, Image.merge("RGB", [_ripples(seed + 1, 36)] * 3))
    mask, _ = _coast_mask(seed, 190, 70, 6)
    shallow = _filt(mask, _blur(22))
    water = _mask_layer(water, Image.new("RGB", water.size, _hex("#58bcc4")),
                        shallow.point(lambda v: min(255, v * 2) * 7 // 10))
    beach_mask = _filt(mask, _grow(9))
    image = _mask_layer(water, Image.new("RGB", water.size, _hex("#dccc98")), beach_mask)
    land = _shaded_terrain(_noise(90, seed + 4, 5), [(0, "#6a9a4a"), (140, "#5a8a40"),
                                                     (200, "#7a8a50"), (255, "#8c7a58")])
    image = _mask_layer(image, land, mask)
    image = _town(image, mask, seed)
    return _finish(image, (90, 120, 110), 0.12)


def _town(image, mask, seed):
    cv = _periodic_canvas()
    c = cv.ctx
    rnd = random.Random(seed + 77)
    for _ in range(26):
        x, y = rnd.uniform(10, 150), rnd.uniform(0, PERIOD)
        w, h = rnd.uniform(8, 16), rnd.uniform(8, 14)
        roof = rnd.choice(["#b8604a", "#c8c0b0", "#8a5040"])

        def house(k, yy, x=x, w=w, h=h, roof=roof):
            k.rectangle(x + 2, yy + 2, w, h)
            k.set_source_rgba(0, 0, 0, 0.3)
            k.fill()
            k.rectangle(x, yy, w, h)
            k.set_source_rgba(*rgb(roof))
            k.fill()
            k.rectangle(x, yy, w, h / 2)
            k.set_source_rgba(1, 1, 1, 0.15)
            k.fill()

        _draw_wrapped(cv, house, y, 20)
    houses = cv.image()
    houses.putalpha(ImageChops.multiply(houses.getchannel("A"),
                                        mask.point(lambda v: 255 if v > 250 else 0)))
    base = image.convert("RGBA")
    base.alpha_composite(houses)
    return base.convert("RGB")


def farmland(seed=3):
    cv = _periodic_canvas()
    c = cv.ctx
    rnd = random.Random(seed)
    colors = ["#8aa84a", "#a8b04a", "#c8b060", "#6e9440", "#9a8a50", "#b8a458", "#7aa050"]
    # Rows of fields, each row a stack of plots; the rows tile the period exactly.
    y = 0
    while y < PERIOD:
        h = min(rnd.choice([70, 90, 110, 130]), PERIOD - y)
        x = 0
        while x < W:
            w = rnd.choice([70, 90, 120, 150])
            col = rgb(rnd.choice(colors))
            c.rectangle(x, y, w, h)
            c.set_source_rgba(*col)
            c.fill()
            # Furrows.
            c.set_line_width(1)
            c.set_source_rgba(0, 0, 0, 0.08)
            step = rnd.choice([5, 6, 7])
            if rnd.random() < 0.5:
                for fy in range(int(y) + 3, int(y + h), step):
                    c.move_to(x, fy)
                    c.line_to(x + w, fy)
            else:
                for fx in range(int(x) + 3, int(x + w), step):
                    c.move_to(fx, y)
                    c.line_to(fx, y + h)
            c.stroke()
            x += w
        y += h
    fields = cv.image().convert("RGB")
    # Hedges between plots, forests from noise, a winding road.
    forest = threshold(_noise(110, seed + 1, 5), 165, 10)
    woods = _crowns(seed + 2, 2600, (6, 12), ["#2e5a2a", "#3a6a30", "#446e32", "#355f2c"])
    woods.putalpha(ImageChops.multiply(woods.getchannel("A"), forest))
    image = fields.convert("RGBA")
    image.alpha_composite(woods)
    image = image.convert("RGB")
    image = _road(image, seed, 300, 60, "#b0a080", 9)
    return _finish(image, (110, 120, 80), 0.12)


def _road(image, seed, base_x, swing, color, width):
    cv = _periodic_canvas()
    c = cv.ctx
    rnd = random.Random(seed + 5)
    ph = rnd.uniform(0, 6.28)
    for dy in (-PERIOD, 0, PERIOD):
        c.move_to(base_x + swing * math.sin(ph), dy)
        for y in list(range(0, PERIOD, 6)) + [PERIOD]:
            t = y / PERIOD * 2 * math.pi
            c.line_to(base_x + swing * math.sin(t + ph) + 14 * math.sin(3 * t), y + dy)
        c.set_source_rgba(0, 0, 0, 0.25)
        c.set_line_width(width + 3)
        c.stroke_preserve()
        c.set_source_rgba(*rgb(color))
        c.set_line_width(width)
        c.stroke()
    base = image.convert("RGBA")
    base.alpha_composite(cv.image())
    return base.convert("RGB")


def _river(seed, base_x, swing, width):
    """A meandering band that repeats with the period: three harmonics, random phases."""
    cv = _periodic_canvas()
    c = cv.ctx
    rnd = random.Random(seed)
    ph = [rnd.uniform(0, 6.28) for _ in range(3)]
    for dy in (-PERIOD, 0, PERIOD):
        for y in list(range(0, PERIOD, 4)) + [PERIOD]:
            t = y / PERIOD * 2 * math.pi
            x = base_x + swing * (math.sin(t + ph[0]) + 0.5 * math.sin(2 * t + ph[1])
                                  + 0.22 * math.sin(3 * t + ph[2]))
            if y == 0:
                c.move_to(x, y + dy)
            else:
                c.line_to(x, y + dy)
        c.set_source_rgba(1, 1, 1, 1)
        c.set_line_width(width)
        c.stroke()
    return cv.image().getchannel("A")


def canyon(seed=4):
    ground = _shaded_terrain(_noise(70, seed, 6, falloff=0.6),
                             [(0, "#a85a32"), (90, "#c07840"), (150, "#d49a5a"),
                              (200, "#c48a50"), (255, "#e0b070")], 1.0, 2.5)
    river = _river(seed, 240, 80, 70)
    walls = _filt(river, _grow(31), _blur(6))
    floor = colorize(_noise(40, seed + 1, 3), [(0, "#8a4a2a"), (255, "#a05a34")])
    image = _mask_layer(ground, floor, walls)
    water = _filt(river, _shrink(25), _blur(2))
    image = _mask_layer(image, colorize(_noise(20, seed + 2, 2), [(0, "#3a7a8a"),
                                                                    (255, "#4a8a98")]), water)
    # The cliff faces: a dark rim where the plateau meets the canyon floor.
    rim = ImageChops.subtract(_filt(walls, _grow(5)), walls)
    image = _mask_layer(image, Image.new("RGB", image.size, (110, 52, 30)),
                        rim.point(lambda v: min(255, v * 3)))
    return _finish(image, (150, 110, 90), 0.22)


def mountains(seed=5):
    """Ridges from folded noise, snow on the heights, dark rock and pines in the valleys."""
    h = _noise(170, seed, 6, falloff=0.5)
    ridged = Image.eval(h, lambda v: max(0, 255 - abs(v - 128) * 3))
    heights = Image.blend(ridged, _noise(40, seed + 1, 3), 0.2)
    image = _shaded_terrain(heights, [(0, "#4a5462"), (70, "#68788a"), (120, "#9aaabb"),
                                      (165, "#dbe4ec"), (255, "#ffffff")], 1.0, 4.0)
    valleys = threshold(heights, 60, 14)
    pines = threshold(_noise(6, seed + 3, 2), 140, 20)
    pines = ImageChops.multiply(pines, ImageChops.invert(valleys))
    image = _mask_layer(image, Image.new("RGB", image.size, (44, 66, 58)),
                        pines.point(lambda v: v * 7 // 10))
    return _finish(image, (140, 150, 170), 0.24)


def _factory_block(k, bx, yy, bw, bh, r):
    kind = r.random()
    k.rectangle(bx, yy, bw, bh)
    k.set_source_rgba(*rgb("#6e7076"))
    k.fill()
    if kind < 0.35:
        # A long shed with a sawtooth roof.
        w, h = bw - 8, bh * r.uniform(0.5, 0.8)
        x, y = bx + 4, yy + (bh - h) / 2
        k.rectangle(x + 4, y + 5, w, h)
        k.set_source_rgba(0, 0, 0, 0.35)
        k.fill()
        k.rectangle(x, y, w, h)
        k.set_source_rgba(*rgb(r.choice(["#8a8478", "#7a7e86", "#8e7a68"])))
        k.fill()
        step = 7
        for tx in range(int(x), int(x + w), step):
            k.rectangle(tx, y, 3, h)
            k.set_source_rgba(1, 1, 1, 0.16)
            k.fill()
    elif kind < 0.55:
        # Storage tanks.
        for i in range(r.randint(2, 4)):
            rad = r.uniform(9, 14)
            x, y = bx + 14 + i * (bw - 28) / 3.0, yy + r.uniform(rad + 4, bh - rad - 4)
            ellipse(k, x + 3, y + 4, rad, rad)
            k.set_source_rgba(0, 0, 0, 0.35)
            k.fill()
            ellipse(k, x, y, rad, rad)
            k.set_source_rgba(*rgb("#b8b4a8"))
            k.fill()
            ellipse(k, x - rad * 0.25, y - rad * 0.25, rad * 0.55, rad * 0.55)
            k.set_source_rgba(1, 1, 1, 0.2)
            k.fill()
    elif kind < 0.68:
        k.rectangle(bx + 4, yy + 4, bw - 8, bh - 8)
        k.set_source_rgba(*rgb("#5a7448"))
        k.fill()
    else:
        for _ in range(r.randint(3, 6)):
            w, h = r.uniform(14, bw * 0.5), r.uniform(12, bh * 0.5)
            x, y = bx + r.uniform(2, bw - w - 2), yy + r.uniform(2, bh - h - 2)
            k.rectangle(x + 4, y + 5, w, h)
            k.set_source_rgba(0, 0, 0, 0.35)
            k.fill()
            k.rectangle(x, y, w, h)
            k.set_source_rgba(*rgb(r.choice(["#8a8e96", "#9aa0a8", "#7a6a60", "#a89a88",
                                             "#6a7480"])))
            k.fill()
            k.rectangle(x, y, w, 3)
            k.set_source_rgba(1, 1, 1, 0.2)
            k.fill()
    if r.random() < 0.3:
        # A chimney.
        x, y = bx + r.uniform(10, bw - 10), yy + r.uniform(10, bh - 10)
        k.arc(x + 2, y + 3, 4.5, 0, 2 * math.pi)
        k.set_source_rgba(0, 0, 0, 0.4)
        k.fill()
        k.arc(x, y, 4.5, 0, 2 * math.pi)
        k.set_source_rgba(*rgb("#8a4a3a"))
        k.fill()
        k.arc(x, y, 2.2, 0, 2 * math.pi)
        k.set_source_rgba(*rgb("#1e1e22"))
        k.fill()


def _city_traffic(seed, canal, block_w, block_h, street):
    """What lies on the streets: bridges where they cross the canal, centre lines and cars."""
    cv = _periodic_canvas()
    c = cv.ctx
    rnd = random.Random(seed)
    water = canal.load()
    for j in range(9):
        y = j * block_h
        row = min(PERIOD - 1, int(round(y)))
        wet = [x for x in range(W) if water[_px(x), _px(row)] > 128]
        if wet:
            left, right = min(wet) - 4, max(wet) + 4

            def bridge(k, yy, left=left, right=right):
                k.rectangle(left + 2, yy - street / 2 + 3, right - left, street)
                k.set_source_rgba(0, 0, 0, 0.35)
                k.fill()
                k.rectangle(left, yy - street / 2, right - left, street)
                k.set_source_rgba(*rgb("#5c6066"))
                k.fill()
                for edge in (-street / 2, street / 2 - 1.5):
                    k.rectangle(left, yy + edge, right - left, 1.5)
                    k.set_source_rgba(*rgb("#9a9ca0"))
                    k.fill()

            _draw_wrapped(cv, bridge, y, street)

        def dashes(k, yy):
            for x in range(4, W, 16):
                k.rectangle(x, yy - 0.6, 8, 1.2)
            k.set_source_rgba(0.92, 0.86, 0.55, 0.35)
            k.fill()

        _draw_wrapped(cv, dashes, y, street)
    for i in range(W // block_w + 1):
        x = i * block_w
        c.set_source_rgba(0.92, 0.86, 0.55, 0.35)
        for y in range(0, PERIOD - 8, 16):
            c.rectangle(x - 0.6, y + 4, 1.2, 8)
        c.fill()
    colours = ["#c84a3a", "#e8e4d8", "#3a6ab0", "#d8b040", "#2a2e34", "#8a9aa8"]
    for _ in range(70):
        col = rgb(rnd.choice(colours))
        side = rnd.choice((-3.0, 3.0))
        if rnd.random() < 0.5:
            y = rnd.randrange(9) * block_h + side
            x, w, h = rnd.uniform(0, W), 7.0, 3.6
        else:
            x = rnd.randrange(W // block_w + 1) * block_w + side
            y, w, h = rnd.uniform(0, PERIOD), 3.6, 7.0

        def car(k, yy, x=x, w=w, h=h, col=col):
            k.rectangle(x - w / 2 + 1, yy - h / 2 + 1.5, w, h)
            k.set_source_rgba(0, 0, 0, 0.35)
            k.fill()
            k.rectangle(x - w / 2, yy - h / 2, w, h)
            k.set_source_rgba(*col)
            k.fill()

        _draw_wrapped(cv, car, y, 8)
    return cv.image()


def city(seed=6):
    """An industrial town seen from above: sheds, tanks, chimneys, parks, a canal."""
    cv = _periodic_canvas()
    c = cv.ctx
    rnd = random.Random(seed)
    c.set_source_rgba(*rgb("#54585e"))
    c.paint()
    # Nine rows of blocks make exactly one period.
    block_w, block_h, street = 96, PERIOD / 9.0, 14
    for j in range(9):
        for i in range(W // block_w + 1):
            bx, by = i * block_w + street / 2, j * block_h + street / 2
            seed_value = rnd.random()
            _draw_wrapped(cv, lambda k, yy, bx=bx, sv=seed_value: _factory_block(
                k, bx, yy, block_w - street, block_h - street, random.Random(sv)), by, block_h)
    image = cv.image().convert("RGB")
    canal = _river(seed + 1, 300, 30, 18)
    image = _mask_layer(image, Image.new("RGB", image.size, (70, 84, 88)),
                        _filt(canal, _grow(7)))
    image = _mask_layer(image, colorize(_noise(20, seed + 2, 2), [(0, "#3a5a68"),
                                                                 (255, "#4a6a76")]), canal)
    base = image.convert("RGBA")
    base.alpha_composite(_city_traffic(seed + 3, canal, block_w, block_h, street))
    image = base.convert("RGB")
    smog = colorize(_noise(160, seed + 1, 3), [(0, "#6a6e74"), (255, "#8a8478")])
    image = Image.blend(image, smog, 0.22)
    return _finish(image, (100, 100, 100), 0.1)


def ice_sea(seed=7):
    water = colorize(_noise(150, seed, 4), [(0, "#1c3e5a"), (255, "#2a5674")])
    water = ImageChops.overlay(water, Image.merge("RGB", [_ripples(seed + 1, 30)] * 3))
    floes_h = _noise(70, seed + 2, 5)
    floes = threshold(floes_h, 168, 4)
    cracks = threshold(_noise(18, seed + 3, 2), 200, 6)
    floes = ImageChops.subtract(floes, cracks)
    ice = _shaded_terrain(floes_h, [(160, "#a8c0d2"), (255, "#dce8f0")], 0.8, 2.0)
    edge = _filt(floes, _grow(5))
    image = _mask_layer(water, Image.new("RGB", water.size, (120, 160, 186)), edge)
    image = _mask_layer(image, ice, floes)
    return _finish(image, (110, 140, 160), 0.14)


def volcanic(seed=8):
    rock = _shaded_terrain(_noise(90, seed, 5), [(0, "#2a2422"), (150, "#4a3e38"),
                                                 (255, "#5a4c44")], 1.0)
    lava_n = _noise(120, seed + 1, 4)
    band = Image.eval(lava_n, lambda v: 255 - min(255, abs(v - 128) * 26))
    glow_mask = _filt(band, _blur(6))
    # Lava stays a dull ember red: bright orange would hide the enemies' fire.
    image = _mask_layer(rock, Image.new("RGB", rock.size, (96, 40, 28)),
                        glow_mask.point(lambda v: v * 4 // 10))
    lava = colorize(_noise(12, seed + 2, 2), [(0, "#7a2a1a"), (255, "#a8402a")])
    image = _mask_layer(image, lava, band.point(lambda v: 200 if v > 150 else v * 4 // 3))
    ash = threshold(_noise(60, seed + 3, 4), 200, 20)
    image = _mask_layer(image, Image.new("RGB", image.size, (92, 86, 84)),
                        ash.point(lambda v: v // 2))
    return _finish(image, (90, 60, 50), 0.14)


def _crowns(seed, count, radii, greens):
    """Tree crowns seen from above, each a soft disc lit from the top left."""
    cv = _periodic_canvas()
    rnd = random.Random(seed)
    for _ in range(count):
        x, y, r = rnd.uniform(-10, W + 10), rnd.uniform(0, PERIOD), rnd.uniform(*radii)
        col = rgb(rnd.choice(greens))

        def crown(k, yy, x=x, r=r, col=col):
            ellipse(k, x + r * 0.25, yy + r * 0.3, r, r)
            k.set_source_rgba(0.05, 0.12, 0.05, 0.45)
            k.fill()
            ellipse(k, x, yy, r, r)
            k.set_source_rgba(*col)
            k.fill()
            ellipse(k, x - r * 0.3, yy - r * 0.3, r * 0.55, r * 0.5)
            k.set_source_rgba(1, 1, 0.8, 0.14)
            k.fill()

        _draw_wrapped(cv, crown, y, radii[1] + 4)
    return cv.image()


def jungle(seed=9):
    floor = colorize(_noise(40, seed, 3), [(0, "#1a3418"), (255, "#2a4a22")])
    canopy = floor.convert("RGBA")
    canopy.alpha_composite(_crowns(seed, 900, (9, 20), ["#2e5e2a", "#3a6e2e", "#2a5426",
                                                        "#467a34", "#356a30", "#4e7e38"]))
    canopy = canopy.convert("RGB")
    river = _river(seed + 3, 240, 75, 50)
    banks = _filt(river, _grow(15), _blur(3))
    image = _mask_layer(canopy, Image.new("RGB", canopy.size, (86, 90, 50)), banks)
    water = colorize(_noise(30, seed + 2, 3), [(0, "#4a6a48"), (255, "#5a7a50")])
    image = _mask_layer(image, water, _filt(river, _blur(2)))
    # A few crowns lean out over the water.
    overhang = _crowns(seed + 7, 90, (8, 14), ["#3a6e2e", "#467a34"])
    near = _filt(river, _grow(21))
    overhang.putalpha(ImageChops.multiply(overhang.getchannel("A"), ImageChops.subtract(
        near, _filt(river, _shrink(9)))))
    base = image.convert("RGBA")
    base.alpha_composite(overhang)
    return _finish(base, (60, 90, 60), 0.12)


def _swell(seed, fronts=13, across=230.0, bend=1.3):
    """Wind-driven swell seen from above: (crests, troughs) as masks. The fronts run slanted
    across the image, bent by noise, and repeat with the period because their phase turns a
    whole number of times down it."""
    warp = np.asarray(_noise(150, seed, 3), dtype=np.float32) / 255.0 - 0.5
    y = np.arange(_px(PERIOD), dtype=np.float32)[:, None] / draw.DENSITY
    x = np.arange(_px(W), dtype=np.float32)[None, :] / draw.DENSITY
    phase = 2 * math.pi * (fronts * y / PERIOD + x / across + bend * warp)
    wave = np.sin(phase)
    crest = np.clip((wave - 0.78) / 0.22, 0.0, 1.0) ** 1.6
    trough = np.clip((-wave - 0.2) / 0.8, 0.0, 1.0)
    return (Image.fromarray((crest * 255).astype(np.uint8), "L"),
            Image.fromarray((trough * 255).astype(np.uint8), "L"))


def storm_sea(seed=10):
    water = colorize(_noise(120, seed, 4), [(0, "#141e34"), (255, "#24344e")])
    waves = _noise(16, seed + 1, 3)
    water = ImageChops.overlay(water, Image.merge("RGB", [waves.point(
        lambda v: 128 + (v - 128) * 6 // 10)] * 3))
    # Heavy swell: dark troughs, and crests whose foam the wind tears into streaks.
    crest, trough = _swell(seed + 4)
    water = _mask_layer(water, Image.new("RGB", water.size, (12, 18, 32)),
                        trough.point(lambda v: v * 45 // 100))
    torn = threshold(_noise(9, seed + 5, 2), 120, 60)
    foam = ImageChops.multiply(crest, torn)
    water = _mask_layer(water, Image.new("RGB", water.size, (132, 152, 178)),
                        _filt(foam, _blur(0.8)).point(lambda v: v * 55 // 100))
    # Whitecaps break where the crests are.
    near_crest = _filt(crest, _grow(9), _blur(3))
    caps = ImageChops.multiply(threshold(_noise(12, seed + 2, 2), 190, 10),
                               near_crest.point(lambda v: min(255, v * 3)))
    image = _mask_layer(water, Image.new("RGB", water.size, (150, 170, 190)),
                        caps.point(lambda v: v * 6 // 10))
    cv = _periodic_canvas()
    c = cv.ctx
    rnd = random.Random(seed)
    # Lightning somewhere above lights the sea in wide, faint patches.
    for _ in range(3):
        x, y, r = rnd.uniform(60, W - 60), rnd.uniform(0, PERIOD), rnd.uniform(110, 170)
        _draw_wrapped(cv, lambda k, yy, x=x, r=r: glow(k, x, yy, r, (0.55, 0.65, 0.95, 0.16)),
                      y, r)
    # Rain streaks, slanted, repeating with the period.
    c.set_line_width(1)
    for _ in range(260):
        x, y, ln = rnd.uniform(0, W), rnd.uniform(0, PERIOD), rnd.uniform(14, 30)

        def streak(k, yy, x=x, ln=ln):
            k.move_to(x, yy)
            k.line_to(x - ln * 0.25, yy + ln)
            k.set_source_rgba(0.75, 0.82, 0.95, 0.22)
            k.stroke()

        _draw_wrapped(cv, streak, y, 40)
    base = image.convert("RGBA")
    base.alpha_composite(cv.image())
    storm = colorize(_noise(200, seed + 3, 3), [(0, "#10162a"), (255, "#3a4660")])
    return _finish(Image.blend(base.convert("RGB"), storm, 0.2), (40, 50, 70), 0.06)


def dusk_clouds(seed=11):
    sky = colorize(_noise(200, seed, 3), [(0, "#6a4a7a"), (255, "#8a5a78")])
    tops = _noise(70, seed + 1, 5, falloff=0.55)
    clouds = _shaded_terrain(tops, [(0, "#8a5a80"), (110, "#c87a80"), (170, "#f0a070"),
                                    (230, "#ffd0a0"), (255, "#ffe8c8")], 1.0)
    mask = threshold(tops, 100, 40)
    image = _mask_layer(sky, clouds, mask)
    return _finish(image, (130, 100, 120), 0.26)


def space(seed=12):
    cv = _periodic_canvas()
    c = cv.ctx
    c.set_source_rgba(*rgb("#0a0e20"))
    c.paint()
    rnd = random.Random(seed)
    for _ in range(220):
        x, y, r = rnd.uniform(0, W), rnd.uniform(0, PERIOD), rnd.choice([0.6, 0.8, 1.0, 1.4])
        a = rnd.uniform(0.4, 0.9)

        def star(k, yy, x=x, r=r, a=a):
            k.arc(x, yy, r, 0, 6.28)
            k.set_source_rgba(0.9, 0.92, 1.0, a)
            k.fill()

        _draw_wrapped(cv, star, y, 4)
    image = cv.image().convert("RGB")
    nebula = colorize(_noise(160, seed + 1, 4), [(0, "#0a0e20"), (160, "#1a1a40"),
                                                  (255, "#3a2a5a")])
    image = ImageChops.lighter(image, nebula)
    # The planet fills the right side below a vertical limb with a bright atmosphere.
    planet = colorize(_noise(90, seed + 2, 5), [(0, "#1a4a8a"), (130, "#2a6aa8"),
                                                 (190, "#3a8a6a"), (255, "#c8b890")])
    weather = threshold(_noise(40, seed + 3, 4), 150, 30)
    planet = _mask_layer(planet, Image.new("RGB", planet.size, (220, 230, 240)),
                         weather.point(lambda v: v * 8 // 10))
    # Columns of pixels, each at its place in points.
    size = (_px(W), _px(PERIOD))
    limb = Image.new("L", size, 0)
    for px in range(_px(W)):
        x = px / draw.DENSITY
        v = 0 if x < 250 else min(255, int((x - 250) * 40))
        limb.paste(v, (px, 0, px + 1, size[1]))
    depth = Image.new("L", size, 0)
    for px in range(_px(250), _px(W)):
        x = px / draw.DENSITY
        depth.paste(int(150 * max(0.0, 1 - (x - 250) / 230.0) ** 2), (px, 0, px + 1, size[1]))
    planet = Image.composite(Image.new("RGB", planet.size, (10, 14, 40)), planet, depth)
    image = Image.composite(planet, image, limb)
    halo = Image.new("L", size, 0)
    for px in range(_px(200), _px(270)):
        x = px / draw.DENSITY
        halo.paste(int(200 * math.exp(-((x - 252) / 12.0) ** 2)), (px, 0, px + 1, size[1]))
    image = _mask_layer(image, Image.new("RGB", image.size, (120, 190, 255)), halo)
    return _finish(image, (30, 40, 70), 0.08)


STAGES = [ocean, coast, farmland, canyon, mountains, city, ice_sea, volcanic, jungle, storm_sea,
          dusk_clouds, space]


def stage(number):
    return STAGES[number - 1]()


def menu_background():
    """Behind the menu, shop and results: a high dusk sky over the sea, with a light lance."""
    image = Image.new("RGB", (_px(W), _px(800)))
    top, bottom = rgb("#0e2a5a"), rgb("#3a7ab0")
    for py in range(_px(800)):
        t = py / draw.DENSITY / 799.0
        col = tuple(int(255 * (top[k] + (bottom[k] - top[k]) * t)) for k in range(3))
        image.paste(col, (0, py, _px(W), py + 1))
    clouds = fractal_noise(W, 800, 120, 40, 5, scale=draw.DENSITY)
    mask = threshold(clouds, 150, 50).point(lambda v: v * 6 // 10)
    image = Image.composite(Image.new("RGB", image.size, (200, 220, 240)), image, mask)
    cv = Canvas(W, 800)
    c = cv.ctx
    glow(c, 360, 230, 260, (0.6, 0.85, 1.0, 0.35), inner=0.05)
    c.move_to(-20, 760)
    c.line_to(500, 120)
    c.line_to(500, 150)
    c.line_to(-20, 800)
    c.close_path()
    c.set_source_rgba(1, 1, 1, 0.06)
    c.fill()
    base = image.convert("RGBA")
    base.alpha_composite(cv.image())
    return base.convert("RGB")


def cloud_tile():
    """Three of these in a column drift over every stage: soft, sparse, semi-transparent."""
    n = fractal_noise(W, CLOUD_TILE, 150, 21, 5, 0.55, scale=draw.DENSITY)
    alpha = threshold(n, 185, 50).point(lambda v: v * 38 // 100)
    body = colorize(n, [(0, "#dfe6ee"), (200, "#f4f7fa"), (255, "#ffffff")])
    image = body.convert("RGBA")
    image.putalpha(alpha)
    return image


def cloud_bank():
    """The bank that passes over a stage change: dense in the middle, soft at top and bottom."""
    height = 368
    n = fractal_noise(W, height, 90, 33, 5, 0.55, scale=draw.DENSITY)
    ramp = Image.new("L", (_px(W), _px(height)))
    for py in range(_px(height)):
        t = 1 - abs(py / draw.DENSITY - height / 2) / (height / 2)
        ramp.paste(int(255 * min(1.0, t * 1.8) ** 1.3), (0, py, _px(W), py + 1))
    alpha = ImageChops.multiply(ramp, threshold(n, 80, 70))
    body = colorize(n, [(0, "#c8d2dc"), (160, "#eef2f6"), (255, "#ffffff")])
    image = body.convert("RGBA")
    image.putalpha(alpha)
    return image
