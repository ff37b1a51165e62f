"""Sparks, explosions and the bomb blast."""

import math
import random

from draw import Canvas, ellipse, glow, mix, polygon, rgb, smooth, star_points, with_alpha

WHITE = rgb("#ffffff")
FIRE = [rgb("#fff6c8"), rgb("#ffd23f"), rgb("#ff8a1e"), rgb("#e0401c"), rgb("#7a2412")]
SMOKE = rgb("#4a4440")


def spark(frame):
    """Where a hero shot strikes: a cool white-cyan burst that fades in five frames."""
    cv = Canvas(44, 44)
    c = cv.ctx
    t = frame / 4.0
    r = 8 + 14 * t
    alpha = 1.0 - t * 0.8
    glow(c, 22, 22, r + 6, with_alpha(rgb("#5fe0ff"), 0.6 * alpha))
    polygon(c, star_points(22, 22, r, r * 0.35, n=4, turn=frame * 0.35))
    c.set_source_rgba(*with_alpha(rgb("#c8f6ff"), alpha))
    c.fill()
    glow(c, 22, 22, max(2, 7 * (1 - t)), with_alpha(WHITE, alpha), inner=0.5)
    return cv


def explosion(kind, frame, frames=8):
    """A fireball that flashes white, boils orange, cools to red and leaves grey smoke."""
    size = [100, 112, 144, 156][kind]
    cv = Canvas(size, size)
    c = cv.ctx
    rnd = random.Random(kind * 101 + 7)
    t = frame / (frames - 1.0)
    cx = cy = size / 2.0
    reach = size * 0.44
    blobs = [(rnd.uniform(0, 2 * math.pi), rnd.uniform(0.1, 0.55), rnd.uniform(0.3, 0.5))
             for _ in range(10 + kind * 2)]
    grow = 0.45 + 0.55 * min(1.0, t * 1.8)
    smoke_a = max(0.0, min(1.0, (t - 0.2) * 1.8)) * (1.0 - t * 0.5)
    for ang, dist, rad in blobs:
        d = reach * dist * (0.6 + 0.6 * t)
        x, y = cx + math.cos(ang) * d, cy + math.sin(ang) * d - t * 4
        if smoke_a > 0:
            glow(c, x + 2, y + 2, reach * rad * (0.8 + 0.5 * t),
                 with_alpha(SMOKE, 0.8 * smoke_a), inner=0.5)
    heat = max(0.0, 1.0 - t * 1.15)
    fire_a = 1.0 if t < 0.6 else max(0.0, 1.0 - (t - 0.6) * 2.2)
    for ang, dist, rad in blobs:
        d = reach * dist * grow
        x, y = cx + math.cos(ang) * d, cy + math.sin(ang) * d
        r = reach * rad * grow
        glow(c, x, y, r, with_alpha(mix(FIRE[3], FIRE[2], heat), 0.95 * fire_a), inner=0.6)
    for ang, dist, rad in blobs[: len(blobs) // 2 + 2]:
        d = reach * dist * grow * 0.6
        x, y = cx + math.cos(ang) * d, cy + math.sin(ang) * d
        glow(c, x, y, reach * rad * grow * 0.7, with_alpha(mix(FIRE[2], FIRE[1], heat),
                                                           0.9 * fire_a), inner=0.55)
    if heat > 0:
        glow(c, cx, cy, reach * 0.55 * grow, with_alpha(FIRE[1], heat), inner=0.45)
        glow(c, cx, cy, reach * 0.35 * grow, with_alpha(FIRE[0], heat), inner=0.5)
    if frame < 2:
        # The first flash and, for the big ones, a shock ring.
        glow(c, cx, cy, reach * (0.7 + 0.3 * frame), with_alpha(WHITE, 0.7 - frame * 0.3),
             inner=0.3)
    if kind >= 2 and 1 <= frame <= 4:
        c.set_line_width(3)
        c.set_source_rgba(1, 0.9, 0.7, 0.7 - frame * 0.15)
        c.arc(cx, cy, reach * (0.5 + 0.13 * frame), 0, 2 * math.pi)
        c.stroke()
    for i in range(6 + kind * 2):
        ang = rnd.uniform(0, 2 * math.pi)
        d = reach * (0.3 + 0.8 * t) * rnd.uniform(0.7, 1.05)
        x, y = cx + math.cos(ang) * d, cy + math.sin(ang) * d
        c.set_source_rgba(*with_alpha(FIRE[1] if i % 2 else FIRE[4], max(0.0, 1 - t * 0.9)))
        ellipse(c, x, y, 1.6 + kind * 0.4, 1.6 + kind * 0.4)
        c.fill()
    return cv


def bomb_ring():
    """The flash ring of the bomb skill, drawn over the HUD while it fades out."""
    cv = Canvas(200, 200)
    c = cv.ctx
    glow(c, 100, 100, 98, with_alpha(rgb("#8fdcff"), 0.35), inner=0.7, power=0.7)
    c.set_line_width(10)
    c.set_source_rgba(*with_alpha(rgb("#e8fbff"), 0.95))
    c.arc(100, 100, 86, 0, 2 * math.pi)
    c.stroke()
    c.set_line_width(3)
    c.set_source_rgba(*with_alpha(rgb("#6fd0ff"), 0.9))
    c.arc(100, 100, 74, 0, 2 * math.pi)
    c.stroke()
    return cv


def bomb_core():
    """The first stage of the blast: a white-blue plasma sphere."""
    cv = Canvas(230, 230)
    c = cv.ctx
    glow(c, 115, 115, 114, with_alpha(rgb("#3aa8ff"), 0.55), inner=0.35)
    glow(c, 115, 115, 80, with_alpha(rgb("#a8e6ff"), 0.85), inner=0.4)
    rnd = random.Random(3)
    c.set_line_width(2.2)
    for i in range(10):
        a = i * math.pi / 5 + rnd.uniform(-0.2, 0.2)
        pts = [(115, 115)]
        r = 0
        while r < 105:
            r += rnd.uniform(14, 22)
            a += rnd.uniform(-0.35, 0.35)
            pts.append((115 + math.cos(a) * r, 115 + math.sin(a) * r))
        c.move_to(*pts[0])
        for p in pts[1:]:
            c.line_to(*p)
        c.set_source_rgba(1, 1, 1, 0.85)
        c.stroke()
    glow(c, 115, 115, 44, WHITE, inner=0.55)
    return cv


def bomb_wave():
    """The second stage, grown eight times. The outer shock ring leaves the screen before the
    growth ends, so a faint wash and two inner echo rings keep the blast visible to the last."""
    cv = Canvas(230, 230)
    c = cv.ctx
    glow(c, 115, 115, 100, with_alpha(rgb("#bfefff"), 0.16), inner=0.6, power=0.4)
    for r, w, a in ((44, 10, 0.16), (46, 3, 0.3), (70, 12, 0.2), (73, 3, 0.4)):
        c.set_line_width(w)
        c.set_source_rgba(*with_alpha(rgb("#d8f6ff"), a))
        c.arc(115, 115, r, 0, 2 * math.pi)
        c.stroke()
    for r, w, a in ((100, 18, 0.35), (104, 8, 0.8), (106, 3, 1.0)):
        c.set_line_width(w)
        c.set_source_rgba(*with_alpha(rgb("#d8f6ff"), a))
        c.arc(115, 115, r, 0, 2 * math.pi)
        c.stroke()
    glow(c, 115, 115, 112, with_alpha(rgb("#5cc8ff"), 0.25), inner=0.8, power=0.5)
    return cv


def shot_pip():
    """A pip of the HUD's shot-level bar (also the invisible blast's image)."""
    cv = Canvas(12, 16)
    c = cv.ctx
    smooth(c, [(2, 3), (10, 3), (10, 13), (2, 13)], tension=0.2)
    c.set_source_rgba(*rgb("#0a4a6a"))
    c.fill()
    polygon(c, [(3, 4), (9, 4), (9, 12), (3, 12)])
    c.set_source_rgba(*rgb("#46e0ff"))
    c.fill()
    polygon(c, [(3, 4), (9, 4), (9, 6.5), (3, 6.5)])
    c.set_source_rgba(*rgb("#c8f8ff"))
    c.fill()
    return cv


def frames():
    out = {"leibao_0.png": bomb_ring, "leibao_1.png": bomb_core, "leibao_2.png": bomb_wave,
           "fire_bar.png": shot_pip}
    for i in range(5):
        out["b_exp_%d.png" % i] = lambda i=i: spark(i)
    for k in range(4):
        for f in range(8):
            out["exp_%d_%d.png" % (k, f)] = lambda k=k, f=f: explosion(k, f)
    return out
