"""Frames of the start menu, the hangar shop, the results cards, the daily reward and the pause
and game-over panels."""

import math

from PIL import Image

from draw import (Canvas, ellipse, fit_size, glow, glow_ellipse, linear, points, polygon, rgb,
                  rounded_rect, shade, smooth, star_points, text, with_alpha)
from draw.ui import GOLD, NAVY, STEEL, WHITE, coin, inset, panel, round_button, word_button
from sprites import hero

CAPTION = rgb("#9fd8ff")


# ---- Start menu -------------------------------------------------------------------------------

def title():
    cv = Canvas(440, 210)
    c = cv.ctx
    # A lance of light behind the name, with the fighter's silhouette climbing along it.
    glow_ellipse(c, 220, 105, 215, 100, with_alpha(rgb("#4fc8ff"), 0.25), inner=0.2)
    polygon(c, [(20, 150), (430, 60), (436, 70), (30, 162)])
    c.set_source(linear(c, 20, 150, 436, 66, [(0, with_alpha(rgb("#4fe3ff"), 0.0)),
                                               (1, with_alpha(rgb("#e8fbff"), 0.95))]))
    c.fill()
    plane = hero.hero_plane(0.75).image().rotate(-60, expand=True, resample=Image.BICUBIC)
    cv.paste(plane, 330, 8)
    text(c, "AEROLANCE", 214, 112, fit_size(c, "AEROLANCE", 400, 78), WHITE,
         outline=rgb("#0b2a5a"), stroke=6, gradient=(rgb("#ffffff"), rgb("#5ab8ff")),
         shadow=(0, 0, 0, 0.5), italic=True)
    text(c, "SKY STRIKE SQUADRON", 214, 176, 20, GOLD, outline=rgb("#3a2000"), stroke=2)
    return cv


def gear_icon(c, x, y, r):
    polygon(c, star_points(x, y, r, r * 0.78, n=8, turn=0))
    c.set_source_rgba(*rgb("#e8eef4"))
    c.fill()
    c.arc(x, y, r * 0.62, 0, 2 * math.pi)
    c.fill()
    c.arc(x, y, r * 0.3, 0, 2 * math.pi)
    c.set_source_rgba(*rgb("#3a4a5a"))
    c.fill()


def note_icon(on):
    def draw(c, x, y, r):
        c.set_source_rgba(*WHITE)
        ellipse(c, x - r * 0.45, y + r * 0.55, r * 0.34, r * 0.26)
        c.fill()
        ellipse(c, x + r * 0.45, y + r * 0.4, r * 0.34, r * 0.26)
        c.fill()
        c.set_line_width(r * 0.16)
        c.move_to(x - r * 0.15, y + r * 0.55)
        c.line_to(x - r * 0.15, y - r * 0.6)
        c.line_to(x + r * 0.75, y - r * 0.75)
        c.line_to(x + r * 0.75, y + r * 0.4)
        c.stroke()
        if not on:
            _strike(c, x, y, r)
    return draw


def speaker_icon(on):
    def draw(c, x, y, r):
        c.set_source_rgba(*WHITE)
        polygon(c, [(x - r * 0.8, y - r * 0.3), (x - r * 0.4, y - r * 0.3),
                    (x + r * 0.1, y - r * 0.75), (x + r * 0.1, y + r * 0.75),
                    (x - r * 0.4, y + r * 0.3), (x - r * 0.8, y + r * 0.3)])
        c.fill()
        c.set_line_width(r * 0.14)
        for k in (0.45, 0.75):
            c.arc(x + r * 0.1, y, r * k, -0.8, 0.8)
            c.stroke()
        if not on:
            _strike(c, x, y, r)
    return draw


def _strike(c, x, y, r):
    c.set_line_width(r * 0.22)
    c.set_source_rgba(*rgb("#e8321e"))
    c.move_to(x - r * 0.85, y - r * 0.85)
    c.line_to(x + r * 0.85, y + r * 0.85)
    c.stroke()


def help_icon(c, x, y, r):
    text(c, "?", x, y + 1, r * 2.0, WHITE, outline=rgb("#0b3a2a"), stroke=1.5)


def switch_button(icon, caption, on):
    cv = round_button(92, "blue" if on else "steel", icon(on))
    text(cv.ctx, caption, 46, 80, 12, WHITE, outline=rgb("#0b1730"), stroke=1.5)
    return cv


def set_panel():
    cv = Canvas(440, 130)
    panel(cv.ctx, 4, 4, 432, 122, r=22)
    return cv


def help_button():
    cv = round_button(92, "green", help_icon)
    text(cv.ctx, "HELP", 46, 80, 12, WHITE, outline=rgb("#0b1730"), stroke=1.5)
    return cv


# ---- Hangar shop ------------------------------------------------------------------------------

def item_panel(armed):
    cv = Canvas(464, 140)
    c = cv.ctx
    rim = rgb("#ffd84a") if armed else STEEL
    fill = rgb("#1c3a66") if armed else NAVY
    panel(c, 4, 6, 456, 128, r=20, fill=fill, rim=rim, rim_width=3.5 if armed else 3)
    if armed:
        glow_ellipse(c, 232, 70, 200, 60, with_alpha(rgb("#ffd84a"), 0.08))
    return cv


def shield_item():
    cv = Canvas(88, 88)
    c = cv.ctx
    glow(c, 44, 44, 42, with_alpha(rgb("#3ad0ff"), 0.3))
    shape = [(44, 8), (74, 18), (70, 50), (44, 80), (18, 50), (14, 18)]
    shade(c, lambda k: smooth(k, shape, tension=0.25), rgb("#3a9af0"), outline=rgb("#0a2a5a"),
          band=4)
    text(c, "+", 44, 40, 34, WHITE, outline=rgb("#0a2a5a"), stroke=2)
    _clock(c, 64, 64, 14)
    return cv


def _clock(c, x, y, r):
    c.arc(x, y, r, 0, 2 * math.pi)
    c.set_source_rgba(*WHITE)
    c.fill_preserve()
    c.set_source_rgba(*rgb("#0a2a5a"))
    c.set_line_width(2)
    c.stroke()
    c.move_to(x, y)
    c.line_to(x, y - r * 0.7)
    c.move_to(x, y)
    c.line_to(x + r * 0.5, y)
    c.stroke()


def armour_item():
    cv = Canvas(88, 88)
    c = cv.ctx
    glow(c, 44, 44, 42, with_alpha(rgb("#ffb03a"), 0.25))
    plate = [(44, 6), (78, 20), (74, 60), (44, 82), (14, 60), (10, 20)]
    shade(c, lambda k: polygon(k, plate), rgb("#9aa8b8"), outline=rgb("#2a3440"), band=5)
    inner = [(44, 20), (64, 28), (62, 54), (44, 68), (26, 54), (24, 28)]
    shade(c, lambda k: polygon(k, inner), rgb("#c8d2dc"), outline=rgb("#2a3440"), band=3)
    for (x, y) in ((30, 24), (58, 24), (44, 72)):
        c.arc(x, y, 2.2, 0, 2 * math.pi)
        c.set_source_rgba(*rgb("#2a3440"))
        c.fill()
    return cv


def wing_item(kind):
    cv = Canvas(120, 100)
    c = cv.ctx
    glow(c, 60, 50, 50, with_alpha(rgb("#4fc8ff"), 0.3))
    plane = hero.wing_plane(kind, 2).image()
    width, height = points(plane)
    cv.paste(plane, 60 - width // 2, 50 - height // 2)
    return cv


def item_name(label, color=rgb("#ffffff"), width=236):
    """Upgrade names show at 0.7 beside the bar; wing names sit on the 150-wide button."""
    cv = Canvas(width + 14, 50)
    size = fit_size(cv.ctx, label, width, 32)
    text(cv.ctx, label, cv.cx, 25, size, color, outline=rgb("#0b1730"), stroke=2.6,
         shadow=(0, 0, 0, 0.4))
    return cv


def bar_back():
    cv = Canvas(134, 26)
    inset(cv.ctx, 1, 1, 132, 24, r=8)
    return cv


def bar_fill():
    cv = Canvas(128, 18)
    c = cv.ctx
    rounded_rect(c, 0, 0, 128, 18, 6)
    c.set_source(linear(c, 0, 0, 0, 18, [(0, rgb("#9af0ff")), (0.5, rgb("#2ab8f0")),
                                          (1, rgb("#0a6aa8"))]))
    c.fill()
    for x in range(12, 128, 13):
        c.rectangle(x, 2, 1.2, 14)
        c.set_source_rgba(0, 0, 0, 0.25)
        c.fill()
    return cv


def unlock_mark():
    cv = Canvas(210, 64)
    c = cv.ctx
    coin(c, 32, 32, 22)
    text(c, "UNLOCK", 128, 32, 34, GOLD, outline=rgb("#3a2000"), stroke=2.6)
    return cv


def sgold():
    cv = Canvas(46, 46)
    coin(cv.ctx, 23, 23, 18)
    return cv


def wing_button(pressed):
    return word_button("", 150, 64, "teal", pressed)


# ---- Results ----------------------------------------------------------------------------------

def win_plaque():
    cv = Canvas(450, 200)
    c = cv.ctx
    glow_ellipse(c, 225, 100, 222, 98, with_alpha(rgb("#ffd84a"), 0.25), inner=0.2)
    panel(c, 20, 40, 410, 120, r=30, fill=rgb("#1a2f5a"), rim=rgb("#ffd84a"), rim_width=4)
    for side in (-1, 1):
        _laurel(c, 225 + side * 196, 150, side)
    for i, x in enumerate((165, 225, 285)):
        r = 22 if i == 1 else 16
        shade(c, lambda k, x=x, r=r: polygon(k, star_points(x, 20 + (0 if i == 1 else 8), r,
                                                             r * 0.45)),
              rgb("#ffd84a"), outline=rgb("#6a4000"), band=3)
    return cv


def _laurel(c, x, y, side):
    """A laurel branch climbing from (x, y) at a plaque's end, leaves along an arc."""
    gold, ink = rgb("#ffd84a"), rgb("#6a4000")
    for i in range(6):
        t = i / 5.0
        px = x + side * (14 - math.sin(t * 2.6) * 18)
        py = y - t * 104
        for lean in (-1, 1):
            c.save()
            c.translate(px + lean * 5, py)
            c.rotate(side * (0.6 + lean * 0.55) - side * t * 0.4)
            shade(c, lambda k: ellipse(k, 0, 0, 9, 3.8), gold, outline=ink, band=1.4, line=1.0)
            c.restore()


def win_word(word, upper):
    cv = Canvas(230, 140)
    y = 40 if upper else 100
    size = fit_size(cv.ctx, word, 216, 48)
    text(cv.ctx, word, 115, y, size, WHITE, outline=rgb("#4a2a00"), stroke=3.4,
         gradient=(rgb("#fffbe0"), rgb("#ffc21a")), shadow=(0, 0, 0, 0.5), italic=True)
    return cv


def win_title():
    cv = Canvas(150, 54)
    text(cv.ctx, "REWARD", 75, 27, 32, GOLD, outline=rgb("#3a2000"), stroke=2.6,
         shadow=(0, 0, 0, 0.5))
    return cv


def win_msg():
    cv = Canvas(380, 50)
    text(cv.ctx, "TURN OVER ONE CARD", 190, 25, 26, WHITE, outline=rgb("#0b1730"), stroke=2.4)
    return cv


def close_icon(c, x, y, r):
    c.set_line_width(r * 0.4)
    c.set_source_rgba(*WHITE)
    for s in (1, -1):
        c.move_to(x - r * 0.6, y - s * r * 0.6)
        c.line_to(x + r * 0.6, y + s * r * 0.6)
        c.stroke()


def card_face():
    """210 x 240; everything else of a card is placed in this frame's space."""
    cv = Canvas(210, 240)
    panel(cv.ctx, 3, 3, 204, 234, r=18, fill=rgb("#10203e"), rim=STEEL)
    return cv


def _value_plate(c):
    # The plate under the value label (card space y 20..100 is image y 140..220).
    inset(c, 22, 142, 166, 76, r=14, fill=rgb("#0b1730"))


def card_cover(frame=0, frames=7):
    """The cover at (105, 120) of the card: a face-down pattern above a plain value plate.
    Frames 1.. flip it over: it narrows, then opens on a bright face."""
    cv = Canvas(200, 230)
    c = cv.ctx
    t = frame / float(frames - 1)
    squash = abs(math.cos(t * math.pi)) if frame else 1.0
    opened = t > 0.5
    c.save()
    c.translate(100, 115)
    c.scale(max(0.06, squash), 1)
    c.translate(-100, -115)
    if not opened:
        rounded_rect(c, 4, 4, 192, 222, 16)
        c.set_source(linear(c, 0, 4, 0, 226, [(0, rgb("#2f6ad0")), (1, rgb("#16388a"))]))
        c.fill()
        rounded_rect(c, 4, 4, 192, 222, 16)
        c.set_source_rgba(*STEEL)
        c.set_line_width(3)
        c.stroke()
        c.save()
        rounded_rect(c, 14, 14, 172, 110, 10)
        c.clip()
        for i in range(-10, 20):
            c.move_to(i * 14, 14)
            c.line_to(i * 14 + 110, 124)
            c.set_source_rgba(1, 1, 1, 0.08)
            c.set_line_width(5)
            c.stroke()
        c.restore()
        shade(c, lambda k: polygon(k, star_points(100, 70, 34, 15)), rgb("#ffd84a"),
              outline=rgb("#6a4000"), band=3)
        text(c, "?", 100, 73, 30, WHITE, outline=rgb("#3a2000"), stroke=2)
    else:
        rounded_rect(c, 4, 4, 192, 222, 16)
        c.set_source(linear(c, 0, 4, 0, 226, [(0, rgb("#fff2b0")), (1, rgb("#e8a020"))]))
        c.fill()
        glow(c, 100, 80, 90, with_alpha(WHITE, 0.6))
    _value_plate(c)
    c.restore()
    return cv


def card_gold(frame=0, frames=8):
    """At (105, 135) of the card: an opaque open face over the cover's pattern (image rows
    0..134), transparent below so the value plate and its label stay in view."""
    cv = Canvas(200, 200)
    c = cv.ctx
    c.save()
    rounded_rect(c, 4, 4, 192, 131, 14)
    c.clip()
    c.set_source(linear(c, 0, 4, 0, 135, [(0, rgb("#3a2a6a")), (1, rgb("#1a1440"))]))
    c.paint()
    glow(c, 100, 80, 110, with_alpha(rgb("#ffd84a"), 0.45), inner=0.1)
    for (x, y, r) in ((60, 96, 20), (140, 96, 20), (100, 100, 22), (80, 72, 20), (120, 72, 20),
                      (100, 48, 22)):
        coin(c, x, y, r)
    # A shine sweeps across while the animation runs.
    sx = -60 + frame * 300 / max(1, frames - 1)
    polygon(c, [(sx, 4), (sx + 30, 4), (sx - 30, 135), (sx - 60, 135)])
    c.set_source_rgba(1, 1, 1, 0.35)
    c.fill()
    c.restore()
    rounded_rect(c, 4, 4, 192, 131, 14)
    c.set_source_rgba(*rgb("#ffd84a"))
    c.set_line_width(3)
    c.stroke()
    return cv


def win_announce():
    """Behind the picked card's value, which is drawn at x 295 of the screen (image x 255)."""
    cv = Canvas(400, 110)
    c = cv.ctx
    panel(c, 4, 4, 392, 102, r=26, fill=rgb("#3a1a5a"), rim=rgb("#ffd84a"), rim_width=4)
    text(c, "YOU WIN", 104, 55, 34, GOLD, outline=rgb("#3a2000"), stroke=2.6)
    inset(c, 190, 22, 130, 66, r=12, fill=rgb("#1a0a30"))
    coin(c, 352, 55, 22)
    return cv


# ---- Daily reward -----------------------------------------------------------------------------

DAY_CELLS = [(115, 570), (245, 570), (375, 570), (115, 390), (245, 390), (375, 390)]


def day_panel():
    """450 x 600 about (240, 400); the six day cells are centred on the markers' places."""
    cv = Canvas(450, 600)
    c = cv.ctx

    def img(x, y):
        return (x - 15, 700 - y)

    panel(c, 4, 4, 442, 592, r=28)
    text(c, "DAILY REWARD", 225, 40, 38, GOLD, outline=rgb("#3a2000"), stroke=3,
         shadow=(0, 0, 0, 0.4))
    for day, (x, y) in enumerate(DAY_CELLS, 1):
        ix, iy = img(x, y)
        inset(c, ix - 56, iy - 62, 112, 124, r=14, fill=rgb("#0e1e3e"))
        text(c, "DAY %d" % day, ix, iy - 44, 19, CAPTION, outline=rgb("#06101e"), stroke=1.6)
        coin(c, ix, iy + 2, 16 + day * 1.5)
        text(c, str(500 * day), ix, iy + 42, 22, WHITE, outline=rgb("#06101e"), stroke=2)
    text(c, "Come back every day:", 225, 430, 20, WHITE, bold=False)
    text(c, "the reward grows for six days in a row.", 225, 458, 18, CAPTION, bold=False)
    return cv


def day_marker(frame, frames=6):
    """Over the current day's cell: a glowing frame and a turning shine."""
    cv = Canvas(122, 134)
    c = cv.ctx
    cx, cy = 61, 67
    pulse = 0.6 + 0.4 * math.sin(frame * 2 * math.pi / frames)
    glow(c, cx, cy, 60, with_alpha(rgb("#ffd84a"), 0.35 * pulse))
    for i in range(8):
        a = i * math.pi / 4 + frame * math.pi / (4 * frames) * 2
        c.move_to(cx, cy)
        c.line_to(cx + math.cos(a - 0.12) * 56, cy + math.sin(a - 0.12) * 56)
        c.line_to(cx + math.cos(a + 0.12) * 56, cy + math.sin(a + 0.12) * 56)
        c.close_path()
        c.set_source_rgba(1, 0.95, 0.6, 0.22 * pulse)
        c.fill()
    rounded_rect(c, 4, 4, 114, 126, 14)
    c.set_source_rgba(*with_alpha(rgb("#ffd84a"), 0.95))
    c.set_line_width(4)
    c.stroke()
    polygon(c, star_points(100, 20, 9 * pulse + 4, 3.5, n=4))
    c.set_source_rgba(1, 1, 1, 0.95)
    c.fill()
    return cv


# ---- Pause and game over ----------------------------------------------------------------------

def pause_panel():
    """340 x 380 about (240, 425): buttons at y 540 and 330, the caption between them."""
    cv = Canvas(340, 380)
    c = cv.ctx
    panel(c, 4, 4, 332, 372, r=28)
    text(c, "PAUSED", 170, 180, 44, WHITE, outline=rgb("#0b1730"), stroke=3,
         gradient=(rgb("#ffffff"), rgb("#8ad0ff")), shadow=(0, 0, 0, 0.4))
    return cv


def over_panel():
    """420 x 400 about (240, 440): the score's digits start at x 230 of the screen (image x
    200) on the row y 470..531 (image y 109..170); the buttons sit at y 290 (image y 350)."""
    cv = Canvas(420, 400)
    c = cv.ctx
    panel(c, 4, 4, 412, 392, r=30, fill=rgb("#2a1020"), rim=rgb("#e8b0b0"))
    text(c, "GAME OVER", 210, 44, 46, WHITE, outline=rgb("#3a0008"), stroke=3.4,
         gradient=(rgb("#ffffff"), rgb("#ff7a6a")), shadow=(0, 0, 0, 0.5))
    text(c, "SCORE", 112, 140, 30, GOLD, outline=rgb("#3a2000"), stroke=2.4)
    inset(c, 190, 102, 214, 76, r=12, fill=rgb("#1a0810"))
    text(c, "Your squadron will fly again.", 210, 240, 20, rgb("#f0d0d0"), bold=False)
    return cv


def frames():
    out = {
        "title.png": title,
        "start_0.png": lambda: word_button("START", 250, 86, "orange"),
        "start_1.png": lambda: word_button("START", 250, 86, "orange", pressed=True),
        "set_0.png": lambda: round_button(74, "steel", gear_icon),
        "set_1.png": lambda: round_button(74, "steel", gear_icon, pressed=True),
        "setpanel.png": set_panel,
        "psound_1.png": lambda: switch_button(note_icon, "MUSIC", True),
        "psound_0.png": lambda: switch_button(note_icon, "MUSIC", False),
        "pmusic_1.png": lambda: switch_button(speaker_icon, "SOUND", True),
        "pmusic_0.png": lambda: switch_button(speaker_icon, "SOUND", False),
        "help_0.png": help_button,
        "sgold.png": sgold,
        "menu_0.png": lambda: word_button("MENU", 116, 54, "blue"),
        "menu_1.png": lambda: word_button("MENU", 116, 54, "blue", pressed=True),
        "start_s0.png": lambda: word_button("START", 116, 54, "orange"),
        "start_s1.png": lambda: word_button("START", 116, 54, "orange", pressed=True),
        "itempanel.png": lambda: item_panel(False), "itempanel_2.png": lambda: item_panel(True),
        "item_s_1.png": shield_item, "item_s_2.png": armour_item,
        "item_s_3.png": lambda: wing_item(0), "item_s_4.png": lambda: wing_item(1),
        "item_s_5.png": lambda: wing_item(2),
        "item_n_1.png": lambda: item_name("SHIELD TIME"),
        "item_n_2.png": lambda: item_name("ARMOUR"),
        "item_n_3.png": lambda: item_name("SPARROW", width=132),
        "item_n_4.png": lambda: item_name("HAWK", width=132),
        "item_n_5.png": lambda: item_name("FALCON", width=132),
        "bar_s_0.png": bar_back, "bar_s_1.png": bar_fill,
        "qh_btn_0.png": lambda: word_button("UPGRADE", 150, 64, "green"),
        "qh_btn_1.png": lambda: word_button("UPGRADE", 150, 64, "green", pressed=True),
        "wing_btn_0.png": lambda: wing_button(False), "wing_btn_1.png": lambda: wing_button(True),
        "item_wn_3.png": unlock_mark,
        "win_panel_2.png": win_plaque, "win_s1.png": lambda: win_word("MISSION", True),
        "win_s2.png": lambda: win_word("COMPLETE", False), "win_title.png": win_title,
        "win_msg.png": win_msg, "winclose.png": lambda: round_button(64, "red", close_icon),
        "win_next.png": lambda: word_button("NEXT", 140, 62, "green"),
        "win_panel.png": card_face, "w_msg_0.png": win_announce,
        "daypanel.png": day_panel,
        "dayget_0.png": lambda: word_button("COLLECT", 230, 76, "gold"),
        "dayget_1.png": lambda: word_button("COLLECT", 230, 76, "gold", pressed=True),
        "pausePanel.png": pause_panel,
        "continue_game.png": lambda: word_button("CONTINUE", 250, 80, "green"),
        "back_menu.png": lambda: word_button("MENU", 250, 80, "blue"),
        "over_panel.png": over_panel,
        "over_retry_btn.png": lambda: word_button("RETRY", 176, 70, "orange"),
        "over_menu_btn.png": lambda: word_button("MENU", 176, 70, "blue"),
    }
    for f in range(7):
        out["w_card_%d.png" % f] = lambda f=f: card_cover(f)
    for f in range(8):
        out["w_gold_%d.png" % f] = lambda f=f: card_gold(f)
    for f in range(6):
        out["d_gold_%d.png" % f] = lambda f=f: day_marker(f)
    return out
