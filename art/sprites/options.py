"""Frames of the options page (volumes, assists, key bindings), its button on the settings panel,
the ring that outlines enemy shots, the desktop's help page and the ending screen."""

import math

from draw import Canvas, glow, points, polygon, rgb, star_points, text, with_alpha
from draw.ui import GOLD, NAVY_DEEP, STEEL, WHITE, inset, panel, round_button, word_button
from sprites import hero, hud, scenery, screens

CAPTION = rgb("#9fd8ff")
# Row captions are drawn here; the values that change are the game's labels.
ROWS = [("MUSIC", 92), ("EFFECTS", 152)]
ASSIST_ROWS = [("GAME SPEED", 262), ("STURDY HULL", 317), ("LESS SHAKE", 372),
               ("SHOT OUTLINE", 427)]


def options_panel():
    """460 x 760 about (240, 410): screen y = 790 - image y."""
    cv = Canvas(460, 760)
    c = cv.ctx
    panel(c, 4, 4, 452, 752, r=28, alpha=1.0)
    text(c, "OPTIONS", 230, 42, 40, WHITE, outline=rgb("#0b2a5a"), stroke=3,
         gradient=(rgb("#ffffff"), rgb("#7fd0ff")), shadow=(0, 0, 0, 0.4))
    for caption, y in ROWS:
        text(c, caption, 30, y, 22, WHITE, outline=rgb("#0b1730"), stroke=1.6, align="left")
        inset(c, 292, y - 20, 66, 40, r=10)
    text(c, "ASSISTS", 230, 212, 24, GOLD, outline=rgb("#2a1800"), stroke=1.8)
    text(c, "Each makes battles easier in one way.", 230, 234, 14, CAPTION, bold=False)
    for caption, y in ASSIST_ROWS:
        text(c, caption, 30, y, 20, WHITE, outline=rgb("#0b1730"), stroke=1.6, align="left")
    return cv


def keys_panel_band():
    """The key bindings' heading, over the lower part of the panel on the desktop: 440 x 40."""
    cv = Canvas(440, 40)
    c = cv.ctx
    c.move_to(10, 8)
    c.line_to(430, 8)
    c.set_source_rgba(*with_alpha(STEEL, 0.6))
    c.set_line_width(1.5)
    c.stroke()
    text(c, "KEYS  (tap one, then press a key)", 220, 26, 18, GOLD, outline=rgb("#2a1800"),
         stroke=1.4)
    return cv


def _sign(minus):
    def draw(c, x, y, r):
        c.set_source_rgba(*WHITE)
        c.rectangle(x - r * 0.75, y - r * 0.2, r * 1.5, r * 0.4)
        c.fill()
        if not minus:
            c.rectangle(x - r * 0.2, y - r * 0.75, r * 0.4, r * 1.5)
            c.fill()
    return draw


def shot_ring():
    """64 x 64: a white ring between two black ones, laid under an enemy shot so that it reads on
    any ground, light or dark."""
    cv = Canvas(64, 64)
    c = cv.ctx
    for width, colour in ((11, (0, 0, 0, 0.95)), (5, (1, 1, 1, 1))):
        c.arc(32, 32, 25, 0, 2 * math.pi)
        c.set_source_rgba(*colour)
        c.set_line_width(width)
        c.stroke()
    return cv.image()


def help_page_desktop():
    """The help page with the keys and the gamepad instead of the last rows: the keyboard column
    is left to the game, which writes the keys as they are bound."""
    cv = screens.help_backing()
    c = cv.ctx
    rows = [(150, hero.hero_plane(0.6).image(), "MOVE",
             ["Drag anywhere: your fighter", "follows and fires by itself."]),
            (250, hud.round_button(56, "red", hud.bomb_icon).image(), "BOMB",
             ["The button at lower left clears", "the screen of enemy fire."]),
            (350, hud.round_button(56, "blue", hud.bolt_icon).image(), "LIGHTNING",
             ["The button at lower right sends", "ten rocket pods up the screen."]),
            (440, hud.add_fire().image(), "FIRE POWER",
             ["Tap + at the top right to buy", "a shot level with gold."])]
    for y, icon, title, lines in rows:
        screens.help_row(c, y, icon, title, lines, cv, title_size=22, title_dy=22, line_size=17,
                         step=22)
    text(c, "KEYS AND GAMEPAD", 240, 516, 26, GOLD, outline=rgb("#2a1800"), stroke=1.8)
    inset(c, 40, 536, 400, 206, r=12, fill=NAVY_DEEP)
    text(c, "KEYBOARD", 220, 552, 14, CAPTION, bold=True)
    text(c, "GAMEPAD", 360, 552, 14, CAPTION, bold=True)
    pad = ["stick, d-pad", "A", "B", "Start", "Back", "—"]
    for i, (action, button) in enumerate(zip(["Fly", "Bomb", "Lightning", "Pause", "Back",
                                              "Fullscreen"], pad)):
        y = 578 + i * 28
        text(c, action, 56, y, 17, WHITE, bold=True, align="left")
        text(c, button, 360, y, 16, WHITE, bold=False)
    text(c, "Tap to close", 240, 764, 15, CAPTION, bold=False)
    return cv.image().convert("RGB")


def ending():
    """After the twelfth stage's battle: the whole campaign cleared, the score below the middle
    (the game writes it at y 330 of the screen)."""
    cv = Canvas(480, 800)
    cv.paste(scenery.stage(12))
    c = cv.ctx
    c.rectangle(0, 0, 480, 800)
    c.set_source_rgba(0, 0, 0.05, 0.45)
    c.fill()
    glow(c, 240, 330, 170, with_alpha(rgb("#ffd84a"), 0.35))
    for i in range(12):
        a = -math.pi / 2 + (i - 5.5) * 0.2
        x = 240 + math.cos(a) * 150
        y = 400 + math.sin(a) * 170
        polygon(c, star_points(x, y, 13, 5.5, n=5))
        c.set_source_rgba(*GOLD)
        c.fill_preserve()
        c.set_source_rgba(*rgb("#5a3400"))
        c.set_line_width(1.5)
        c.stroke()
    plane = hero.hero_plane(1.2).image()
    cv.paste(plane, 240 - points(plane)[0] // 2, 270)
    text(c, "ALL TWELVE", 240, 90, 46, WHITE, outline=rgb("#0b2a5a"), stroke=3.4,
         gradient=(rgb("#ffffff"), rgb("#ffd86a")), shadow=(0, 0, 0, 0.5))
    text(c, "STAGES CLEARED", 240, 142, 40, WHITE, outline=rgb("#0b2a5a"), stroke=3,
         gradient=(rgb("#ffffff"), rgb("#ffd86a")), shadow=(0, 0, 0, 0.5))
    panel(c, 60, 420, 360, 110, r=22)
    text(c, "SCORE", 240, 446, 24, GOLD, outline=rgb("#2a1800"), stroke=1.8)
    text(c, "The skies are safe again. Well flown!", 240, 600, 21, WHITE,
         outline=rgb("#0b1730"), stroke=1.6)
    text(c, "Tap to go on to the menu", 240, 740, 17, CAPTION, bold=False)
    return cv.image().convert("RGB")


def _toggle(word, colour, pressed):
    return word_button(word, 104, 46, colour, pressed=pressed)


def frames():
    out = {
        "options_0.png": lambda: word_button("OPTIONS", 180, 54, "teal"),
        "options_1.png": lambda: word_button("OPTIONS", 180, 54, "teal", pressed=True),
        "opt_panel.png": options_panel,
        "opt_keys.png": keys_panel_band,
        "opt_minus_0.png": lambda: round_button(52, "steel", _sign(True)),
        "opt_minus_1.png": lambda: round_button(52, "steel", _sign(True), pressed=True),
        "opt_plus_0.png": lambda: round_button(52, "blue", _sign(False)),
        "opt_plus_1.png": lambda: round_button(52, "blue", _sign(False), pressed=True),
        "opt_on_0.png": lambda: _toggle("ON", "green", False),
        "opt_on_1.png": lambda: _toggle("ON", "green", True),
        "opt_off_0.png": lambda: _toggle("OFF", "steel", False),
        "opt_off_1.png": lambda: _toggle("OFF", "steel", True),
        "opt_value_0.png": lambda: word_button("", 104, 46, "blue"),
        "opt_value_1.png": lambda: word_button("", 104, 46, "blue", pressed=True),
        "opt_key_0.png": lambda: word_button("", 92, 38, "steel"),
        "opt_key_1.png": lambda: word_button("", 92, 38, "steel", pressed=True),
        "opt_reset_0.png": lambda: word_button("RESET", 150, 38, "orange"),
        "opt_reset_1.png": lambda: word_button("RESET", 150, 38, "orange", pressed=True),
        "opt_back_0.png": lambda: word_button("BACK", 200, 60, "blue"),
        "opt_back_1.png": lambda: word_button("BACK", 200, 60, "blue", pressed=True),
    }
    return out
