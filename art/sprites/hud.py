"""The battle's heads-up display, the small widgets, the ready-go signs and the boss warning
banner with the boss's health gauge."""

import math

import cairo

from draw import (Canvas, darker, ellipse, fit_size, glow, glow_ellipse, lighter, linear,
                  polygon, rgb, rounded_rect, shade, smooth, text, with_alpha)
from draw.ui import GOLD, NAVY, STEEL, WHITE, coin, inset, panel, round_button

CYAN = rgb("#46e0ff")
RED = rgb("#e8321e")


def pause_icon(c, x, y, r):
    for dx in (-r * 0.42, r * 0.42):
        rounded_rect(c, x + dx - r * 0.2, y - r * 0.62, r * 0.4, r * 1.24, r * 0.1)
        c.set_source_rgba(*WHITE)
        c.fill()


def bomb_icon(c, x, y, r):
    c.arc(x - r * 0.1, y + r * 0.12, r * 0.7, 0, 2 * math.pi)
    c.set_source(linear(c, x - r, y - r, x + r, y + r,
                        [(0, rgb("#6a7480")), (1, rgb("#14181e"))]))
    c.fill()
    c.arc(x - r * 0.32, y - r * 0.12, r * 0.18, 0, 2 * math.pi)
    c.set_source_rgba(1, 1, 1, 0.7)
    c.fill()
    c.rectangle(x + r * 0.2, y - r * 0.72, r * 0.3, r * 0.3)
    c.set_source_rgba(*rgb("#9aa4b0"))
    c.fill()
    c.move_to(x + r * 0.35, y - r * 0.7)
    c.curve_to(x + r * 0.5, y - r * 1.0, x + r * 0.8, y - r * 0.8, x + r * 0.85, y - r * 1.05)
    c.set_source_rgba(*rgb("#e8d8a0"))
    c.set_line_width(r * 0.1)
    c.stroke()
    glow(c, x + r * 0.88, y - r * 1.08, r * 0.35, rgb("#ffd84a"), inner=0.3)


def bolt_icon(c, x, y, r):
    pts = [(x + r * 0.25, y - r), (x - r * 0.55, y + r * 0.12), (x - r * 0.02, y + r * 0.12),
           (x - r * 0.3, y + r), (x + r * 0.58, y - r * 0.2), (x + r * 0.06, y - r * 0.2)]
    shade(c, lambda k: polygon(k, pts), rgb("#ffe24a"), outline=rgb("#7a4a00"), band=1.8,
          line=1.4)


def plus_icon(c, x, y, r):
    for w, h in ((r * 1.5, r * 0.5), (r * 0.5, r * 1.5)):
        rounded_rect(c, x - w / 2, y - h / 2, w, h, r * 0.12)
        c.set_source_rgba(*WHITE)
        c.fill_preserve()
        c.set_source_rgba(*rgb("#1a5a10"))
        c.set_line_width(1.2)
        c.stroke()


def add_fire():
    cv = Canvas(52, 48)
    c = cv.ctx
    rounded_rect(c, 4, 6, 44, 38, 10)
    c.set_source_rgba(*rgb("#1e6a18"))
    c.fill()
    rounded_rect(c, 4, 3, 44, 38, 10)
    c.set_source(linear(c, 0, 3, 0, 41, [(0, rgb("#7ee85a")), (1, rgb("#2e9a28"))]))
    c.fill_preserve()
    c.set_source_rgba(*rgb("#0e3a0a"))
    c.set_line_width(1.5)
    c.stroke()
    plus_icon(c, 20, 22, 11)
    coin(c, 38, 30, 6.5)
    return cv


def fire_panel():
    """232 x 80 about (287, 758): the pips sit at x 43..173, y 19.5 of the image and the
    shot-type icon at (206, 36)."""
    cv = Canvas(232, 80)
    c = cv.ctx
    panel(c, 3, 3, 226, 72, r=14, alpha=0.82)
    inset(c, 37, 9, 142, 22, r=6)
    text(c, "FIRE POWER", 108, 50, 13, STEEL, outline=None)
    c.arc(206, 36, 21, 0, 2 * math.pi)
    c.set_source_rgba(*rgb("#081226"))
    c.fill()
    c.arc(206, 36, 21, 0, 2 * math.pi)
    c.set_source_rgba(*STEEL)
    c.set_line_width(1.6)
    c.stroke()
    return cv


def hp_frame():
    """240 wide; the bar's slot sits 17 points left of centre, the badge at the right end."""
    cv = Canvas(244, 34)
    c = cv.ctx
    panel(c, 2, 2, 240, 30, r=12, alpha=0.85, rim_width=2.4)
    inset(c, 4, 8, 202, 18, r=6)
    # Red-cross badge.
    c.arc(222, 17, 11, 0, 2 * math.pi)
    c.set_source_rgba(*WHITE)
    c.fill()
    for w, h in ((14, 5), (5, 14)):
        c.rectangle(222 - w / 2, 17 - h / 2, w, h)
        c.set_source_rgba(*RED)
        c.fill()
    return cv


def hp_bar():
    cv = Canvas(200, 14)
    c = cv.ctx
    rounded_rect(c, 0, 0, 200, 14, 5)
    c.set_source(linear(c, 0, 0, 0, 14, [(0, rgb("#9aff7a")), (0.45, rgb("#3ed24a")),
                                          (1, rgb("#1a8a2a"))]))
    c.fill()
    c.rectangle(4, 2, 192, 3)
    c.set_source_rgba(1, 1, 1, 0.35)
    c.fill()
    return cv


def shot_type_icon(kind):
    cv = Canvas(40, 40)
    c = cv.ctx
    color = [rgb("#20a8e0"), rgb("#3458e8"), rgb("#1eb894"), rgb("#6a62f0")][kind]
    c.arc(20, 20, 17, 0, 2 * math.pi)
    c.set_source(linear(c, 0, 3, 0, 37, [(0, lighter(color, 0.3)), (1, darker(color, 0.3))]))
    c.fill()
    text(c, "ABFH"[kind], 20, 21, 20, WHITE, outline=darker(color, 0.7), stroke=1.5)
    c.arc(20, 20, 17, 0, 2 * math.pi)
    c.set_source_rgba(*lighter(color, 0.5))
    c.set_line_width(1.6)
    c.stroke()
    return cv


def score_panel():
    """246 wide: caption on the left, the score's digits start 2 points left of centre."""
    cv = Canvas(248, 46)
    c = cv.ctx
    panel(c, 2, 2, 244, 42, r=12, alpha=0.7, rim_width=2.0)
    text(c, "SCORE", 62, 23, 18, GOLD, outline=rgb("#3a2400"), stroke=1.6)
    return cv


def minus_digit(d):
    cv = Canvas(24, 34)
    text(cv.ctx, str(d), 12, 17, 30, GOLD, outline=rgb("#5a1800"), stroke=2.2,
         gradient=(rgb("#fff0a0"), rgb("#ff9a1a")))
    return cv


def minus_sign():
    cv = Canvas(20, 12)
    c = cv.ctx
    rounded_rect(c, 2, 2, 16, 7, 3)
    c.set_source_rgba(*rgb("#ffb42a"))
    c.fill_preserve()
    c.set_source_rgba(*rgb("#5a1800"))
    c.set_line_width(1.6)
    c.stroke()
    return cv


def gold_unable():
    cv = Canvas(340, 76)
    c = cv.ctx
    panel(c, 4, 4, 332, 66, r=20, fill=rgb("#3a1020"), rim=rgb("#ffb0a0"))
    coin(c, 44, 37, 17)
    c.move_to(30, 23)
    c.line_to(58, 51)
    c.set_source_rgba(*RED)
    c.set_line_width(5)
    c.stroke()
    text(c, "NOT ENOUGH GOLD", 190, 37, 26, WHITE, outline=rgb("#4a0a10"), stroke=2.2)
    return cv


def finger(pointing_up):
    """A white glove pointing down (or up): the fingertip is at the image's bottom edge."""
    cv = Canvas(62, 80)
    c = cv.ctx
    c.save()
    if pointing_up:
        c.translate(0, 80)
        c.scale(1, -1)
    glow(c, 27, 72, 14, with_alpha(rgb("#fff7a0"), 0.85))
    glove = rgb("#fbfbf6")
    ink = rgb("#3a3a48")
    # Cuff, then the back of the hand with three curled fingers, then the index finger.
    shade(c, lambda k: rounded_rect(k, 12, 4, 36, 12, 4), rgb("#2f7fe0"), band=1.4, line=1.6)
    palm = [(12, 16), (48, 16), (52, 30), (48, 44), (34, 48), (16, 44), (10, 30)]
    shade(c, lambda k: smooth(k, palm, tension=0.3), glove, outline=ink, band=2.4, line=1.8)
    for x in (36, 44):
        shade(c, lambda k, x=x: ellipse(k, x, 44, 5.5, 6), glove, outline=ink, band=1.2,
              line=1.4)
    shade(c, lambda k: rounded_rect(k, 21, 34, 12, 42, 6), glove, outline=ink, band=1.6,
          line=1.8)
    c.move_to(23, 70)
    c.curve_to(25, 73, 29, 73, 31, 70)
    c.set_source_rgba(*with_alpha(ink, 0.5))
    c.set_line_width(1)
    c.stroke()
    # Thumb along the left side.
    shade(c, lambda k: smooth(k, [(10, 24), (16, 28), (20, 40), (14, 42), (8, 32)],
                              tension=0.3), glove, outline=ink, band=1.2, line=1.6)
    c.restore()
    return cv


def ready_sign():
    cv = Canvas(320, 116)
    size = fit_size(cv.ctx, "READY", 290, 88)
    text(cv.ctx, "READY", 160, 58, size, WHITE, outline=rgb("#0b2a5a"), stroke=5,
         gradient=(rgb("#ffffff"), rgb("#7fd0ff")), shadow=(0, 0, 0, 0.5), italic=True)
    return cv


def go_sign():
    cv = Canvas(236, 130)
    size = fit_size(cv.ctx, "GO!", 206, 104)
    text(cv.ctx, "GO!", 118, 65, size, WHITE, outline=rgb("#5a1400"), stroke=6,
         gradient=(rgb("#fff6a0"), rgb("#ff8a1a")), shadow=(0, 0, 0, 0.5), italic=True)
    return cv


def boss_panel():
    """The warning banner's strip, 480 wide, with hazard stripes along both edges."""
    cv = Canvas(480, 144)
    c = cv.ctx
    c.rectangle(0, 14, 480, 116)
    c.set_source(linear(c, 0, 14, 0, 130, [(0, with_alpha(rgb("#3a0608"), 0.92)),
                                            (0.5, with_alpha(rgb("#6a0c10"), 0.92)),
                                            (1, with_alpha(rgb("#3a0608"), 0.92))]))
    c.fill()
    for y in (0, 130):
        c.save()
        c.rectangle(0, y, 480, 14)
        c.clip()
        c.set_source_rgba(*rgb("#ffcc1a"))
        c.paint()
        for x in range(-20, 500, 28):
            polygon(c, [(x, y + 14), (x + 14, y + 14), (x + 28, y), (x + 14, y)])
            c.set_source_rgba(*rgb("#1a1410"))
            c.fill()
        c.restore()
    c.rectangle(0, 14, 480, 2)
    c.rectangle(0, 128, 480, 2)
    c.set_source_rgba(*rgb("#ff7a5a"))
    c.fill()
    return cv


def boss_warning(frame):
    cv = Canvas(210, 64)
    bright = [1.0, 0.55, 1.0, 0.3][frame]
    glow_ellipse(cv.ctx, 105, 32, 100, 30, with_alpha(rgb("#ff2a10"), 0.35 * bright))
    size = fit_size(cv.ctx, "WARNING", 190, 44)
    text(cv.ctx, "WARNING", 105, 32, size, with_alpha(WHITE, 0.4 + 0.6 * bright),
         outline=rgb("#5a0000"), stroke=3,
         gradient=(with_alpha(rgb("#ffffff"), 0.4 + 0.6 * bright),
                   with_alpha(rgb("#ff5a3a"), 0.4 + 0.6 * bright)), italic=True)
    return cv


def boss_bar():
    cv = Canvas(16, 180)
    c = cv.ctx
    c.rectangle(0, 0, 16, 180)
    c.set_source(linear(c, 0, 0, 16, 0, [(0, rgb("#ff7a4a")), (0.4, rgb("#ff3a1e")),
                                          (1, rgb("#a01008"))]))
    c.fill()
    c.rectangle(3, 0, 3, 180)
    c.set_source_rgba(1, 1, 1, 0.3)
    c.fill()
    return cv


def boss_gauge_frame():
    """Drawn over the gauge: centred at (450, 480) with the bar at (445, 435), so the window is
    x 9..25 and the lowest 180 points above a 10-point foot; a badge on top."""
    cv = Canvas(44, 292)
    c = cv.ctx
    win_x, win_w, win_bottom, win_h = 9, 16, 292 - 10, 180
    win_top = win_bottom - win_h
    c.save()
    rounded_rect(c, 2, win_top - 6, 30, win_h + 12, 8)
    outer = c.copy_path()
    rounded_rect(c, win_x, win_top, win_w, win_h, 2)
    c.append_path(outer)
    c.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    c.set_source_rgba(*with_alpha(NAVY, 0.95))
    c.fill()
    c.restore()
    rounded_rect(c, 2, win_top - 6, 30, win_h + 12, 8)
    c.set_source_rgba(*STEEL)
    c.set_line_width(2)
    c.stroke()
    rounded_rect(c, win_x - 1, win_top - 1, win_w + 2, win_h + 2, 2)
    c.set_source_rgba(0, 0, 0, 0.8)
    c.set_line_width(1.5)
    c.stroke()
    # Badge: a horned skull plate reading BOSS.
    panel(c, 2, 4, 40, win_top - 16, r=10, fill=rgb("#4a0a10"), rim=STEEL, rim_width=2)
    skull = [(22, 14), (33, 20), (34, 34), (29, 42), (15, 42), (10, 34), (11, 20)]
    shade(c, lambda k: smooth(k, skull, tension=0.3), rgb("#f0e8dc"), band=1.6, line=1.2)
    for dx in (-6, 6):
        ellipse(c, 22 + dx, 30, 3.4, 4)
        c.set_source_rgba(*rgb("#2a0a0a"))
        c.fill()
    c.save()
    c.translate(22, win_top - 36)
    c.rotate(-math.pi / 2)
    text(c, "BOSS", 0, 0, 17, GOLD, outline=rgb("#3a1400"), stroke=1.4)
    c.restore()
    return cv


def frames():
    out = {
        "pause_z.png": lambda: round_button(54, "steel", pause_icon),
        "boom_0.png": lambda: round_button(86, "red", bomb_icon),
        "boom_1.png": lambda: round_button(86, "red", bomb_icon, pressed=True),
        "lightting_0.png": lambda: round_button(86, "blue", bolt_icon),
        "lightting_1.png": lambda: round_button(86, "blue", bolt_icon, pressed=True),
        "add_fire.png": add_fire, "fire_panel.png": fire_panel, "hero_hp.png": hp_frame,
        "hero_bar.png": hp_bar, "scorepanel.png": score_panel, "jian.png": minus_sign,
        "gold_unable.png": gold_unable, "finger_0.png": lambda: finger(False),
        "finger_1.png": lambda: finger(True), "ready.png": ready_sign, "go.png": go_sign,
        "boss_panel.png": boss_panel, "bossBar.png": boss_bar, "bossHP.png": boss_gauge_frame,
    }
    for k in range(4):
        out["game_b_%d.png" % k] = lambda k=k: shot_type_icon(k)
        out["boss_apper_%d.png" % k] = lambda k=k: boss_warning(k)
    for d in range(10):
        out["num_jian_%d.png" % d] = lambda d=d: minus_digit(d)
    return out

