"""Interface pieces in the house look: rounded deep-navy panels with a light steel rim, word
buttons whose pressed image is pushed in, round icon buttons, digits."""

import math

from . import (Canvas, darker, fit_size, glow, lighter, linear, mix, rgb, rounded_rect, text,
               text_extents, with_alpha)

NAVY = rgb("#14284a")
NAVY_DEEP = rgb("#0b1730")
STEEL = rgb("#b8c8d8")
STEEL_DARK = rgb("#5a6c80")
GOLD = rgb("#ffc52e")
GOLD_DEEP = rgb("#b87400")
WHITE = rgb("#ffffff")
INK = rgb("#08101e")

BUTTON_COLORS = {
    "green": rgb("#34b04a"),
    "blue": rgb("#2f7fe0"),
    "orange": rgb("#f08a1c"),
    "red": rgb("#d8402e"),
    "teal": rgb("#1aa6a0"),
    "gold": rgb("#f0b020"),
    "steel": rgb("#6a8098"),
}


def panel(ctx, x, y, w, h, r=18, fill=NAVY, rim=STEEL, alpha=0.94, rim_width=3.0):
    """A rounded panel: dark glassy field, light steel rim, a faint top sheen."""
    ctx.save()
    rounded_rect(ctx, x + 2, y + 4, w, h, r)
    ctx.set_source_rgba(0, 0, 0, 0.35)
    ctx.fill()
    rounded_rect(ctx, x, y, w, h, r)
    ctx.set_source(linear(ctx, 0, y, 0, y + h, [(0, with_alpha(lighter(fill, 0.12), alpha)),
                                                 (1, with_alpha(darker(fill, 0.25), alpha))]))
    ctx.fill()
    rounded_rect(ctx, x + rim_width * 0.5, y + rim_width * 0.5, w - rim_width, h - rim_width,
                 r - rim_width * 0.5)
    ctx.set_source(linear(ctx, x, y, x + w * 0.3, y + h, [(0, lighter(rim, 0.5)), (0.5, rim),
                                                         (1, darker(rim, 0.35))]))
    ctx.set_line_width(rim_width)
    ctx.stroke()
    rounded_rect(ctx, x + rim_width + 1.5, y + rim_width + 1.5, w - 2 * rim_width - 3,
                 h - 2 * rim_width - 3, max(2, r - rim_width - 1.5))
    ctx.set_source_rgba(*with_alpha(INK, 0.6))
    ctx.set_line_width(1.0)
    ctx.stroke()
    ctx.restore()


def inset(ctx, x, y, w, h, r=6, fill=NAVY_DEEP):
    """A recessed slot inside a panel."""
    ctx.save()
    rounded_rect(ctx, x, y, w, h, r)
    ctx.set_source_rgba(*fill)
    ctx.fill()
    rounded_rect(ctx, x, y, w, h, r)
    ctx.set_source(linear(ctx, 0, y, 0, y + h, [(0, with_alpha(INK, 0.9)),
                                                 (1, with_alpha(STEEL_DARK, 0.9))]))
    ctx.set_line_width(1.4)
    ctx.stroke()
    ctx.restore()


def word_button(label, width, height, color="green", pressed=False, size=None, icon=None):
    """A raised button with a clear word. Pressed: sunk by its lip, darker, inner shadow."""
    base = BUTTON_COLORS.get(color, color) if isinstance(color, str) else color
    cv = Canvas(width, height)
    c = cv.ctx
    lip = max(3, int(height * 0.09))
    r = min(height * 0.32, 18)
    x, w = 3, width - 6
    top = 3 + (lip if pressed else 0)
    h = height - 6 - lip
    # Lip (the button's side) under the face.
    rounded_rect(c, x, 3 + lip, w, h, r)
    c.set_source_rgba(*darker(base, 0.55))
    c.fill()
    face = darker(base, 0.18) if pressed else base
    rounded_rect(c, x, top, w, h, r)
    c.set_source(linear(c, 0, top, 0, top + h, [(0, lighter(face, 0.3)), (0.5, face),
                                                 (1, darker(face, 0.15))]))
    c.fill()
    if pressed:
        rounded_rect(c, x + 1, top + 1, w - 2, h - 2, r)
        c.set_source_rgba(0, 0, 0, 0.28)
        c.set_line_width(4)
        c.stroke()
    else:
        c.save()
        rounded_rect(c, x, top, w, h, r)
        c.clip()
        rounded_rect(c, x + 5, top + 3, w - 10, h * 0.42, r * 0.7)
        c.set_source_rgba(1, 1, 1, 0.22)
        c.fill()
        c.restore()
    rounded_rect(c, x, top, w, h, r)
    c.set_source_rgba(*darker(base, 0.65))
    c.set_line_width(1.6)
    c.stroke()
    if label:
        s = size or fit_size(c, label, w - 20 - (h if icon else 0), int(h * 0.55))
        tx = x + w / 2 + (h * 0.35 if icon else 0)
        text(c, label, tx, top + h / 2 + 0.5, s, WHITE if not pressed else mix(WHITE, base, 0.15),
             outline=darker(base, 0.7), stroke=max(1.5, s * 0.09), shadow=(0, 0, 0, 0.25))
    if icon:
        icon(c, x + h * 0.55, top + h / 2, h * 0.34)
    return cv


def round_button(size, color, icon, pressed=False):
    """A round button with an icon; pressed sinks and darkens."""
    base = BUTTON_COLORS.get(color, color) if isinstance(color, str) else color
    cv = Canvas(size, size)
    c = cv.ctx
    cx = size / 2.0
    r = size / 2.0 - 4
    lip = max(2.5, size * 0.05)
    cy = size / 2.0 - lip / 2 + (lip if pressed else 0)
    c.arc(cx, size / 2.0 + lip / 2, r, 0, 2 * math.pi)
    c.set_source_rgba(*darker(base, 0.6))
    c.fill()
    face = darker(base, 0.2) if pressed else base
    c.arc(cx, cy, r, 0, 2 * math.pi)
    c.set_source(linear(c, cx - r, cy - r, cx + r, cy + r,
                        [(0, lighter(face, 0.35)), (0.55, face), (1, darker(face, 0.2))]))
    c.fill()
    c.arc(cx, cy, r - 2, 0, 2 * math.pi)
    c.set_source_rgba(*with_alpha(STEEL, 0.9))
    c.set_line_width(2.4)
    c.stroke()
    c.arc(cx, cy, r, 0, 2 * math.pi)
    c.set_source_rgba(*darker(base, 0.7))
    c.set_line_width(1.5)
    c.stroke()
    if pressed:
        c.arc(cx, cy, r - 3, 0, 2 * math.pi)
        c.set_source_rgba(0, 0, 0, 0.25)
        c.set_line_width(5)
        c.stroke()
    icon(c, cx, cy, r * 0.62)
    return cv


def digit_strip(cell_w, cell_h, size, top, bottom, outline, chars="0123456789", stroke=None):
    """A label-atlas image: one character per cell, left to right, in one row."""
    cv = Canvas(cell_w * len(chars), cell_h)
    c = cv.ctx
    stroke = stroke or max(1.2, size * 0.08)
    # Tall narrow cells want condensed digits, as on a scoreboard, rather than small ones lost
    # in gaps; the outlined glyph still keeps off the cell's edges, or it runs into its neighbour.
    tallest = max(text_extents(c, ch, size).height for ch in chars)
    size *= min(1.0, (cell_h - 2 * stroke - 4) / tallest)
    widest = max(text_extents(c, ch, size).width for ch in chars)
    condense = min(1.0, (cell_w - 2 * stroke - 2) / widest)
    for i, ch in enumerate(chars):
        text(c, ch, i * cell_w + cell_w / 2.0, cell_h / 2.0, size, top, outline=outline,
             stroke=stroke, gradient=(top, bottom), condense=condense)
    return cv


def coin(ctx, cx, cy, r):
    glow(ctx, cx, cy, r * 1.4, with_alpha(GOLD, 0.35))
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.set_source_rgba(*GOLD_DEEP)
    ctx.fill()
    ctx.arc(cx - r * 0.06, cy - r * 0.06, r * 0.86, 0, 2 * math.pi)
    ctx.set_source(linear(ctx, cx - r, cy - r, cx + r, cy + r,
                          [(0, rgb("#fff0a0")), (0.5, GOLD), (1, rgb("#d89000"))]))
    ctx.fill()
    ctx.arc(cx, cy, r * 0.58, 0, 2 * math.pi)
    ctx.set_source_rgba(*with_alpha(GOLD_DEEP, 0.8))
    ctx.set_line_width(max(1, r * 0.1))
    ctx.stroke()
    ctx.arc(cx - r * 0.35, cy - r * 0.4, r * 0.18, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.8)
    ctx.fill()
