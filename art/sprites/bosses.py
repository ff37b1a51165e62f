"""The twelve bosses (nose down, gun ports where their shots leave), their banner texts and
their bullets. Boss N has sheet S and kind K with N = 3S + K + 1."""

import math

from draw import (SHOT_SHADOW, Canvas, darker, ellipse, fit_size, glass, glow, hot_bolt, hot_orb,
                  lighter, mirrored, polygon, rgb, rivets, rounded_rect, shade, smooth,
                  star_points, text, with_alpha)

WHITE = rgb("#ffffff")

NAMES = ["TWIN FANG", "REEF HAMMER", "IRON HARVESTER", "DUST SCORPION", "FROST CONDOR",
         "FOUNDRY", "GLACIER MANTA", "MAGMA CROWN", "VIPER QUEEN", "STORM LEVIATHAN",
         "SKY CITADEL", "ORBITAL DREADNOUGHT"]

# Where each boss's shots leave, as offsets from its centre with y up (its attack patterns).
PORTS = {
    (0, 0): [(-94, 0), (94, 0), (0, 0), (-95, -80), (95, -80)],
    (0, 1): [(0, 0), (-25, -120), (25, -120), (-35, -120), (35, -120)],
    (0, 2): [(-90, -84), (88, -84), (-40, -90), (40, -90)],
    (1, 0): [(0, 0), (-25, -90), (25, -90), (-60, -114), (60, -114)],
    (1, 1): [(0, 0), (-60, -114), (60, -114), (0, -115)],
    (1, 2): [(0, 0), (-80, -20), (80, -20), (-50, -50), (50, -50), (0, -70)],
    (2, 0): [(0, 0), (-70, -30), (70, -30), (0, -90)],
    (2, 1): [(0, 0), (-92, -30), (92, -30), (-70, -70), (70, -70), (0, -70)],
    (2, 2): [(0, 100), (-125, -50), (125, -50), (-70, -110), (70, -100), (70, -110), (0, -110)],
    (3, 0): [(0, 0), (-143, 103), (143, 103), (-72, -103), (72, -103)],
    (3, 1): [(-115, -20), (115, -20), (0, -115)],
    (3, 2): [(0, 0), (0, 115), (-115, 0), (115, 0)],
}

# The bullets each boss's patterns fire: (sheet, kind) of "boss_b_%d_%d.png".
BULLETS = {
    (0, 0): [(0, 0), (0, 1), (0, 2)],
    (0, 1): [(1, 0), (1, 1)],
    (0, 2): [(2, 0), (2, 1), (2, 2)],
    (1, 0): [(0, 10), (0, 11)],
    (1, 1): [(1, 10)],
    (1, 2): [(2, 10), (2, 11), (2, 12)],
    (2, 0): [(0, 20), (0, 21)],
    (2, 1): [(1, 20), (1, 21), (1, 22)],
    (2, 2): [(2, 20), (2, 21), (2, 22)],
    (3, 0): [(0, 30), (0, 31), (0, 32)],
    (3, 1): [(1, 30), (1, 31), (1, 32)],
    (3, 2): [(2, 30), (2, 31), (2, 32), (2, 33)],
}

SIZES = {
    (0, 0): (290, 230), (0, 1): (300, 270), (0, 2): (310, 240), (1, 0): (300, 270),
    (1, 1): (320, 270), (1, 2): (300, 250), (2, 0): (320, 240), (2, 1): (300, 280),
    (2, 2): (320, 290), (3, 0): (336, 290), (3, 1): (320, 290), (3, 2): (340, 300),
}


class Boss:
    def __init__(self, key):
        self.key = key
        # A margin round the listed size so that no part is cut at the image's edge.
        w, h = SIZES[key][0] + 16, SIZES[key][1] + 16
        self.cv = Canvas(w, h)
        self.c = self.cv.ctx
        self.cx, self.cy = w / 2.0, h / 2.0

    def at(self, dx, dy):
        """Image point of an offset from the centre with y up."""
        return (self.cx + dx, self.cy - dy)

    def sym(self, half, color, smooth_it=False, band=None, line=1.8, seams=0):
        """A symmetric part; `seams` > 0 scores armour-plate seams that far apart."""
        pts = [self.at(x, y) for (x, y) in half]
        ends = min(abs(half[0][0]), abs(half[-1][0]))
        shapes = [mirrored(pts, self.cx)] if ends <= 8 else [
            pts, [(2 * self.cx - x, y) for (x, y) in reversed(pts)]]
        for p in shapes:
            f = (lambda k, p=p: smooth(k, p, tension=0.45)) if smooth_it else (
                lambda k, p=p: polygon(k, p))
            shade(self.c, f, color, band=band, line=line)
            if seams:
                self.seams(f, color, seams)

    def seams(self, path, color, step):
        c = self.c
        c.save()
        path(c)
        x0, y0, x1, y1 = c.path_extents()
        c.clip()
        c.set_line_width(1.0)
        c.set_source_rgba(*with_alpha(darker(color, 0.55), 0.45))
        y = y0 + step * 0.6
        while y < y1:
            c.move_to(x0, y)
            c.line_to(x1, y)
            y += step
        c.stroke()
        c.set_source_rgba(*with_alpha(lighter(color, 0.4), 0.35))
        y = y0 + step * 0.6 + 1
        while y < y1:
            c.move_to(x0, y)
            c.line_to(x1, y)
            y += step
        c.stroke()
        c.restore()

    def oval(self, dx, dy, rx, ry, color, band=None, line=1.6):
        x, y = self.at(dx, dy)
        shade(self.c, lambda k: ellipse(k, x, y, rx, ry), color, band=band, line=line)

    def pair_oval(self, dx, dy, rx, ry, color, band=None, line=1.6):
        for s in (1, -1):
            self.oval(s * dx, dy, rx, ry, color, band, line)

    def canopy(self, dy, rx, ry, tint=rgb("#ff5a3a")):
        x, y = self.at(0, dy)
        glass(self.c, lambda k: ellipse(k, x, y, rx, ry), tint)

    def lights(self, points, color):
        for (dx, dy) in points:
            x, y = self.at(dx, dy)
            glow(self.c, x, y, 5, with_alpha(color, 0.9), inner=0.3)

    def eyes(self, dx, dy, r=4, color=rgb("#ff2a1a")):
        """A pair of glowing sensor eyes, dx either side of the centre line."""
        for s in (1, -1):
            x, y = self.at(s * dx, dy)
            glow(self.c, x, y, r * 2.6, with_alpha(color, 0.6))
            shade(self.c, lambda k, x=x, y=y: ellipse(k, x, y, r, r * 0.7), color, band=1.0,
                  line=1.0)
            glow(self.c, x - r * 0.3, y - r * 0.2, r * 0.5, WHITE, inner=0.3)

    def core(self, dx, dy, r, color):
        """An energy core: dark housing, bright heart, a ring of light."""
        x, y = self.at(dx, dy)
        shade(self.c, lambda k: ellipse(k, x, y, r * 1.3, r * 1.3), rgb("#22262e"), band=2.0)
        glow(self.c, x, y, r * 1.6, with_alpha(color, 0.7), inner=0.2)
        glow(self.c, x, y, r * 0.6, WHITE, inner=0.4)
        self.c.set_line_width(2)
        self.c.set_source_rgba(*with_alpha(lighter(color, 0.5), 0.9))
        self.c.arc(x, y, r * 1.05, 0, 2 * math.pi)
        self.c.stroke()

    def engine(self, dx, dy, r=6):
        x, y = self.at(dx, dy)
        glow(self.c, x, y, r * 2.2, with_alpha(rgb("#ff8a2a"), 0.7))
        glow(self.c, x, y, r, rgb("#fff2c8"), inner=0.35)

    def ports(self, metal, size=9):
        """A turret at every port: armoured ring, barrel towards the nose, hot muzzle."""
        for (dx, dy) in PORTS[self.key]:
            x, y = self.at(dx, dy)
            shade(self.c, lambda k: ellipse(k, x, y, size, size), darker(metal, 0.25), band=2.0,
                  line=1.6)
            shade(self.c, lambda k: polygon(k, [(x - 3, y), (x + 3, y), (x + 3, y + size + 3),
                                                 (x - 3, y + size + 3)]),
                  rgb("#2a2c30"), band=1.0, line=1.0)
            glow(self.c, x, y + size + 2, 6, with_alpha(rgb("#ff5a1e"), 0.85), inner=0.3)
            glow(self.c, x, y, size * 0.45, rgb("#ffd0a0"), inner=0.3)


def boss_0_0(b):
    """Twin-engine gunboat."""
    hull, dark, red = rgb("#6c7a86"), rgb("#3e4a56"), rgb("#c8382a")
    b.sym([(8, -20), (140, -10), (142, 10), (120, 22), (8, 26)], hull, band=5)
    b.sym([(110, -6), (140, -10), (142, 10), (110, 14)], red, band=2)
    for s in (1, -1):
        pts = [(s * 94 + dx, dy) for (dx, dy) in
               [(0, 84), (20, 60), (24, -60), (12, -98), (-12, -98), (-24, -60), (-20, 60)]]
        shade(b.c, lambda k, pts=pts: smooth(k, [b.at(*p) for p in pts], tension=0.4), hull,
              band=5, line=1.8)
        b.engine(s * 94, 78, 7)
    b.sym([(0, 104), (26, 90), (38, 40), (36, -60), (22, -100), (0, -112)], dark, True, band=5,
          seams=18)
    b.sym([(0, 90), (16, 80), (22, 40), (20, -40), (0, -50)], hull, True, band=3, line=1.2)
    b.sym([(40, 92), (70, 104), (70, 112), (40, 104)], dark, band=2)
    b.canopy(-70, 10, 16)
    rivets(b.c, [b.at(x, 6) for x in (-130, -60, -40, 40, 60, 130)], darker(hull, 0.5), 1.5)
    b.lights([(-140, 0), (140, 0)], rgb("#ff3a2a"))
    b.ports(hull)


def boss_0_1(b):
    """Hammerhead flying boat."""
    hull, belly, teal = rgb("#5e7c84"), rgb("#c8c0a8"), rgb("#1e9a9a")
    b.sym([(10, 40), (146, 20), (148, 4), (120, -10), (10, -14)], hull, band=5)
    b.sym([(120, 18), (146, 20), (148, 4), (120, 2)], teal, band=2)
    b.sym([(0, 130), (28, 110), (40, 30), (40, -90), (30, -108)], hull, True, band=6, seams=20)
    # The hammer head with the nose guns.
    b.sym([(30, -96), (60, -104), (66, -124), (50, -134), (0, -132)], darker(hull, 0.1),
          band=4)
    b.sym([(0, 96), (18, 84), (22, 20), (18, -60), (0, -70)], belly, True, band=3, line=1.2)
    b.sym([(18, 112), (60, 126), (60, 134), (18, 128)], hull, band=2)
    for s in (1, -1):
        b.oval(s * 76, 12, 12, 30, darker(hull, 0.2), band=3)
        b.engine(s * 76, 40, 6)
    b.canopy(60, 9, 14)
    b.lights([(-64, -118), (64, -118)], rgb("#ff3a2a"))
    b.ports(hull, 8)


def boss_0_2(b):
    """Twin-boom heavy with a gun deck at its nose."""
    hull, green, amber = rgb("#6a6f4a"), rgb("#4a5a30"), rgb("#e8a020")
    b.sym([(10, 50), (152, 36), (154, 14), (120, 0), (10, -4)], hull, band=6, seams=14)
    for s in (1, -1):
        pts = [(s * 90 + dx, dy) for (dx, dy) in
               [(0, 118), (16, 100), (18, -60), (10, -100), (-10, -100), (-18, -60),
                (-16, 100)]]
        shade(b.c, lambda k, pts=pts: smooth(k, [b.at(*p) for p in pts], tension=0.4), green,
              band=5, line=1.8)
        b.engine(s * 90, 110, 7)
    b.sym([(0, 110), (40, 96), (56, 20), (56, -70), (40, -104), (0, -110)], hull, True, band=6,
          seams=22)
    b.sym([(0, 60), (30, 50), (36, -10), (30, -60), (0, -70)], green, True, band=3, line=1.2)
    b.sym([(96, 110), (150, 116), (150, 124), (96, 120)], green, band=2)
    b.sym([(120, 30), (152, 36), (154, 14), (120, 8)], amber, band=2)
    b.canopy(20, 12, 18)
    rivets(b.c, [b.at(x, 20) for x in (-140, -120, 120, 140)], darker(hull, 0.5), 1.6)
    b.ports(hull, 9)


def boss_1_0(b):
    """Desert scorpion: claws forward, a segmented tail arching back. Its shell is dark
    chitin, so that it stands out from the sand it flies over."""
    sand, dark, red = rgb("#5a4862"), rgb("#2e2434"), rgb("#d8402a")
    # Tail segments towards the top of the image.
    for i, (y, r) in enumerate([(60, 26), (86, 22), (108, 18), (124, 14)]):
        b.oval(0, y, r, r * 0.8, sand if i % 2 == 0 else darker(sand, 0.1), band=3)
    b.sym([(0, 132), (10, 126), (6, 118)], red, band=1)
    b.sym([(10, 40), (120, 24), (140, 0), (130, -10), (10, -6)], dark, band=5)
    for s in (1, -1):
        # Claw arms reaching to the claw guns.
        arm = [(s * 30, -40), (s * 76, -60), (s * 74, -100), (s * 60, -128), (s * 46, -104),
               (s * 40, -74), (s * 22, -60)]
        shade(b.c, lambda k, arm=arm: smooth(k, [b.at(*p) for p in arm], tension=0.35), sand,
              band=5, line=1.8)
        b.engine(s * 110, 18, 6)
    b.sym([(0, 50), (44, 34), (50, -30), (36, -80), (0, -96)], sand, True, band=6, seams=16)
    b.sym([(0, 30), (26, 20), (30, -30), (0, -60)], dark, True, band=3, line=1.2)
    b.canopy(-10, 10, 12)
    b.eyes(14, -84, 3.6)
    b.lights([(-130, 0), (130, 0)], rgb("#ffcc3a"))
    b.ports(sand, 9)


def boss_1_1(b):
    """Swept-wing frost bomber."""
    white, ice, blue = rgb("#c8d6e0"), rgb("#8aa8c0"), rgb("#2a6ad8")
    b.sym([(10, 60), (100, 20), (158, -56), (150, -72), (96, -40), (10, -20)], white, band=6,
          seams=16)
    b.sym([(120, -20), (158, -56), (150, -72), (112, -46)], blue, band=2)
    b.sym([(0, 132), (30, 110), (40, 20), (34, -80), (20, -110), (0, -124)], ice, True, band=6,
          seams=20)
    b.sym([(0, 120), (20, 100), (24, 20), (0, 0)], white, True, band=3, line=1.2)
    b.sym([(24, 100), (80, 120), (80, 130), (24, 124)], ice, band=3)
    for s in (1, -1):
        b.oval(s * 60, -40, 10, 36, darker(ice, 0.2), band=3)
        b.engine(s * 60, -4, 6)
        b.oval(s * 104, -24, 8, 24, darker(ice, 0.2), band=2)
        b.engine(s * 104, 0, 5)
    b.canopy(-70, 11, 18, rgb("#5ad0ff"))
    b.lights([(-150, -66), (150, -66)], rgb("#5ad0ff"))
    b.ports(ice, 9)


def boss_1_2(b):
    """The foundry: a boxy armoured fortress with smokestacks."""
    iron, rust, orange = rgb("#6a6460"), rgb("#8a4a30"), rgb("#f08a20")
    shade(b.c, lambda k: rounded_rect(k, b.cx - 140, b.cy - 60, 280, 110, 18), rust, band=6)
    shade(b.c, lambda k: rounded_rect(k, b.cx - 100, b.cy - 110, 200, 200, 24), iron, band=7)
    shade(b.c, lambda k: rounded_rect(k, b.cx - 60, b.cy - 74, 120, 170, 16), darker(iron, 0.15),
          band=4)
    for s in (1, -1):
        for dx in (30, 60):
            b.oval(s * dx, 90, 10, 10, darker(iron, 0.35), band=2)
            glow(b.c, *b.at(s * dx, 90), 7, with_alpha(rgb("#ff7a20"), 0.8))
    for dx in (-120, 120):
        b.oval(dx, 0, 16, 30, iron, band=3)
    b.sym([(40, -60), (70, -90), (60, -110), (30, -96)], orange, band=2)
    b.sym([(130, 40), (146, 30), (146, -40), (130, -50)], orange, band=2)
    rivets(b.c, [b.at(x, y) for x in (-90, -45, 45, 90) for y in (-100, 80)],
           darker(iron, 0.5), 1.8)
    b.canopy(30, 18, 10, rgb("#ffb03a"))
    b.ports(iron, 10)


def boss_2_0(b):
    """Ice-sea manta: a broad ray with a whip tail."""
    ray, pale, cyan = rgb("#4a6a8a"), rgb("#a8c8e0"), rgb("#4ae0ff")
    b.sym([(0, 118), (6, 96), (4, 60)], darker(ray, 0.2), band=2)
    b.sym([(0, 70), (60, 60), (150, 10), (160, -10), (110, -30), (50, -60), (20, -100),
           (0, -108)], ray, True, band=7, seams=22)
    b.sym([(0, 50), (40, 40), (100, 6), (40, -30), (0, -60)], pale, True, band=4, line=1.2)
    b.sym([(120, 0), (160, -10), (110, -30)], cyan, band=2)
    for s in (1, -1):
        b.engine(s * 40, 56, 6)
    b.canopy(-50, 14, 16, rgb("#4ae0ff"))
    b.eyes(40, -54, 4.2, rgb("#ff3a5a"))
    b.lights([(-150, -8), (150, -8), (-100, 10), (100, 10)], cyan)
    b.ports(ray, 9)


def boss_2_1(b):
    """Volcanic crown: a round spiked hull glowing from inside."""
    basalt, lava, gold = rgb("#4a3a38"), rgb("#ff5a1a"), rgb("#e8b030")
    spikes = star_points(b.cx, b.cy, 140, 108, n=12, turn=-math.pi / 2)
    shade(b.c, lambda k: polygon(k, spikes), basalt, band=7)
    glow(b.c, b.cx, b.cy, 104, with_alpha(lava, 0.55), inner=0.4)
    shade(b.c, lambda k: ellipse(k, b.cx, b.cy, 100, 100), darker(basalt, 0.1), band=6)
    for i in range(8):
        a = i * math.pi / 4 + math.pi / 8
        x, y = b.cx + math.cos(a) * 72, b.cy + math.sin(a) * 72
        glow(b.c, x, y, 10, with_alpha(lava, 0.9), inner=0.3)
    shade(b.c, lambda k: ellipse(k, b.cx, b.cy, 56, 56), gold, band=5)
    shade(b.c, lambda k: ellipse(k, b.cx, b.cy, 36, 36), darker(basalt, 0.2), band=3)
    b.sym([(100, -20), (122, -30), (118, -50), (96, -40)], gold, band=2)
    b.ports(basalt, 10)


def boss_2_2(b):
    """Jungle viper: a long armoured serpent body with side pods and a hooded head."""
    scale, belly, green = rgb("#3e6a3a"), rgb("#c8b870"), rgb("#8ae040")
    for i, y in enumerate([130, 112, 92]):
        b.oval(0, y, 22 - i * 2, 12, scale if i % 2 else darker(scale, 0.1), band=3)
    b.sym([(10, 30), (110, 0), (150, -40), (140, -64), (100, -44), (10, -30)], scale, band=6,
          seams=12)
    for s in (1, -1):
        b.oval(s * 125, -36, 16, 30, darker(scale, 0.15), band=3)
        b.engine(s * 125, -8, 5)
    b.sym([(0, 100), (34, 80), (44, 20), (80, -80), (70, -120), (0, -130)], scale, True, band=7,
          seams=14)
    b.sym([(0, 80), (20, 60), (24, 0), (40, -80), (0, -100)], belly, True, band=3, line=1.2)
    b.canopy(-40, 12, 20, rgb("#e8e040"))
    b.eyes(24, -96, 5, rgb("#ffe040"))
    b.lights([(-40, -116), (40, -116)], green)
    b.ports(scale, 9)


def boss_3_0(b):
    """Storm leviathan: a flying battleship with wide wings and a gun deck."""
    steel, dark, red = rgb("#4a5668"), rgb("#262e3c"), rgb("#e0302a")
    b.sym([(10, 130), (150, 116), (164, 96), (150, 84), (60, 70), (10, 60)], steel, band=6,
          seams=12)
    b.sym([(120, 112), (150, 116), (164, 96), (130, 90)], red, band=2)
    b.sym([(10, 20), (120, -30), (140, -50), (120, -60), (10, -40)], dark, band=5)
    b.sym([(0, 140), (44, 120), (60, 40), (60, -60), (80, -96), (60, -124), (0, -140)], steel,
          True, band=7, seams=18)
    b.sym([(0, 110), (30, 90), (36, 10), (30, -60), (0, -80)], dark, True, band=4, line=1.2)
    for y in (60, -40):
        b.core(0, y, 10, rgb("#4ab8ff"))
    for s in (1, -1):
        b.engine(s * 100, 100, 7)
        b.engine(s * 40, 132, 6)
    b.canopy(-110, 10, 12)
    b.eyes(30, -112, 4.5)
    rivets(b.c, [b.at(x, y) for x in (-46, 46) for y in (80, 40, 0, -40)], darker(steel, 0.5),
           1.8)
    b.lights([(-160, 96), (160, 96)], rgb("#5ad0ff"))
    b.ports(steel, 10)


def boss_3_1(b):
    """Sky citadel: a floating fortress ringed by towers."""
    stone, roof, gold = rgb("#8a8a96"), rgb("#5a3a6a"), rgb("#f0c040")
    shade(b.c, lambda k: ellipse(k, b.cx, b.cy, 150, 116), darker(stone, 0.1), band=8)
    shade(b.c, lambda k: ellipse(k, b.cx, b.cy - 6, 112, 90), stone, band=6)
    for a in range(8):
        ang = a * math.pi / 4
        x, y = b.cx + math.cos(ang) * 130, b.cy + math.sin(ang) * 100
        shade(b.c, lambda k, x=x, y=y: ellipse(k, x, y, 16, 16), stone, band=3)
        shade(b.c, lambda k, x=x, y=y: polygon(k, star_points(x, y, 12, 6, n=6)), roof, band=2)
    shade(b.c, lambda k: ellipse(k, b.cx, b.cy - 10, 62, 52), roof, band=5)
    shade(b.c, lambda k: polygon(k, star_points(b.cx, b.cy + 10, 46, 30, n=8)), darker(roof, 0.3),
          band=3)
    for i in range(8):
        a = i * math.pi / 4
        x, y = b.cx + math.cos(a) * 48, b.cy - 10 + math.sin(a) * 40
        shade(b.c, lambda k, x=x, y=y: polygon(k, [(x - 4, y + 6), (x, y - 10), (x + 4, y + 6)]),
              gold, band=1.0, line=1.0)
    b.sym([(0, -96), (30, -104), (24, -128), (0, -132)], darker(stone, 0.2), band=3)
    b.core(0, 10, 18, rgb("#ff3a2a"))
    b.ports(stone, 11)


def boss_3_2(b):
    """Orbital dreadnought: a ring station around a spear-like battleship."""
    hull, dark, violet = rgb("#5a6070"), rgb("#2a2e3a"), rgb("#9a5af0")
    c = b.c
    c.set_line_width(26)
    c.set_source_rgba(*dark)
    c.arc(b.cx, b.cy, 124, 0, 2 * math.pi)
    c.stroke()
    c.set_line_width(18)
    c.set_source_rgba(*hull)
    c.arc(b.cx, b.cy, 124, 0, 2 * math.pi)
    c.stroke()
    c.set_line_width(3)
    c.set_source_rgba(*lighter(hull, 0.4))
    c.arc(b.cx, b.cy, 124, math.pi * 0.9, math.pi * 1.6)
    c.stroke()
    for i in range(12):
        a = i * math.pi / 6
        x, y = b.cx + math.cos(a) * 124, b.cy + math.sin(a) * 124
        glow(c, x, y, 5, with_alpha(violet, 0.95), inner=0.3)
    b.sym([(0, 150), (30, 120), (44, 40), (44, -60), (30, -120), (0, -150)], hull, True, band=7,
          seams=16)
    b.sym([(0, 130), (18, 100), (24, 20), (18, -80), (0, -110)], dark, True, band=4, line=1.2)
    b.sym([(40, 10), (128, 8), (128, -8), (40, -14)], hull, band=3)
    for s in (1, -1):
        b.engine(s * 20, 140, 7)
    b.canopy(-90, 8, 14, rgb("#b08aff"))
    b.core(0, 56, 12, violet)
    b.core(0, -44, 10, violet)
    b.eyes(16, -118, 3.6, rgb("#ff3a8a"))
    b.ports(hull, 11)


DRAWERS = {(0, 0): boss_0_0, (0, 1): boss_0_1, (0, 2): boss_0_2, (1, 0): boss_1_0,
           (1, 1): boss_1_1, (1, 2): boss_1_2, (2, 0): boss_2_0, (2, 1): boss_2_1,
           (2, 2): boss_2_2, (3, 0): boss_3_0, (3, 1): boss_3_1, (3, 2): boss_3_2}


def boss_image(key):
    b = Boss(key)
    DRAWERS[key](b)
    return b.cv


def stage_label(key):
    number = 3 * key[0] + key[1] + 1
    cv = Canvas(230, 46)
    text(cv.ctx, "STAGE %d BOSS" % number, 115, 23, 26, rgb("#ffd84a"),
         outline=rgb("#3a0a00"), stroke=2.2)
    return cv


def boss_name(key):
    name = NAMES[3 * key[0] + key[1]]
    cv = Canvas(330, 62)
    size = fit_size(cv.ctx, name, 300, 40)
    # High in its image: the banner puts the image over the flashing warning sign's upper edge.
    text(cv.ctx, name, 318, 25, size, WHITE, outline=rgb("#4a0000"), stroke=3, align="right",
         gradient=(rgb("#ffffff"), rgb("#ff8a6a")), shadow=(0, 0, 0, 0.5))
    return cv


PALETTES = [(rgb("#ff8a1a"), rgb("#5a2000")), (rgb("#ff3cc8"), rgb("#520a40")),
            (rgb("#ff3a2a"), rgb("#4e0800"))]


def boss_bullet(sheet, kind):
    """Warm fire with a white-hot core; shape by the kind's last digit, growing in size and
    detail with its tens. Points down at rotation 0."""
    mid, rim = PALETTES[sheet]
    shape, grade = kind % 10, kind // 10
    grow = 1 + 0.12 * grade
    if shape in (0, 2):
        r = (8 if shape == 0 else 11) * grow
        cv = Canvas(int(2 * r + 12), int(2 * r + 12))
        c = cv.ctx
        hot_orb(c, cv.cx, cv.cy, r, mid, rim, rim_width=2.8, core=0.62)
        if shape == 2 or grade >= 2:
            c.set_line_width(1.6)
            c.set_source_rgba(*lighter(mid, 0.5))
            c.arc(cv.cx, cv.cy, r * 0.7, 0, 2 * math.pi)
            c.stroke()
        return cv
    if shape == 1:
        w, h = 12 * grow, 26 * grow
        cv = Canvas(int(w + 10), int(h + 10))
        c = cv.ctx
        cx, top, bottom = cv.cx, 5, 5 + h
        hot_bolt(c, [(cx, bottom), (cx + w / 2, bottom - w * 0.6), (cx + w * 0.28, top),
                     (cx - w * 0.28, top), (cx - w / 2, bottom - w * 0.6)],
                 cx, top, bottom, w, mid, rim, 2.4)
        return cv
    r = 12 * grow
    cv = Canvas(int(2 * r + 12), int(2 * r + 12))
    c = cv.ctx
    dark = darker(rim, 0.55)
    glow(c, cv.cx, cv.cy, r + 6, with_alpha(dark, SHOT_SHADOW * 0.6), inner=0.5)
    polygon(c, star_points(cv.cx, cv.cy, r, r * 0.5, n=4, turn=math.pi / 2))
    c.set_source_rgba(*mid)
    c.fill_preserve()
    c.set_source_rgba(*dark)
    c.set_line_width(2.4)
    c.stroke()
    glow(c, cv.cx, cv.cy, r * 0.5, WHITE, inner=0.5)
    return cv


def frames():
    out = {}
    for (s, k) in DRAWERS:
        out["boss_%d_%d.png" % (s, k)] = lambda key=(s, k): boss_image(key)
        out["blv_%d_%d.png" % (s, k)] = lambda key=(s, k): stage_label(key)
        out["bname_%d_%d.png" % (s, k)] = lambda key=(s, k): boss_name(key)
        for (bs, bk) in BULLETS[(s, k)]:
            out["boss_b_%d_%d.png" % (bs, bk)] = lambda bs=bs, bk=bk: boss_bullet(bs, bk)
    return out
