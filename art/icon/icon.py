"""The program's icon for desktop menus and a phone's home screen: the hero fighter climbing out
of a blue sky, on a rounded square, 256 points a side."""

import cairo

from draw import Canvas, points, rgb, rounded_rect

SIZE = 256
SKY_TOP = rgb("#0d2a66")
SKY_BOTTOM = rgb("#3c8fe0")


def icon():
    # The plane's drawing sits in sprites/; the icon needs nothing else of the game's art.
    from sprites.hero import hero_plane

    cv = Canvas(SIZE, SIZE)
    c = cv.ctx
    rounded_rect(c, 8, 8, SIZE - 16, SIZE - 16, 44)
    sky = cairo.LinearGradient(0, 8, 0, SIZE - 8)
    sky.add_color_stop_rgba(0, *SKY_TOP)
    sky.add_color_stop_rgba(1, *SKY_BOTTOM)
    c.set_source(sky)
    c.fill_preserve()
    c.set_source_rgba(1, 1, 1, 0.85)
    c.set_line_width(6)
    c.stroke()
    plane = hero_plane(scale=2).image()
    plane_wide, plane_high = points(plane)
    cv.paste(plane, (SIZE - plane_wide) // 2, (SIZE - plane_high) // 2 + 6)
    return cv.image()
