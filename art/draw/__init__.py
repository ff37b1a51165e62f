"""Shared drawing kit: every sprite, panel and scenery of the game is drawn with it, so all
sheets share one look (flat fields, one highlight and one shadow band per surface, a thin
darker outline, light from the top left)."""

import contextlib
import math
import random

import cairo
from PIL import Image

FONT = "Liberation Sans"
FONT_SERIF = "Liberation Serif"

# Light comes from the top left: highlights sit on top-left edges, shadows on bottom-right ones.
LIGHT = (-1.0, -1.0)


def rgb(hex_code, alpha=1.0):
    """'#rrggbb' to an (r, g, b, a) tuple of floats."""
    h = hex_code.lstrip("#")
    return (int(h[0:2], 16) / 255.0, int(h[2:4], 16) / 255.0, int(h[4:6], 16) / 255.0, alpha)


def mix(a, b, t):
    """Blend two colours; t = 0 gives a, 1 gives b."""
    a = a if len(a) == 4 else (*a, 1.0)
    b = b if len(b) == 4 else (*b, 1.0)
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(4))


def lighter(c, t=0.35):
    return mix(c, (1, 1, 1, c[3] if len(c) == 4 else 1), t)


def darker(c, t=0.35):
    return mix(c, (0, 0, 0, c[3] if len(c) == 4 else 1), t)


def with_alpha(c, a):
    return (c[0], c[1], c[2], a)


# Pixels per point of the set being drawn. Drawings work in points; a canvas turns them into
# this many pixels each, so one drawing makes every density's image.
DENSITY = 1


@contextlib.contextmanager
def density(value):
    """Draws the enclosed canvases at `value` pixels per point."""
    global DENSITY
    kept, DENSITY = DENSITY, value
    try:
        yield
    finally:
        DENSITY = kept


def points(image):
    """The size in points of an image drawn at the current density."""
    return image.width // DENSITY, image.height // DENSITY


class Canvas:
    """A transparent ARGB image with a cairo context; y grows downwards as in the image.
    `width`, `height` and the context's units are points."""

    def __init__(self, width, height):
        self.width = int(width)
        self.height = int(height)
        self.density = DENSITY
        self.surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, self.width * self.density,
                                          self.height * self.density)
        self.ctx = cairo.Context(self.surface)
        if self.density != 1:
            self.ctx.scale(self.density, self.density)
        self.ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        self.ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        options = cairo.FontOptions()
        options.set_hint_metrics(cairo.HINT_METRICS_OFF)
        options.set_hint_style(cairo.HINT_STYLE_NONE)
        options.set_antialias(cairo.ANTIALIAS_GRAY)
        self.ctx.set_font_options(options)

    @property
    def cx(self):
        return self.width / 2.0

    @property
    def cy(self):
        return self.height / 2.0

    def image(self):
        """The drawing as a straight-alpha RGBA Pillow image."""
        self.surface.flush()
        return Image.frombuffer("RGBA", (self.surface.get_width(), self.surface.get_height()),
                                bytes(self.surface.get_data()), "raw", "BGRa",
                                self.surface.get_stride(), 1).copy()

    def paste(self, image, x=0, y=0):
        """Draw a Pillow RGBA image of this canvas's density onto it, its top left at the point
        (x, y)."""
        surface = surface_from_image(image)
        self.ctx.save()
        if self.density != 1:
            self.ctx.scale(1.0 / self.density, 1.0 / self.density)
            x, y = x * self.density, y * self.density
        self.ctx.set_source_surface(surface, x, y)
        self.ctx.paint()
        self.ctx.restore()


def surface_from_image(image):
    image = image.convert("RGBA")
    data = bytearray(image.tobytes("raw", "BGRa"))
    return cairo.ImageSurface.create_for_data(data, cairo.FORMAT_ARGB32, image.width,
                                              image.height, image.width * 4)


# ---- Paths ------------------------------------------------------------------------------------

def polygon(ctx, points):
    ctx.new_path()
    ctx.move_to(*points[0])
    for p in points[1:]:
        ctx.line_to(*p)
    ctx.close_path()


def smooth(ctx, points, tension=0.5, closed=True):
    """A Catmull-Rom curve through the points, as Bezier segments."""
    ctx.new_path()
    n = len(points)
    pts = list(points)
    ctx.move_to(*pts[0])
    last = n if closed else n - 1
    for i in range(last):
        p0 = pts[(i - 1) % n] if closed or i > 0 else pts[i]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if closed or i + 2 < n else pts[(i + 1) % n]
        k = tension / 3.0 * 2.0
        c1 = (p1[0] + (p2[0] - p0[0]) * k / 2, p1[1] + (p2[1] - p0[1]) * k / 2)
        c2 = (p2[0] - (p3[0] - p1[0]) * k / 2, p2[1] - (p3[1] - p1[1]) * k / 2)
        ctx.curve_to(*c1, *c2, *p2)
    if closed:
        ctx.close_path()


# Enemy fire must stand off every scenery, warm sand and clouds as well as dark sea and space:
# a near-black rim with a soft shadow outside it reads on light and warm grounds, the saturated
# body and its white-hot core on dark ones. No warm glow outside the rim: on a warm ground it
# only blurs the edge.
SHOT_SHADOW = 0.7


def hot_orb(ctx, cx, cy, r, fill, rim, rim_width=2.6, core=0.72):
    """A round enemy shot of radius r: shadow, dark rim, body and white-hot core; the canvas
    needs 4 px round it for the shadow."""
    dark = darker(rim, 0.55)
    glow(ctx, cx, cy, r + 4, with_alpha(dark, SHOT_SHADOW), inner=r / (r + 4.0))
    ellipse(ctx, cx, cy, r, r)
    ctx.set_source_rgba(*dark)
    ctx.fill()
    ellipse(ctx, cx, cy, r - rim_width, r - rim_width)
    ctx.set_source_rgba(*fill)
    ctx.fill()
    glow(ctx, cx, cy, r * core, (1, 1, 1, 1), inner=0.55)


def hot_bolt(ctx, body, cx, top, bottom, w, fill, rim, rim_width):
    """An enemy shot's body in its colour, ringed by its dark rim and shadow, with a white-hot
    core down the middle from `bottom` to `top`."""
    dark = darker(rim, 0.55)
    smooth(ctx, body, tension=0.35)
    ctx.set_source_rgba(*with_alpha(dark, SHOT_SHADOW * 0.6))
    ctx.set_line_width(rim_width + 4)
    ctx.stroke_preserve()
    ctx.set_source_rgba(*fill)
    ctx.fill_preserve()
    ctx.set_source_rgba(*dark)
    ctx.set_line_width(rim_width)
    ctx.stroke()
    smooth(ctx, [(cx, bottom - 3), (cx + w * 0.18, bottom - w * 0.7), (cx, top + 4),
                 (cx - w * 0.18, bottom - w * 0.7)], tension=0.35)
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.fill()


def mirrored(half, cx):
    """Right-hand outline points (top to bottom) completed by their mirror image about x = cx."""
    left = [(2 * cx - x, y) for (x, y) in reversed(half)]
    return list(half) + left


def rounded_rect(ctx, x, y, w, h, r):
    r = max(0.0, min(r, w / 2.0, h / 2.0))
    ctx.new_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def ellipse(ctx, cx, cy, rx, ry):
    ctx.new_path()
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(max(rx, 0.01), max(ry, 0.01))
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    ctx.close_path()


def star_points(cx, cy, r_out, r_in, n=5, turn=-math.pi / 2):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = turn + i * math.pi / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


# ---- The house shading ------------------------------------------------------------------------

def shade(ctx, path, base, outline=None, hi=None, lo=None, band=None, line=1.6):
    """Fill a surface in the house style. `path(ctx)` builds the path; the highlight band lies
    along its top-left edge and the shadow band along its bottom-right edge."""
    base = base if len(base) == 4 else (*base, 1.0)
    hi = hi or lighter(base, 0.38)
    lo = lo or darker(base, 0.32)
    outline = outline or darker(base, 0.62)
    ctx.save()
    path(ctx)
    x0, y0, x1, y1 = ctx.path_extents()
    size = max(1.0, min(x1 - x0, y1 - y0))
    band = band if band is not None else max(1.2, min(6.0, size * 0.12))
    ctx.clip()
    ctx.set_source_rgba(*hi)
    ctx.paint()
    # Everything but the top-left band takes the base tone.
    ctx.save()
    ctx.translate(band, band)
    path(ctx)
    ctx.restore()
    ctx.set_source_rgba(*base)
    ctx.fill()
    # The bottom-right band: outside the surface pushed up and left.
    ctx.new_path()
    ctx.rectangle(x0 - 50, y0 - 50, x1 - x0 + 100, y1 - y0 + 100)
    ctx.save()
    ctx.translate(-band * 0.9, -band * 0.9)
    path_sub(ctx, path)
    ctx.restore()
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    ctx.set_source_rgba(*lo)
    ctx.fill()
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    ctx.restore()
    if line > 0:
        ctx.save()
        path(ctx)
        ctx.set_source_rgba(*outline)
        ctx.set_line_width(line)
        ctx.stroke()
        ctx.restore()


def path_sub(ctx, path):
    """Append a path to the current one (the path builders start with new_path)."""
    saved = ctx.copy_path()
    path(ctx)
    added = ctx.copy_path()
    ctx.new_path()
    ctx.append_path(saved)
    ctx.append_path(added)


def glow(ctx, cx, cy, radius, color, inner=0.0, power=1.0):
    """A soft radial glow; `inner` is the fraction of the radius kept at full strength."""
    g = cairo.RadialGradient(cx, cy, 0, cx, cy, radius)
    steps = 8
    for i in range(steps + 1):
        t = i / steps
        a = 1.0 if t <= inner else (1 - (t - inner) / max(1e-6, 1 - inner)) ** (2 * power)
        g.add_color_stop_rgba(t, color[0], color[1], color[2], color[3] * a)
    ctx.save()
    ctx.set_source(g)
    ctx.arc(cx, cy, radius, 0, 2 * math.pi)
    ctx.fill()
    ctx.restore()


def glow_ellipse(ctx, cx, cy, rx, ry, color, inner=0.0):
    """A glow squeezed to an ellipse, for wide shapes on short canvases."""
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(1.0, ry / float(rx))
    glow(ctx, 0, 0, rx, color, inner)
    ctx.restore()


def linear(ctx, x0, y0, x1, y1, stops):
    g = cairo.LinearGradient(x0, y0, x1, y1)
    for t, c in stops:
        g.add_color_stop_rgba(t, *c)
    return g


def glass(ctx, path, tint, line=1.2):
    """A canopy: tinted glass with a bright streak towards the light."""
    ctx.save()
    path(ctx)
    x0, y0, x1, y1 = ctx.path_extents()
    ctx.set_source(linear(ctx, x0, y0, x1, y1,
                          [(0, lighter(tint, 0.55)), (0.45, tint), (1, darker(tint, 0.45))]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*darker(tint, 0.6))
    ctx.set_line_width(line)
    ctx.stroke()
    path(ctx)
    ctx.clip()
    w, h = x1 - x0, y1 - y0
    ctx.set_source_rgba(1, 1, 1, 0.55)
    ellipse(ctx, x0 + w * 0.36, y0 + h * 0.3, w * 0.16, h * 0.22)
    ctx.fill()
    ctx.restore()


def rivets(ctx, points, color, r=1.1):
    ctx.save()
    ctx.set_source_rgba(*color)
    for (x, y) in points:
        ctx.arc(x, y, r, 0, 2 * math.pi)
        ctx.fill()
    ctx.restore()


def line(ctx, points, color, width=1.2):
    ctx.save()
    ctx.new_path()
    ctx.move_to(*points[0])
    for p in points[1:]:
        ctx.line_to(*p)
    ctx.set_source_rgba(*color)
    ctx.set_line_width(width)
    ctx.stroke()
    ctx.restore()


# ---- Text -------------------------------------------------------------------------------------

def text_extents(ctx, text, size, bold=True, family=FONT):
    ctx.select_font_face(family, cairo.FONT_SLANT_NORMAL,
                         cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)
    return ctx.text_extents(text)


def text(ctx, s, x, y, size, fill, outline=None, stroke=3.0, bold=True, align="center",
         family=FONT, shadow=None, gradient=None, italic=False, condense=1.0):
    """Draw a line of text whose visual box is centred on (x, y) (or starts / ends there).
    `condense` narrows the glyphs (not the outline) to that share of their width."""
    ctx.save()
    ctx.select_font_face(family, cairo.FONT_SLANT_ITALIC if italic else cairo.FONT_SLANT_NORMAL,
                         cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_matrix(cairo.Matrix(size * condense, 0, 0, size))
    e = ctx.text_extents(s)
    if align == "center":
        ox = x - e.x_bearing - e.width / 2
    elif align == "left":
        ox = x - e.x_bearing
    else:
        ox = x - e.x_bearing - e.width
    oy = y - e.y_bearing - e.height / 2

    def path(c):
        c.new_path()
        c.move_to(ox, oy)
        c.text_path(s)

    if shadow is not None:
        ctx.save()
        ctx.translate(stroke * 0.45 + 1, stroke * 0.45 + 1.5)
        path(ctx)
        ctx.set_source_rgba(*shadow)
        ctx.set_line_width(stroke * 2)
        ctx.stroke_preserve()
        ctx.fill()
        ctx.restore()
    if outline is not None:
        path(ctx)
        ctx.set_source_rgba(*outline)
        ctx.set_line_width(stroke * 2)
        ctx.stroke()
    path(ctx)
    if gradient is not None:
        top, bottom = gradient
        ctx.set_source(linear(ctx, 0, y - e.height / 2, 0, y + e.height / 2,
                              [(0, top), (0.55, mix(top, bottom, 0.5)), (1, bottom)]))
    else:
        ctx.set_source_rgba(*fill)
    ctx.fill()
    ctx.restore()
    return e


def fit_size(ctx, s, max_width, size, bold=True, family=FONT):
    """The largest font size up to `size` at which the text fits `max_width`."""
    while size > 6 and text_extents(ctx, s, size, bold, family).width > max_width:
        size -= 1
    return size


# ---- Noise for sceneries ----------------------------------------------------------------------

def value_noise(width, height, cell, seed, wrap_y=True, scale=1):
    """Smooth random field in 0..255 as an 'L' image, periodic in y (and x) when asked.
    Made from a coarse random grid, tiled so that the bicubic upscale wraps around. The sizes
    are points; the image has `scale` pixels a point, the same field at any scale."""
    rnd = random.Random(seed)
    gw = max(2, int(round(width / cell)))
    gh = max(2, int(round(height / cell)))
    grid = Image.frombytes("L", (gw, gh), bytes(rnd.randrange(256) for _ in range(gw * gh)))
    tiled = Image.new("L", (gw * 3, gh * 3))
    for i in range(3):
        for j in range(3):
            tiled.paste(grid, (i * gw, j * gh))
    width, height = width * scale, height * scale
    big = tiled.resize((width * 3, height * 3), Image.BICUBIC)
    return big.crop((width, height, width * 2, height * 2))


def fractal_noise(width, height, cell, seed, octaves=4, falloff=0.5, scale=1):
    """Sum of value-noise octaves, normalised to 0..255, periodic in both directions."""
    total = None
    weight = 1.0
    weights = 0.0
    for o in range(octaves):
        c = max(2, cell / (2 ** o))
        layer = value_noise(width, height, c, seed * 131 + o, scale=scale)
        if total is None:
            total = Image.eval(layer, lambda v: v)
            weights = 1.0
        else:
            total = Image.blend(total, layer, weight / (weights + weight))
            weights += weight
        weight *= falloff
    return stretch(total)


def stretch(gray):
    lo, hi = gray.getextrema()
    span = max(1, hi - lo)
    return gray.point(lambda v: int((v - lo) * 255 / span))


def threshold(gray, level, soft=12):
    """Soft step: 0 below level - soft, 255 above level + soft."""
    def f(v):
        if v <= level - soft:
            return 0
        if v >= level + soft:
            return 255
        return int((v - (level - soft)) * 255 / (2 * soft))
    return gray.point(f)


def colorize(gray, stops):
    """Map a grey image through colour stops [(0..255, '#hex'), ...] to RGB."""
    stops = sorted(stops)
    table = {0: [], 1: [], 2: []}
    for v in range(256):
        for i in range(len(stops) - 1):
            if stops[i][0] <= v <= stops[i + 1][0]:
                a, b = stops[i], stops[i + 1]
                t = 0 if b[0] == a[0] else (v - a[0]) / (b[0] - a[0])
                break
        else:
            a = b = stops[0] if v < stops[0][0] else stops[-1]
            t = 0
        ca, cb = rgb(a[1]), rgb(b[1])
        for k in range(3):
            table[k].append(int(255 * (ca[k] + (cb[k] - ca[k]) * t)))
    return Image.merge("RGB", [gray.point(table[k]) for k in range(3)])

