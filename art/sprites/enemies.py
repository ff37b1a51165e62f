"""Enemy planes of the four tiers: six small silhouettes and two heavy bombers per tier.
Drawn nose down; tiers differ in body colour, accent colour and detail."""

import math

import cairo

from draw import (Canvas, darker, ellipse, glass, glow, lighter, mirrored, polygon, rgb, rivets,
                  shade, smooth, with_alpha)

TIERS = {
    1: {"body": rgb("#6f7a44"), "accent": rgb("#4ec83a"), "metal": rgb("#8a8f80")},
    2: {"body": rgb("#8a8878"), "accent": rgb("#f0a818"), "metal": rgb("#9a9890")},
    3: {"body": rgb("#7a4a3a"), "accent": rgb("#e02a3a"), "metal": rgb("#8e7a70")},
    4: {"body": rgb("#4e5260"), "accent": rgb("#9a5af0"), "metal": rgb("#7a7e8e")},
}
CANOPY = rgb("#e8a030")


class Drawing:
    """Parts given nose up (y grows towards the tail) and drawn nose down, so that the light
    still falls from the top left of the finished image."""

    def __init__(self, width, height):
        self.cv = Canvas(width, height)
        self.c = self.cv.ctx
        self.h = height
        self.cx = width / 2.0

    def pts(self, points):
        return [(x, self.h - y) for (x, y) in points]

    def sym(self, half):
        return self.pts(mirrored(half, self.cx))

    def part(self, points, color, smooth_it=False, band=None, line=1.4):
        p = self.pts(points)
        shape = (lambda k: smooth(k, p, tension=0.4)) if smooth_it else (lambda k: polygon(k, p))
        shade(self.c, shape, color, band=band, line=line)

    def sym_part(self, half, color, smooth_it=False, band=None, line=1.4):
        """An outline that starts and ends near the centre line is completed by its mirror;
        a part away from the centre is drawn twice, once on each side."""
        ends = min(abs(half[0][0] - self.cx), abs(half[-1][0] - self.cx))
        if ends <= 8:
            self.part(mirrored(half, self.cx), color, smooth_it, band, line)
        else:
            self.part(half, color, smooth_it, band, line)
            self.part([(2 * self.cx - x, y) for (x, y) in reversed(half)], color, smooth_it,
                      band, line)

    def oval(self, x, y, rx, ry, color, band=None, line=1.2):
        shade(self.c, lambda k: ellipse(k, x, self.h - y, rx, ry), color, band=band, line=line)

    def canopy(self, y, rx, ry):
        glass(self.c, lambda k: ellipse(k, self.cx, self.h - y, rx, ry), CANOPY)

    def gun(self, x, y, length, width=3.0):
        # A barrel pointing to the nose (downwards in the image).
        top = self.h - y
        shade(self.c, lambda k: polygon(k, [(x - width / 2, top - 2), (x + width / 2, top - 2),
                                            (x + width / 2, top + length),
                                            (x - width / 2, top + length)]),
              rgb("#3a3c40"), band=0.8, line=0.8)

    def engine_glow(self, x, y, r=4):
        glow(self.c, x, self.h - y, r * 2, with_alpha(rgb("#ff9a3a"), 0.7))
        glow(self.c, x, self.h - y, r, rgb("#fff0c0"), inner=0.3)

    def markings(self, points, color):
        p = self.pts(points)
        polygon(self.c, p)
        self.c.set_source_rgba(*color)
        self.c.fill()


def _fighter(t):
    """Divers and fan planes: straight wings, one engine."""
    d = Drawing(64, 58)
    cx = d.cx
    body, accent, metal = t["body"], t["accent"], t["metal"]
    d.sym_part([(cx + 4, 40), (cx + 30, 28), (cx + 30, 22), (cx + 5, 20)], body, band=2.2)
    d.sym_part([(cx + 20, 30), (cx + 30, 28), (cx + 30, 22), (cx + 20, 23)], accent, band=1.0,
               line=1.0)
    d.sym_part([(cx + 3, 48), (cx + 13, 52), (cx + 13, 55), (cx + 3, 55)], darker(body, 0.1),
               band=1.0)
    d.sym_part([(cx, 2), (cx + 4, 8), (cx + 6, 24), (cx + 5, 44), (cx + 3, 56)], metal, True,
               band=1.8)
    d.sym_part([(cx, 2), (cx + 3.5, 7), (cx + 4, 10)], accent, band=0.8, line=0.8)
    d.canopy(32, 3.2, 6)
    d.gun(cx - 14, 26, 8)
    d.gun(cx + 14, 26, 8)
    d.engine_glow(cx, 56, 3)
    return d


def _heavy(t, tier):
    """The slow ring-firing heavy: broad round hull with four engines."""
    d = Drawing(94, 86)
    cx = d.cx
    body, accent, metal = t["body"], t["accent"], t["metal"]
    d.sym_part([(cx + 6, 56), (cx + 44, 44), (cx + 45, 34), (cx + 8, 28)], body, band=2.6)
    for s in (1, -1):
        for off in (18, 32):
            d.oval(cx + s * off, 44, 5.5, 10, metal, band=1.4)
            d.engine_glow(cx + s * off, 56, 3)
    d.sym_part([(cx + 4, 70), (cx + 20, 76), (cx + 20, 82), (cx + 4, 80)], darker(body, 0.1))
    d.oval(cx, 44, 17, 36, body, band=3.0)
    d.oval(cx, 42, 10, 22, darker(body, 0.15), band=1.6, line=1.0)
    # The ring gun turret in the middle.
    d.oval(cx, 40, 9, 9, metal, band=2.0)
    for i in range(6 + 2 * (tier > 2)):
        a = i * 2 * math.pi / (6 + 2 * (tier > 2))
        glow(d.c, cx + math.cos(a) * 6, d.h - 40 + math.sin(a) * 6, 2.2, accent)
    d.sym_part([(cx + 30, 42), (cx + 44, 40), (cx + 45, 34), (cx + 30, 36)], accent, band=1.0,
               line=1.0)
    d.canopy(14, 5, 5)
    return d


def _dart(t, tier):
    d = Drawing(52, 62)
    cx = d.cx
    body, accent, metal = t["body"], t["accent"], t["metal"]
    d.sym_part([(cx, 2), (cx + 6, 18), (cx + 24, 52), (cx + 22, 58), (cx + 6, 52), (cx, 56)],
               body, band=2.4)
    d.sym_part([(cx + 12, 36), (cx + 24, 52), (cx + 22, 58), (cx + 16, 54)], accent, band=1.0,
               line=1.0)
    d.sym_part([(cx, 10), (cx + 3.5, 22), (cx + 4, 50), (cx, 58)], metal, True, band=1.2)
    d.canopy(26, 2.8, 6)
    if tier >= 3:
        d.gun(cx - 8, 30, 6, 2.4)
        d.gun(cx + 8, 30, 6, 2.4)
    d.engine_glow(cx, 58, 3)
    return d


def _gunship(t, tier):
    """The wide gunship that fires spreads from its nose."""
    d = Drawing(92, 64)
    cx = d.cx
    body, accent, metal = t["body"], t["accent"], t["metal"]
    d.sym_part([(cx + 8, 38), (cx + 42, 34), (cx + 44, 24), (cx + 40, 18), (cx + 8, 18)], body,
               band=2.4)
    d.sym_part([(cx + 34, 34), (cx + 42, 34), (cx + 44, 24), (cx + 40, 18), (cx + 34, 18)],
               accent, band=1.0, line=1.0)
    for s in (1, -1):
        d.oval(cx + s * 24, 28, 5, 12, metal, band=1.4)
        d.gun(cx + s * 24, 14, 8, 3)
    d.sym_part([(cx + 4, 52), (cx + 16, 56), (cx + 16, 62), (cx + 4, 60)], darker(body, 0.1))
    d.sym_part([(cx, 4), (cx + 7, 10), (cx + 10, 28), (cx + 8, 52), (cx + 4, 62)], metal, True,
               band=2.0)
    # Triple nose gun.
    for dx in (-4, 0, 4):
        d.gun(cx + dx, 8, 7, 2.2)
    d.canopy(34, 4, 7)
    for s in (1, -1):
        d.engine_glow(cx + s * 24, 42, 2.5)
    if tier >= 2:
        rivets(d.c, d.pts([(cx - 30, 26), (cx + 30, 26), (cx - 16, 24), (cx + 16, 24)]),
               darker(body, 0.5), 1.0)
    return d


def _patrol(t, tier):
    """The patrol plane of the loops: forward-swept wings, twin tail booms."""
    d = Drawing(62, 60)
    cx = d.cx
    body, accent, metal = t["body"], t["accent"], t["metal"]
    d.sym_part([(cx + 4, 34), (cx + 29, 22), (cx + 29, 16), (cx + 6, 22)], body, band=2.2)
    d.sym_part([(cx + 22, 24), (cx + 29, 22), (cx + 29, 16), (cx + 22, 18)], accent, band=0.8,
               line=0.9)
    for s in (1, -1):
        d.part([(cx + s * 10, 18), (cx + s * 13, 18), (cx + s * 13, 56), (cx + s * 10, 56)],
               metal, band=1.0, line=1.0)
    d.part([(cx - 13, 52), (cx + 13, 52), (cx + 13, 57), (cx - 13, 57)], darker(body, 0.1),
           band=1.0)
    d.sym_part([(cx, 2), (cx + 5, 10), (cx + 6, 30), (cx + 4, 44)], metal, True, band=1.6)
    d.sym_part([(cx, 2), (cx + 4, 8), (cx + 5, 11)], accent, band=0.6, line=0.8)
    d.canopy(24, 3, 6)
    d.engine_glow(cx, 44, 2.6)
    return d


def _twin_gun(t, tier):
    """The gunship that halts and rings: two heavy cannons 25 points either side."""
    d = Drawing(76, 68)
    cx = d.cx
    body, accent, metal = t["body"], t["accent"], t["metal"]
    d.sym_part([(cx + 6, 44), (cx + 36, 36), (cx + 36, 26), (cx + 6, 22)], body, band=2.4)
    for s in (1, -1):
        d.oval(cx + s * 25, 26, 6, 14, metal, band=1.6)
        d.gun(cx + s * 25, 12, 10, 4)
        d.oval(cx + s * 25, 32, 3, 3, accent, band=0.8, line=0.8)
    d.sym_part([(cx + 4, 56), (cx + 16, 60), (cx + 16, 66), (cx + 4, 64)], darker(body, 0.1))
    d.sym_part([(cx, 6), (cx + 7, 14), (cx + 9, 34), (cx + 7, 56), (cx + 4, 66)], body, True,
               band=2.0)
    d.markings([(cx - 9, 40), (cx + 9, 40), (cx + 8, 44), (cx - 8, 44)], accent)
    d.canopy(36, 4, 7)
    d.engine_glow(cx, 66, 3)
    return d


def _bomber(t, tier):
    """Big plane 0: a four-engine heavy bomber with a tail turret."""
    d = Drawing(224, 172)
    cx = d.cx
    body, accent, metal = t["body"], t["accent"], t["metal"]
    d.sym_part([(cx + 14, 110), (cx + 108, 86), (cx + 110, 74), (cx + 104, 68), (cx + 14, 66)],
               body, band=4.0, line=2.0)
    d.sym_part([(cx + 88, 88), (cx + 108, 86), (cx + 110, 74), (cx + 104, 68), (cx + 88, 70)],
               accent, band=2.0, line=1.4)
    for s in (1, -1):
        for off in (36, 64):
            d.oval(cx + s * off, 80, 9, 24, metal, band=2.2, line=1.6)
            d.gun(cx + s * off, 56, 6, 3)
            d.engine_glow(cx + s * off, 104, 4)
    d.sym_part([(cx + 8, 148), (cx + 44, 156), (cx + 46, 166), (cx + 8, 164)],
               darker(body, 0.08), band=2.4)
    d.sym_part([(cx, 6), (cx + 12, 20), (cx + 16, 60), (cx + 14, 140), (cx + 8, 168)], body,
               True, band=4.0, line=2.0)
    d.sym_part([(cx, 6), (cx + 10, 18), (cx + 12, 26)], accent, band=1.4)
    glass(d.c, lambda k: ellipse(k, cx, d.h - 30, 7, 9), CANOPY)
    d.oval(cx, 100, 10, 10, metal, band=2.0)
    d.gun(cx - 4, 92, 10, 3)
    d.gun(cx + 4, 92, 10, 3)
    d.markings([(cx - 16, 120), (cx + 16, 120), (cx + 15, 126), (cx - 15, 126)], accent)
    rivets(d.c, d.pts([(cx + s * x, 78) for s in (1, -1) for x in (20, 50, 78, 96)]),
           darker(body, 0.5), 1.4)
    if tier >= 3:
        d.sym_part([(cx + 110, 74), (cx + 112, 96), (cx + 106, 96)], accent, band=1.0)
    return d


def _flying_wing(t, tier):
    """Big plane 1: a flying-wing bomber with two turrets 50 points either side of centre."""
    d = Drawing(214, 156)
    cx = d.cx
    body, accent, metal = t["body"], t["accent"], t["metal"]
    wing = [(cx, 8), (cx + 30, 30), (cx + 104, 96), (cx + 102, 110), (cx + 80, 108),
            (cx + 62, 122), (cx + 40, 112), (cx + 20, 130), (cx, 120)]
    d.sym_part(wing, body, band=4.0, line=2.0)
    d.sym_part([(cx + 80, 80), (cx + 104, 96), (cx + 102, 110), (cx + 80, 108)], accent,
               band=1.6)
    d.sym_part([(cx, 20), (cx + 16, 40), (cx + 18, 96), (cx, 110)], darker(body, 0.12), True,
               band=2.0, line=1.4)
    for s in (1, -1):
        d.oval(cx + s * 50, 60, 12, 12, metal, band=2.4, line=1.6)
        d.gun(cx + s * 50 - 4, 48, 12, 3)
        d.gun(cx + s * 50 + 4, 48, 12, 3)
        for off in (28, 74):
            d.engine_glow(cx + s * off, 112 if off == 28 else 110, 4)
    glass(d.c, lambda k: ellipse(k, cx, d.h - 34, 8, 10), CANOPY)
    d.oval(cx, 70, 9, 9, metal, band=1.8)
    d.markings([(cx - 40, 90), (cx - 20, 90), (cx - 22, 96), (cx - 42, 96)], accent)
    d.markings([(cx + 20, 90), (cx + 40, 90), (cx + 42, 96), (cx + 22, 96)], accent)
    if tier >= 2:
        rivets(d.c, d.pts([(cx + s * x, 84) for s in (1, -1) for x in (30, 60, 88)]),
               darker(body, 0.5), 1.4)
    return d


def _tier_marks(d, tier):
    """Detail that grows with the tier, painted only where the plane already is: rivets from
    tier 2, stripes across the wings from tier 3, a glowing seam at tier 4."""
    c = d.c
    w, h = d.cv.width, d.cv.height
    c.save()
    c.set_operator(cairo.OPERATOR_ATOP)
    if tier >= 2:
        rivets(c, d.pts([(d.cx + s * w * f, h * 0.5) for s in (1, -1) for f in (0.18, 0.3, 0.4)]),
               with_alpha(rgb("#1e1e1a"), 0.55), 1.0)
    if tier >= 3:
        for y in (h * 0.56, h * 0.64):
            c.rectangle(0, d.h - y - 1.6, w, 3.2)
        c.set_source_rgba(*with_alpha(darker(TIERS[tier]["body"], 0.55), 0.55))
        c.fill()
    if tier >= 4:
        c.rectangle(0, d.h - h * 0.42 - 0.8, w, 1.6)
        c.set_source_rgba(*with_alpha(lighter(TIERS[tier]["accent"], 0.4), 0.9))
        c.fill()
    c.restore()


def small(tier, model):
    t = TIERS[tier]
    maker = [lambda: _fighter(t), lambda: _heavy(t, tier), lambda: _dart(t, tier),
             lambda: _gunship(t, tier), lambda: _patrol(t, tier), lambda: _twin_gun(t, tier)]
    d = maker[model]()
    _tier_marks(d, tier)
    return d.cv


def big(tier, model):
    t = TIERS[tier]
    return (_bomber(t, tier) if model == 0 else _flying_wing(t, tier)).cv


def frames():
    out = {}
    for tier in TIERS:
        for m in range(6):
            out["enemy_%d_%d.png" % (tier, m)] = lambda tier=tier, m=m: small(tier, m)
        for m in range(2):
            out["enemys_%d_%d.png" % (tier, m)] = lambda tier=tier, m=m: big(tier, m)
    return out
