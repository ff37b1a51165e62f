"""Packs trimmed frames into one texture and writes the texture-atlas property list."""

from xml.sax.saxutils import escape

from PIL import Image

# Transparent border kept around a trimmed frame and the gap between frames in the texture,
# so that filtering never pulls in a neighbour's texels.
TRIM_MARGIN = 1
SPACING = 2
# A 1x page is at most 2048 texels a side; a denser set's grows with it up to 4096, the
# largest texture every phone and WebGL takes.
MAX_SIDE = 2048
DEVICE_LIMIT = 4096


def page_limit(scale):
    return min(MAX_SIDE * scale, DEVICE_LIMIT)


class Frame:
    def __init__(self, name, image):
        self.name = name
        self.source = image
        self.source_size = image.size
        box = image.getchannel("A").getbbox()
        if box is None:
            box = (0, 0, 1, 1)
        x0 = max(0, box[0] - TRIM_MARGIN)
        y0 = max(0, box[1] - TRIM_MARGIN)
        x1 = min(image.width, box[2] + TRIM_MARGIN)
        y1 = min(image.height, box[3] + TRIM_MARGIN)
        self.trim = (x0, y0, x1 - x0, y1 - y0)
        self.image = image.crop((x0, y0, x1, y1))
        self.position = None

    @property
    def offset(self):
        """Centre of the trimmed part relative to the centre of the source, y up."""
        x, y, w, h = self.trim
        sw, sh = self.source_size
        return (x + w / 2.0 - sw / 2.0, -(y + h / 2.0 - sh / 2.0))


def _shelf_pack(frames, width):
    """Shelves of frames sorted by height; returns the used height or None if one is too wide."""
    x = y = shelf = 0
    placed = []
    for f in frames:
        w, h = f.image.size
        if w > width:
            return None, None
        if x + w > width:
            y += shelf + SPACING
            x = shelf = 0
        placed.append((f, x, y))
        x += w + SPACING
        shelf = max(shelf, h)
    return y + shelf, placed


def pack(frames, max_side=MAX_SIDE):
    """Places every frame; returns the texture size. Tries widths for the smallest area."""
    order = sorted(frames, key=lambda f: (-f.image.height, -f.image.width, f.name))
    best = None
    widest = max(f.image.width for f in order)
    for width in range(max(64, widest), max_side + 1, 16):
        height, placed = _shelf_pack(order, width)
        if placed is None or height > max_side:
            continue
        area = width * height
        # Prefer squarish textures when areas are close.
        score = area * (1 + 0.02 * abs(width - height) / max(width, height))
        if best is None or score < best[0]:
            best = (score, width, height, placed)
    if best is None:
        raise ValueError("frames do not fit into %d x %d" % (max_side, max_side))
    _, width, height, placed = best
    for f, x, y in placed:
        f.position = (x, y)
    return width, height


def compose(frames, size):
    texture = Image.new("RGBA", size, (0, 0, 0, 0))
    for f in frames:
        texture.paste(f.image, f.position)
    return texture


def _num(v):
    return ("%d" % v) if float(v).is_integer() else ("%g" % v)


def plist_text(frames, texture_name, size):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
           '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
           '<plist version="1.0">', '<dict>', '    <key>frames</key>', '    <dict>']
    for f in sorted(frames, key=lambda fr: fr.name):
        x, y = f.position
        w, h = f.image.size
        tx, ty, tw, th = f.trim
        ox, oy = f.offset
        sw, sh = f.source_size
        out += ['        <key>%s</key>' % escape(f.name), '        <dict>',
                '            <key>frame</key>',
                '            <string>{{%d,%d},{%d,%d}}</string>' % (x, y, w, h),
                '            <key>offset</key>',
                '            <string>{%s,%s}</string>' % (_num(ox), _num(oy)),
                '            <key>rotated</key>', '            <false/>',
                '            <key>sourceColorRect</key>',
                '            <string>{{%d,%d},{%d,%d}}</string>' % (tx, ty, tw, th),
                '            <key>sourceSize</key>',
                '            <string>{%d,%d}</string>' % (sw, sh), '        </dict>']
    out += ['    </dict>', '    <key>metadata</key>', '    <dict>',
            '        <key>format</key>', '        <integer>2</integer>',
            '        <key>realTextureFileName</key>',
            '        <string>%s</string>' % escape(texture_name),
            '        <key>size</key>', '        <string>{%d,%d}</string>' % size,
            '        <key>textureFileName</key>',
            '        <string>%s</string>' % escape(texture_name),
            '    </dict>', '</dict>', '</plist>', '']
    return "\n".join(out)
