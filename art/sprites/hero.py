"""The hero fighter, its exhaust and muzzle flash, the wing planes, every hero-side shot and the
lightning skill's rocket pods. All point nose up."""

import math

from draw import (Canvas, darker, ellipse, glass, glow, line, mirrored, polygon, rgb, shade,
                  smooth, with_alpha)

SILVER = rgb("#c8d2dc")
STEEL = rgb("#8e9bab")
BLUE = rgb("#2b6de0")
DEEP_BLUE = rgb("#173f96")
CANOPY = rgb("#37c6f0")
CYAN = rgb("#4fe3ff")
WHITE = rgb("#ffffff")
NAVY_INK = rgb("#16213c")


def _poly(points):
    return lambda c: polygon(c, points)


def _smooth(points):
    return lambda c: smooth(c, points)


def hero_plane(scale=1):
    """Nose up, 100 wide: a cranked-arrow wing, canards, twin fins, wing-tip missiles. Larger
    scales are for the menus' pictures."""
    cv = Canvas(100 * scale, 80 * scale)
    c = cv.ctx
    c.scale(scale, scale)
    cx = 50
    ink = NAVY_INK
    for s in (1, -1):
        # Wing-tip missiles on their rails.
        x = cx + s * 46
        shade(c, _poly([(x - 1.6, 42), (x + 1.6, 42), (x + 1.6, 62), (x - 1.6, 62)]), WHITE,
              outline=ink, band=0.8, line=0.9)
        shade(c, _poly([(x - 1.6, 42), (x, 38), (x + 1.6, 42)]), rgb("#e8403a"), outline=ink,
              band=0.5, line=0.8)
    wing = mirrored([(cx + 6, 22), (cx + 14, 36), (cx + 45, 55), (cx + 46, 63), (cx + 30, 64),
                     (cx + 9, 62)], cx)
    shade(c, _poly(wing), SILVER, outline=ink, band=2.6, line=1.4)
    for s in (1, -1):
        panel = [(cx + s * 16, 40), (cx + s * 43, 56.5), (cx + s * 43.5, 61), (cx + s * 31, 61.5),
                 (cx + s * 15, 50)]
        shade(c, _poly(panel), BLUE, outline=DEEP_BLUE, band=1.6, line=0.9)
        line(c, [(cx + s * 20, 52), (cx + s * 40, 61)], with_alpha(WHITE, 0.8), 1.2)
        canard = [(cx + s * 6, 26), (cx + s * 15, 31), (cx + s * 15.5, 34), (cx + s * 6, 33.5)]
        shade(c, _poly(canard), SILVER, outline=ink, band=1.0, line=1.0)
        glow(c, cx + s * 43, 62, 3.5, with_alpha(CYAN, 0.95), inner=0.3)
    tail = mirrored([(cx + 6, 64), (cx + 21, 72), (cx + 21, 77), (cx + 6, 76)], cx)
    shade(c, _poly(tail), STEEL, outline=ink, band=1.6, line=1.2)
    body = mirrored([(cx, 1), (cx + 3.5, 10), (cx + 6, 22), (cx + 8, 34), (cx + 9, 50),
                     (cx + 8, 66), (cx + 5.5, 76), (cx + 2.5, 79)], cx)
    shade(c, _smooth(body), SILVER, outline=ink, band=2.4, line=1.4)
    for s in (1, -1):
        intake = [(cx + s * 6.5, 29), (cx + s * 10.5, 32), (cx + s * 10.5, 43), (cx + s * 7.5, 41)]
        shade(c, _poly(intake), darker(STEEL, 0.45), outline=ink, band=0.8, line=0.9)
        fin = [(cx + s * 8, 56), (cx + s * 13, 69), (cx + s * 12.5, 78), (cx + s * 8.5, 74)]
        shade(c, _poly(fin), BLUE, outline=DEEP_BLUE, band=1.0, line=1.0)
    spine = mirrored([(cx, 32), (cx + 2.6, 38), (cx + 2.6, 68), (cx, 72)], cx)
    shade(c, _poly(spine), BLUE, outline=DEEP_BLUE, band=0.8, line=0.7)
    shade(c, _smooth(mirrored([(cx, 1), (cx + 2.8, 7), (cx + 3.6, 11)], cx)), DEEP_BLUE,
          outline=ink, band=0.8, line=0.8)
    glass(c, lambda k: ellipse(k, cx, 21, 4.2, 9), CANOPY, line=1.0)
    line(c, [(cx - 4, 24), (cx + 4, 24)], with_alpha(ink, 0.7), 0.8)
    for s in (1, -1):
        line(c, [(cx + s * 5.5, 44), (cx + s * 5.5, 64)], with_alpha(darker(SILVER, 0.4), 0.8),
             0.7)
    shade(c, lambda k: ellipse(k, cx + 1, 76.5, 4.6, 3.2), darker(STEEL, 0.4), outline=ink,
          band=1.0, line=1.0)
    return cv


def exhaust(frame):
    """Centred on the nozzle: the flame hangs below the centre of the image."""
    cv = Canvas(24, 52)
    c = cv.ctx
    length = [22, 26, 20, 25][frame]
    width = [6.0, 6.8, 5.6, 6.4][frame]
    glow(c, 12, 30, 11, with_alpha(rgb("#3a8bff"), 0.55))
    outer = [(12 - width, 25), (12, 26 + length), (12 + width, 25), (12, 22)]
    c.save()
    smooth(c, outer, tension=0.35)
    c.set_source_rgba(*with_alpha(rgb("#5fb8ff"), 0.85))
    c.fill()
    inner = [(12 - width * 0.5, 25), (12, 25 + length * 0.6), (12 + width * 0.5, 25), (12, 23)]
    smooth(c, inner, tension=0.35)
    c.set_source_rgba(*WHITE)
    c.fill()
    c.restore()
    return cv


def muzzle_flash(frame):
    """The image centre sits 10 points above the hero's centre: the flare is at its top."""
    cv = Canvas(70, 100)
    c = cv.ctx
    size = [1.0, 0.8, 1.1, 0.9][frame]
    glow(c, 35, 16, 22 * size, with_alpha(CYAN, 0.55))
    for ang, ln in ((0, 18), (-28, 11), (28, 11)):
        a = math.radians(ang)
        tip = (35 + math.sin(a) * ln * size * 1.3, 14 - math.cos(a) * ln * size * 1.3)
        left = (35 - math.cos(a) * 3.5, 16 - math.sin(a) * 3.5)
        right = (35 + math.cos(a) * 3.5, 16 + math.sin(a) * 3.5)
        polygon(c, [left, tip, right, (35, 20)])
        c.set_source_rgba(*with_alpha(rgb("#bff6ff"), 0.95))
        c.fill()
    glow(c, 35, 16, 7 * size, WHITE, inner=0.4)
    return cv


def shield_ring():
    cv = Canvas(150, 150)
    c = cv.ctx
    glow(c, 75, 75, 74, with_alpha(rgb("#3ad0ff"), 0.18), inner=0.75, power=0.6)
    c.save()
    c.set_source_rgba(*with_alpha(rgb("#7fe8ff"), 0.85))
    c.set_line_width(3)
    c.arc(75, 75, 68, 0, 2 * math.pi)
    c.stroke()
    # Bright arcs make the turning visible.
    c.set_line_width(5)
    for start in (0.2, 2.3, 4.4):
        c.set_source_rgba(1, 1, 1, 0.9)
        c.arc(75, 75, 68, start, start + 0.9)
        c.stroke()
    c.set_line_width(1.5)
    c.set_source_rgba(*with_alpha(rgb("#bff6ff"), 0.6))
    for i in range(12):
        a = i * math.pi / 6
        c.move_to(75 + math.cos(a) * 58, 75 + math.sin(a) * 58)
        c.line_to(75 + math.cos(a + 0.26) * 62, 75 + math.sin(a + 0.26) * 62)
        c.stroke()
    c.restore()
    return cv


def wing_plane(kind, scale=1):
    cv = Canvas(46 * scale, 42 * scale)
    c = cv.ctx
    c.scale(scale, scale)
    cx = 23
    accent = [BLUE, rgb("#2aa7c9"), rgb("#5a62e8")][kind]
    if kind == 0:
        wing = mirrored([(cx + 3, 14), (cx + 20, 26), (cx + 20, 31), (cx + 4, 29)], cx)
    elif kind == 1:
        wing = mirrored([(cx + 3, 12), (cx + 21, 20), (cx + 22, 27), (cx + 4, 30)], cx)
    else:
        wing = mirrored([(cx + 3, 10), (cx + 14, 16), (cx + 21, 28), (cx + 20, 33),
                         (cx + 4, 31)], cx)
    shade(c, _poly(wing), SILVER, band=1.6, line=1.2)
    for s in (1, -1):
        tip = [(cx + s * 10, 20), (cx + s * 19, 26), (cx + s * 19, 30), (cx + s * 10, 25)]
        shade(c, _poly(tip), accent, band=0.8, line=0.8)
    tail = mirrored([(cx + 3, 33), (cx + 10, 38), (cx + 10, 40), (cx + 3, 39)], cx)
    shade(c, _poly(tail), STEEL, band=1.0, line=1.0)
    body = mirrored([(cx, 2), (cx + 3, 10), (cx + 4.5, 26), (cx + 3, 40)], cx)
    shade(c, _smooth(body), SILVER, band=1.4, line=1.2)
    shade(c, _poly(mirrored([(cx, 24), (cx + 2, 28), (cx + 2, 37), (cx, 39)], cx)), accent,
          band=0.6, line=0.6)
    glass(c, lambda k: ellipse(k, cx, 13, 2.6, 5), CANOPY, line=0.9)
    if kind == 2:
        for s in (1, -1):
            shade(c, lambda k, s=s: ellipse(k, cx + s * 12, 22, 2.2, 6), STEEL, band=0.8,
                  line=0.8)
    return cv


def _bolt(cv, core, mid, rim, length, width, cx=None):
    c = cv.ctx
    cx = cv.cx if cx is None else cx
    top = (cv.height - length) / 2
    glow(c, cx, cv.cy, max(length, width) * 0.62, with_alpha(mid, 0.35))
    body = [(cx, top), (cx + width / 2, top + length * 0.3), (cx + width / 2 * 0.7, top + length),
            (cx - width / 2 * 0.7, top + length), (cx - width / 2, top + length * 0.3)]
    smooth(c, body, tension=0.4)
    c.set_source_rgba(*mid)
    c.fill_preserve()
    c.set_source_rgba(*rim)
    c.set_line_width(1.2)
    c.stroke()
    inner = [(cx, top + 2), (cx + width * 0.22, top + length * 0.35), (cx, top + length - 3),
             (cx - width * 0.22, top + length * 0.35)]
    smooth(c, inner, tension=0.4)
    c.set_source_rgba(*core)
    c.fill()


def hero_shot(kind, variant):
    big = variant == 1
    if kind == 0:
        cv = Canvas(16 if big else 12, 38 if big else 32)
        _bolt(cv, WHITE, rgb("#45dcff"), rgb("#0a6f9e"), 32 if big else 26, 10 if big else 7)
    elif kind == 1:
        cv = Canvas(24 if big else 18, 32 if big else 26)
        c = cv.ctx
        r = 8.5 if big else 6.5
        glow(c, cv.cx, cv.cy, r * 1.9, with_alpha(rgb("#3e7bff"), 0.5))
        ellipse(c, cv.cx, cv.cy, r, r * 1.35)
        c.set_source_rgba(*rgb("#4f8dff"))
        c.fill_preserve()
        c.set_source_rgba(*rgb("#10308a"))
        c.set_line_width(1.2)
        c.stroke()
        ellipse(c, cv.cx - 1, cv.cy - 2, r * 0.5, r * 0.75)
        c.set_source_rgba(*WHITE)
        c.fill()
    elif kind == 2:
        cv = Canvas(30 if big else 24, 28 if big else 24)
        c = cv.ctx
        w = cv.width - 6
        glow(c, cv.cx, cv.cy, w * 0.6, with_alpha(rgb("#31f0c8"), 0.35))
        cx, top = cv.cx, 4
        arrow = [(cx, top), (cx + w / 2, top + w * 0.55), (cx + w * 0.18, top + w * 0.42),
                 (cx, cv.height - 4), (cx - w * 0.18, top + w * 0.42),
                 (cx - w / 2, top + w * 0.55)]
        shade(c, _poly(arrow), rgb("#33e6c0"), outline=rgb("#066a5a"), band=2.0, line=1.2)
        polygon(c, [(cx, top + 3), (cx + 3, top + w * 0.4), (cx, cv.height - 8),
                    (cx - 3, top + w * 0.4)])
        c.set_source_rgba(*WHITE)
        c.fill()
    else:
        cv = Canvas(18 if big else 14, 48 if big else 42)
        _bolt(cv, WHITE, rgb("#a9c4ff"), rgb("#3346b8"), 42 if big else 36, 10 if big else 8)
        line(cv.ctx, [(cv.cx, 6), (cv.cx, cv.height - 6)], with_alpha(rgb("#e8f2ff"), 0.9), 1.6)
    return cv


def wing_shot(kind, variant):
    cv = Canvas(12 if variant else 10, 24 if variant else 20)
    mid = [rgb("#7fd7ff"), rgb("#5fffe0"), rgb("#9fb2ff")][kind]
    rim = [rgb("#1b6fa8"), rgb("#0b7a66"), rgb("#3140a6")][kind]
    _bolt(cv, WHITE, mid, rim, cv.height - 4, cv.width - 4)
    return cv


def rocket_pod():
    cv = Canvas(44, 92)
    c = cv.ctx
    cx = 22
    # A carrier drone with a rocket rack on each side.
    for s in (1, -1):
        rack = [(cx + s * 8, 30), (cx + s * 19, 36), (cx + s * 19, 70), (cx + s * 8, 74)]
        shade(c, _poly(rack), STEEL, band=1.4)
        for k in range(3):
            y = 40 + k * 10
            shade(c, lambda q, y=y, s=s: ellipse(q, cx + s * 14, y, 3, 3.6), rgb("#e0573a"),
                  band=0.8, line=0.8)
    body = mirrored([(cx, 4), (cx + 5, 14), (cx + 8, 34), (cx + 8, 78), (cx + 5, 88)], cx)
    shade(c, _smooth(body), SILVER, band=2.0)
    shade(c, _poly(mirrored([(cx, 4), (cx + 4, 12), (cx + 5, 16)], cx)), BLUE, band=0.8,
          line=0.8)
    fins = mirrored([(cx + 6, 74), (cx + 14, 84), (cx + 14, 90), (cx + 6, 86)], cx)
    shade(c, _poly(fins), BLUE, band=1.0, line=1.0)
    glass(c, lambda q: ellipse(q, cx, 26, 3.2, 6), CANOPY)
    return cv


def rocket(frame):
    cv = Canvas(16, 46)
    c = cv.ctx
    cx = 8
    flame = [14, 18, 12][frame]
    glow(c, cx, 34 + flame * 0.4, 7, with_alpha(rgb("#6fc0ff"), 0.6))
    smooth(c, [(cx - 3, 30), (cx, 30 + flame), (cx + 3, 30)], tension=0.3)
    c.set_source_rgba(*with_alpha(rgb("#bfe8ff"), 0.95))
    c.fill()
    fins = mirrored([(cx + 2, 22), (cx + 6, 28), (cx + 6, 32), (cx + 2, 30)], cx)
    shade(c, _poly(fins), BLUE, band=0.6, line=0.8)
    body = mirrored([(cx, 2), (cx + 2.6, 8), (cx + 2.6, 30)], cx)
    shade(c, _smooth(body), SILVER, band=1.0, line=1.0)
    shade(c, _poly(mirrored([(cx, 2), (cx + 2, 6), (cx + 2.4, 8)], cx)), rgb("#e84b3a"),
          band=0.5, line=0.6)
    return cv


def frames():
    out = {"hplane.png": hero_plane, "protect.png": shield_ring,
           "hero_rocket.png": rocket_pod}
    for i in range(4):
        out["tail_%d.png" % i] = lambda i=i: exhaust(i)
        out["hfire_%d.png" % i] = lambda i=i: muzzle_flash(i)
    for k in range(3):
        out["wing_%d.png" % k] = lambda k=k: wing_plane(k)
        for v in range(2):
            out["wing_%d_%d.png" % (k, v)] = lambda k=k, v=v: wing_shot(k, v)
        out["rocket_l_%d.png" % k] = lambda k=k: rocket(k)
    for t in range(4):
        for v in range(2):
            out["%d_bullet_%d.png" % (t, v)] = lambda t=t, v=v: hero_shot(t, v)
    return out
