"""Full-screen pictures (loading, help, the low-health overlay), the shop's frame band and the
label-atlas digit strips."""

import math

import cairo

from draw import Canvas, glow, linear, points, polygon, rgb, text, with_alpha
from draw.ui import GOLD, STEEL, WHITE, coin, digit_strip, panel
from sprites import hero, hud, items, scenery

CAPTION = rgb("#9fd8ff")


def loading():
    cv = Canvas(480, 800)
    cv.paste(scenery.menu_background())
    c = cv.ctx
    plane = hero.hero_plane(2).image()
    cv.paste(plane, 240 - points(plane)[0] // 2, 300)
    glow(c, 240, 470, 60, with_alpha(rgb("#5fb8ff"), 0.5))
    text(c, "AEROLANCE", 240, 220, 56, WHITE, outline=rgb("#0b2a5a"), stroke=4,
         gradient=(rgb("#ffffff"), rgb("#5ab8ff")), italic=True, shadow=(0, 0, 0, 0.4))
    text(c, "LOADING", 240, 620, 32, WHITE, outline=rgb("#0b1730"), stroke=2.4)
    for i in range(3):
        c.arc(212 + i * 28, 660, 6, 0, 2 * math.pi)
        c.set_source_rgba(*with_alpha(rgb("#9fd8ff"), 0.45 + 0.25 * i))
        c.fill()
    return cv.image().convert("RGBA")


def help_row(c, y, icon_image, title, lines, cv, title_size=24, title_dy=26, line_size=19,
             step=24):
    """One row of a help page: the icon centred at x 70, the title and its lines beside it."""
    width, height = points(icon_image)
    cv.paste(icon_image, 70 - width // 2, int(y - height // 2))
    text(c, title, 130, y - title_dy, title_size, GOLD, outline=rgb("#2a1800"), stroke=1.8,
         align="left")
    for i, line in enumerate(lines):
        text(c, line, 130, y + 4 + i * step, line_size, WHITE, bold=False, align="left")


def help_backing():
    """The help page's ground, panel and title, under the rows of either kind of page."""
    cv = Canvas(480, 800)
    cv.paste(scenery.menu_background())
    panel(cv.ctx, 16, 16, 448, 768, r=28, alpha=0.9)
    text(cv.ctx, "HOW TO FLY", 240, 62, 40, WHITE, outline=rgb("#0b2a5a"), stroke=3,
         gradient=(rgb("#ffffff"), rgb("#7fd0ff")))
    return cv


def help_page():
    cv = help_backing()
    c = cv.ctx
    plane = hero.hero_plane(0.8).image()
    help_row(c, 150, plane, "MOVE", ["Drag anywhere on the screen:", "your fighter follows the",
                                      "finger and fires by itself."], cv)
    boom = hud.round_button(64, "red", hud.bomb_icon).image()
    help_row(c, 266, boom, "BOMB", ["Tap the button at lower left:", "a blast sweeps the screen",
                                     "clear of enemy fire."], cv)
    light = hud.round_button(64, "blue", hud.bolt_icon).image()
    help_row(c, 382, light, "LIGHTNING", ["The button at lower right", "sends ten rocket pods",
                                            "up the whole screen."], cv)
    plus = hud.add_fire().image()
    help_row(c, 492, plus, "FIRE POWER",
              ["Tap + at the top right to", "buy a shot level with gold."], cv)
    badge = items.letter_badge("B", rgb("#3458e8")).image()
    help_row(c, 594, badge, "PICK-UPS", ["Letters change your shot,", "arrows add streams, and",
                                          "shields, magnets and wings help."], cv)
    coin(c, 70, 702, 22)
    text(c, "HANGAR", 130, 682, 24, GOLD, outline=rgb("#2a1800"), stroke=1.8, align="left")
    text(c, "Spend gold on armour, shield", 130, 712, 19, WHITE, bold=False, align="left")
    text(c, "time and escort wing planes.", 130, 736, 19, WHITE, bold=False, align="left")
    text(c, "Tap to close", 240, 764, 15, CAPTION, bold=False)
    return cv.image().convert("RGB")


def low_health():
    """Over the whole battle at low health: a red vignette with cracks at the corners."""
    cv = Canvas(480, 800)
    c = cv.ctx
    rad = cairo.RadialGradient(240, 400, 200, 240, 400, 520)
    rad.add_color_stop_rgba(0, 0.7, 0, 0, 0)
    rad.add_color_stop_rgba(0.55, 0.75, 0.02, 0.02, 0.25)
    rad.add_color_stop_rgba(1, 0.6, 0, 0, 0.75)
    c.set_source(rad)
    c.paint()
    c.set_line_width(2)
    for (x, y, a0) in ((0, 0, 0.3), (480, 0, 2.0), (0, 800, -0.5), (480, 800, 3.6)):
        for k in range(4):
            a = a0 + k * 0.35
            px, py = x, y
            c.move_to(px, py)
            for step in range(5):
                px += math.cos(a + (step % 2) * 0.4 - 0.2) * 26
                py += math.sin(a + (step % 2) * 0.4 - 0.2) * 26
                c.line_to(px, py)
            c.set_source_rgba(1, 0.85, 0.85, 0.55)
            c.stroke()
    return cv.image()


def shop_band():
    """480 x 186: a metal bar along the bottom 70 points with a shaped upper edge, side rails up
    the full height; flipped, the same image frames the top of the screen."""
    cv = Canvas(480, 186)
    c = cv.ctx
    for x in (0, 472):
        c.rectangle(x, 0, 8, 186)
        c.set_source(linear(c, x, 0, x + 8, 0, [(0, rgb("#8a9aaa")), (1, rgb("#3a4a5a"))]))
        c.fill()
    edge = [(0, 186), (0, 112), (150, 112), (170, 124), (310, 124), (330, 112), (480, 112),
            (480, 186)]
    polygon(c, edge)
    c.set_source(linear(c, 0, 112, 0, 186, [(0, rgb("#2a4068")), (1, rgb("#0b1730"))]))
    c.fill()
    c.move_to(0, 112)
    for p in edge[1:-1]:
        c.line_to(*p)
    c.set_source_rgba(*STEEL)
    c.set_line_width(3)
    c.stroke()
    c.move_to(0, 118)
    for p in [(150, 118), (170, 130), (310, 130), (330, 118), (480, 118)]:
        c.line_to(*p)
    c.set_source_rgba(*with_alpha(STEEL, 0.4))
    c.set_line_width(1)
    c.stroke()
    for x in range(20, 480, 40):
        c.arc(x, 170, 2, 0, 2 * math.pi)
        c.set_source_rgba(*with_alpha(STEEL, 0.6))
        c.fill()
    return cv.image()


def score_digits():
    return digit_strip(20, 34, 31, rgb("#ffffff"), rgb("#ffd24a"), rgb("#3a2000")).image()


def over_digits():
    return digit_strip(30, 61, 58, rgb("#fff6c0"), rgb("#ffb020"), rgb("#4a1800"),
                       stroke=3).image()


def gold_digits():
    return digit_strip(22, 42, 40, rgb("#fff6c0"), rgb("#ffc21a"), rgb("#4a2800")).image()
