"""Pick-ups and their names, the gift plane, the enemies' shots, the rocket-wave missiles and
their warning sign."""

import math

from draw import (Canvas, darker, ellipse, glow, hot_bolt, hot_orb, lighter, mirrored, polygon,
                  rgb, shade, smooth, star_points, text, with_alpha)

WHITE = rgb("#ffffff")
GOLD = rgb("#ffc52e")
INK = rgb("#1a1420")


def _poly(points):
    return lambda c: polygon(c, points)


def spinning_star(frame):
    cv = Canvas(38, 38)
    c = cv.ctx
    squash = abs(math.cos(frame * math.pi / 6))
    glow(c, 19, 19, 18, with_alpha(GOLD, 0.45))
    c.save()
    c.translate(19, 19)
    c.scale(max(0.18, squash), 1)
    shade(c, lambda k: polygon(k, star_points(0, 0, 14, 6.2)), GOLD,
          outline=rgb("#8a5200"), band=2.2, line=1.4)
    c.restore()
    return cv


def gem(color, frame):
    cv = Canvas(38, 38)
    c = cv.ctx
    squash = 0.35 + 0.65 * abs(math.cos(frame * math.pi / 6))
    glow(c, 19, 19, 18, with_alpha(color, 0.5))
    w = 12 * squash
    shade(c, _poly([(19, 4), (19 + w, 14), (19, 34), (19 - w, 14)]), color,
          outline=darker(color, 0.6), band=2.0, line=1.3)
    polygon(c, [(19, 4), (19 + w * 0.5, 14), (19, 20), (19 - w * 0.5, 14)])
    c.set_source_rgba(*with_alpha(lighter(color, 0.6), 0.9))
    c.fill()
    return cv


def _badge(cv, color):
    c = cv.ctx
    cx, cy = cv.cx, cv.cy
    glow(c, cx, cy, 24, with_alpha(color, 0.55))
    hexagon = [(cx + 19 * math.cos(a), cy + 19 * math.sin(a))
               for a in [math.pi / 6 + i * math.pi / 3 for i in range(6)]]
    shade(c, _poly(hexagon), color, outline=darker(color, 0.65), band=3.0, line=1.6)
    inner = [(cx + 14 * math.cos(a), cy + 14 * math.sin(a))
             for a in [math.pi / 6 + i * math.pi / 3 for i in range(6)]]
    polygon(c, inner)
    c.set_source_rgba(*with_alpha(darker(color, 0.45), 0.85))
    c.fill()


def letter_badge(letter, color):
    cv = Canvas(48, 48)
    _badge(cv, color)
    text(cv.ctx, letter, 24, 24.5, 20, WHITE, outline=darker(color, 0.7), stroke=1.6)
    return cv


def arrows_badge(count):
    cv = Canvas(48, 48)
    color = rgb("#3cc45a")
    _badge(cv, color)
    c = cv.ctx
    xs = [20, 28] if count == 2 else [15, 21, 27, 33]
    for x in xs:
        pts = [(x, 14), (x + 4, 20), (x + 1.5, 20), (x + 1.5, 33), (x - 1.5, 33), (x - 1.5, 20),
               (x - 4, 20)]
        polygon(c, pts)
        c.set_source_rgba(*WHITE)
        c.fill_preserve()
        c.set_source_rgba(*darker(color, 0.7))
        c.set_line_width(0.8)
        c.stroke()
    return cv


def magnet_badge():
    cv = Canvas(48, 48)
    color = rgb("#e0482e")
    _badge(cv, rgb("#7b55d8"))
    c = cv.ctx
    c.save()
    c.set_line_cap(0)
    c.set_line_width(7)
    c.set_source_rgba(*color)
    c.arc(24, 22, 8, 0, math.pi)
    c.stroke()
    c.move_to(16, 22)
    c.line_to(16, 15)
    c.move_to(32, 22)
    c.line_to(32, 15)
    c.stroke()
    c.set_source_rgba(*rgb("#e8eef4"))
    for x in (16, 32):
        c.rectangle(x - 3.5, 12, 7, 4)
        c.fill()
    c.restore()
    return cv


def shield_badge():
    cv = Canvas(48, 48)
    _badge(cv, rgb("#2d86e0"))
    shape = [(24, 12), (33, 15), (32, 26), (24, 35), (16, 26), (15, 15)]
    shade(cv.ctx, lambda k: smooth(k, shape, tension=0.25), rgb("#9fe4ff"),
          outline=rgb("#0b3c78"), band=2.0, line=1.3)
    return cv


def wing_badge():
    """Wing burst: a small plane under three diverging shots."""
    cv = Canvas(48, 48)
    _badge(cv, rgb("#1fb0a8"))
    c = cv.ctx
    ink = rgb("#0b4a46")
    for ang in (-28, 0, 28):
        a = math.radians(ang)
        x0, y0 = 24 + math.sin(a) * 4, 22 - math.cos(a) * 2
        x1, y1 = 24 + math.sin(a) * 12, 22 - math.cos(a) * 11
        c.move_to(x0, y0)
        c.line_to(x1, y1)
        c.set_source_rgba(*WHITE)
        c.set_line_width(2.6)
        c.stroke()
    plane = mirrored([(24, 20), (26, 25), (33, 30), (33, 32), (26, 31), (25.5, 34), (28, 36),
                      (28, 37.5), (24, 37)], 24)
    shade(c, _poly(plane), rgb("#eef4f8"), outline=ink, band=1.0, line=1.0)
    return cv


def halo():
    cv = Canvas(78, 78)
    c = cv.ctx
    glow(c, 39, 39, 38, with_alpha(rgb("#fff2a8"), 0.35), inner=0.55, power=0.8)
    c.set_line_width(2)
    c.set_source_rgba(1, 0.95, 0.7, 0.8)
    for i in range(4):
        a = i * math.pi / 2
        c.arc(39, 39, 32, a, a + 0.9)
        c.stroke()
    for i in range(4):
        a = i * math.pi / 2 + 1.2
        polygon(c, star_points(39 + math.cos(a) * 33, 39 + math.sin(a) * 33, 5, 1.4, n=4))
        c.set_source_rgba(1, 1, 1, 0.95)
        c.fill()
    return cv


def prop_name(label, color):
    cv = Canvas(230, 52)
    text(cv.ctx, label, 115, 26, 30, WHITE, outline=darker(color, 0.55), stroke=3.2,
         gradient=(lighter(color, 0.7), color), shadow=(0, 0, 0, 0.45))
    return cv


def gift_plane():
    """A harmless bonus courier: bright, rounded, gift-wrapped. Nose down."""
    cv = Canvas(62, 56)
    c = cv.ctx
    cx = 31
    wing = mirrored([(cx + 6, 18), (cx + 28, 22), (cx + 28, 30), (cx + 6, 34)], cx)
    shade(c, _poly(wing), rgb("#fff4d8"), outline=rgb("#8a6a2a"), band=2.0, line=1.4)
    tail = mirrored([(cx + 4, 6), (cx + 14, 4), (cx + 14, 9), (cx + 4, 12)], cx)
    shade(c, _poly(tail), rgb("#f0d890"), outline=rgb("#8a6a2a"), band=1.2, line=1.2)
    body = mirrored([(cx, 2), (cx + 7, 8), (cx + 9, 30), (cx + 6, 46), (cx, 54)], cx)
    shade(c, lambda k: smooth(k, body), rgb("#ffe9a8"), outline=rgb("#8a6a2a"), band=2.0)
    # Ribbon across the body and a bow.
    c.set_source_rgba(*rgb("#e83a6a"))
    c.rectangle(cx - 9, 24, 18, 5)
    c.fill()
    c.rectangle(cx - 2.5, 8, 5, 40)
    c.fill()
    for s in (1, -1):
        ellipse(c, cx + s * 5, 26.5, 5, 3.2)
        c.set_source_rgba(*rgb("#ff6a94"))
        c.fill()
    for s in (1, -1):
        glow(c, cx + s * 27, 26, 5, with_alpha(GOLD, 0.9))
    return cv


ENEMY_SHOTS = [
    # (kind of shape, size, mid tone, rim)
    ("orb", 18, rgb("#ff3cc8"), rgb("#5a0a40")),
    ("orb", 18, rgb("#ff8a1a"), rgb("#5a2400")),
    ("orb", 20, rgb("#ff3030"), rgb("#5a0808")),
    ("bolt", (12, 24), rgb("#ffa020"), rgb("#5a2a00")),
    ("bolt", (12, 24), rgb("#ff40d0"), rgb("#520a48")),
    ("bolt", (10, 22), rgb("#ff3a2a"), rgb("#500800")),
    ("orb", 22, rgb("#ff4aa8"), rgb("#580a30")),
    # The most common aimed shot and the thinnest: deeper orange and a near-black rim, so that it
    # stands off the tan fields and the warm clouds.
    ("needle", (10, 24), rgb("#ff5a00"), rgb("#2a0a00")),
]


def warm_shot(shape, size, mid, rim):
    """Enemy fire: saturated warm body, white-hot core, dark rim. Points down at rotation 0."""
    if shape == "orb":
        cv = Canvas(size + 8, size + 8)
        hot_orb(cv.ctx, cv.cx, cv.cy, size / 2.0, mid, rim)
        return cv
    w, h = size
    cv = Canvas(w + 8, h + 8)
    c = cv.ctx
    cx, top, bottom = cv.cx, 4, 4 + h
    if shape == "bolt":
        body = [(cx, bottom), (cx + w / 2, bottom - w * 0.6), (cx + w * 0.3, top),
                (cx - w * 0.3, top), (cx - w / 2, bottom - w * 0.6)]
    else:
        body = [(cx, bottom), (cx + w / 2, bottom - h * 0.35), (cx, top),
                (cx - w / 2, bottom - h * 0.35)]
    hot_bolt(c, body, cx, top, bottom, w, mid, rim, 2.4)
    return cv


def rush_missile(model, frame):
    """The rocket wave's missile: long, nose down, flame trailing above."""
    cv = Canvas(48, 136)
    c = cv.ctx
    cx = 24
    body_col = rgb("#5b6068") if model == 0 else rgb("#6a5a46")
    band = rgb("#e8c020") if model == 0 else rgb("#d83a2a")
    flame = [30, 38, 26][frame]
    glow(c, cx, 26 - flame * 0.2, 18, with_alpha(rgb("#ff8a20"), 0.55))
    smooth(c, [(cx - 7, 42), (cx, 42 - flame - 6), (cx + 7, 42)], tension=0.35)
    c.set_source_rgba(*with_alpha(rgb("#ffb030"), 0.95))
    c.fill()
    smooth(c, [(cx - 3.5, 42), (cx, 40 - flame * 0.6), (cx + 3.5, 42)], tension=0.35)
    c.set_source_rgba(*rgb("#fff4c0"))
    c.fill()
    fins = mirrored([(cx + 6, 40), (cx + 16, 36), (cx + 16, 48), (cx + 6, 58)], cx)
    shade(c, _poly(fins), darker(body_col, 0.15), band=1.4, line=1.2)
    if model == 1:
        mid_fins = mirrored([(cx + 6, 80), (cx + 13, 86), (cx + 13, 94), (cx + 6, 96)], cx)
        shade(c, _poly(mid_fins), darker(body_col, 0.15), band=1.0, line=1.0)
    body = mirrored([(cx + 7, 42), (cx + 7, 104), (cx + 4, 122), (cx, 132)], cx)
    shade(c, _poly(body), body_col, band=2.4, line=1.4)
    for y in (62, 96):
        c.rectangle(cx - 7, y, 14, 5)
        c.set_source_rgba(*band)
        c.fill()
    tip = mirrored([(cx + 4.5, 114), (cx + 4, 122), (cx, 132)], cx)
    shade(c, _poly(tip), rgb("#d8342a"), band=1.0, line=1.0)
    return cv


def warning_sign():
    cv = Canvas(86, 78)
    c = cv.ctx
    glow(c, 43, 44, 42, with_alpha(rgb("#ff3a20"), 0.45))
    tri = [(43, 5), (81, 72), (5, 72)]
    shade(c, lambda k: smooth(k, tri, tension=0.08), rgb("#ffcc1a"), outline=rgb("#5a1a00"),
          band=3.0, line=2.2)
    inner = [(43, 16), (70, 65), (16, 65)]
    polygon(c, inner)
    c.set_source_rgba(*rgb("#e8321e"))
    c.fill()
    text(c, "!", 43, 47, 34, WHITE, outline=rgb("#5a1a00"), stroke=1.5)
    return cv


def frames():
    out = {
        "2s_bullet.png": lambda: arrows_badge(2), "4s_bullet.png": lambda: arrows_badge(4),
        "a_bullet.png": lambda: letter_badge("A", rgb("#20a8e0")),
        "b_bullet.png": lambda: letter_badge("B", rgb("#3458e8")),
        "f_bullet.png": lambda: letter_badge("F", rgb("#1eb894")),
        "h_bullet.png": lambda: letter_badge("H", rgb("#6a62f0")),
        "ct_icon.png": magnet_badge, "dun_icon.png": shield_badge, "lj_icon.png": wing_badge,
        "prop_item.png": halo, "gift_0.png": gift_plane, "warning.png": warning_sign,
        "propName_3.png": lambda: prop_name("SPREAD +1", rgb("#3cc45a")),
        "propName_4.png": lambda: prop_name("SPREAD +2", rgb("#3cc45a")),
        "propName_8.png": lambda: prop_name("MAGNET", rgb("#9a74f0")),
        "propName_9.png": lambda: prop_name("SHIELD", rgb("#3aa0f0")),
        "propName_10.png": lambda: prop_name("WING BURST", rgb("#22c8bc")),
    }
    for f in range(6):
        out["star_%d.png" % f] = lambda f=f: spinning_star(f)
        out["blue_%d.png" % f] = lambda f=f: gem(rgb("#2f8cff"), f)
        out["red_%d.png" % f] = lambda f=f: gem(rgb("#ff3348"), f)
    for k, spec in enumerate(ENEMY_SHOTS):
        out["ebullets_%d.png" % k] = lambda spec=spec: warm_shot(*spec)
    for f in range(3):
        out["rush_rocket_%d.png" % f] = lambda f=f: rush_missile(0, f)
        out["rush_rocket2_%d.png" % f] = lambda f=f: rush_missile(1, f)
    return out
