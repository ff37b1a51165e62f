"""Checks the written assets as the game will read them; any fault fails the build."""

import os
import plistlib
import re
import xml.etree.ElementTree as ET

from PIL import Image

PAIR = re.compile(r"^\{(-?[\d.]+),(-?[\d.]+)\}$")
RECT = re.compile(r"^\{\{(-?[\d.]+),(-?[\d.]+)\},\{(-?[\d.]+),(-?[\d.]+)\}\}$")


def _rect(text):
    m = RECT.match(text)
    if not m:
        raise ValueError("bad rectangle %r" % text)
    return tuple(float(v) for v in m.groups())


def _pair(text):
    m = PAIR.match(text)
    if not m:
        raise ValueError("bad pair %r" % text)
    return tuple(float(v) for v in m.groups())


def sheet_frames(out_dir, plist_name, page_limit):
    """The frame names of a written sheet with their untrimmed sizes in pixels, after checking
    that every frame lies inside its texture and that its trim data agree with its size."""
    path = os.path.join(out_dir, plist_name)
    with open(path, "rb") as fh:
        root = plistlib.load(fh)
    meta = root["metadata"]
    if meta["format"] not in (2, 3):
        raise ValueError("%s: format %r" % (plist_name, meta["format"]))
    texture = os.path.join(out_dir, meta["textureFileName"])
    with Image.open(texture) as image:
        width, height = image.size
    if _pair(meta["size"]) != (width, height):
        raise ValueError("%s: size %s but texture is %dx%d" % (plist_name, meta["size"],
                                                               width, height))
    if width > page_limit or height > page_limit:
        raise ValueError("%s: texture %dx%d is over %d" % (plist_name, width, height,
                                                           page_limit))
    for name, info in root["frames"].items():
        x, y, w, h = _rect(info["frame"])
        if info["rotated"]:
            w, h = h, w
        if x < 0 or y < 0 or x + w > width or y + h > height or w <= 0 or h <= 0:
            raise ValueError("%s: frame %s %s lies outside %dx%d" % (plist_name, name,
                                                                      info["frame"], width,
                                                                      height))
        sx, sy, sw, sh = _rect(info["sourceColorRect"])
        src_w, src_h = _pair(info["sourceSize"])
        if (sw, sh) != _rect(info["frame"])[2:] or sx + sw > src_w or sy + sh > src_h:
            raise ValueError("%s: frame %s has inconsistent trim data" % (plist_name, name))
        _pair(info["offset"])
    return {name: _pair(info["sourceSize"]) for name, info in root["frames"].items()}


def animation_file(out_dir, xml_name):
    """(sheets, {animation: frames}) of an animation file, read as the game's loader reads it:
    only element names and their text count."""
    tree = ET.parse(os.path.join(out_dir, xml_name))
    sheets, animations, current = [], {}, None
    for el in tree.iter():
        text = (el.text or "").strip()
        if el.tag == "plist":
            sheets.append(text)
        elif el.tag == "animation":
            current = {"name": "", "frames": []}
            animations.setdefault(id(el), current)
        elif el.tag == "name" and current is not None:
            current["name"] = text
        elif el.tag == "spriteFrame" and current is not None:
            current["frames"].append(text)
        elif el.tag == "delay" and current is not None:
            float(text)
    return sheets, {a["name"]: a["frames"] for a in animations.values()}


def verify(out_dir, sheet_names, animation_names, images, page_limit):
    frames_by_sheet = {name: sheet_frames(out_dir, name, page_limit) for name in sheet_names}
    for xml_name in animation_names:
        sheets, animations = animation_file(out_dir, xml_name)
        declared = set()
        for s in sheets:
            if s not in frames_by_sheet:
                raise ValueError("%s names a sheet that is not built: %s" % (xml_name, s))
            declared |= set(frames_by_sheet[s])
        for anim, frames in animations.items():
            if not anim or not frames:
                raise ValueError("%s: an animation without name or frames" % xml_name)
            missing = [f for f in frames if f not in declared]
            if missing:
                raise ValueError("%s: animation %s uses frames outside its sheets: %s"
                                 % (xml_name, anim, ", ".join(missing)))
    for name, size in images.items():
        with Image.open(os.path.join(out_dir, name)) as image:
            if size is not None and image.size != size:
                raise ValueError("%s is %dx%d, wanted %dx%d" % (name, *image.size, *size))
    return frames_by_sheet


def same_points(one_frames, dense_frames, scale):
    """Checks that a denser set has every sheet's frames, and no others, at the same size in
    points as the 1x set."""
    for sheet, frames in one_frames.items():
        dense = dense_frames[sheet]
        if set(dense) != set(frames):
            raise ValueError("%dx %s: frames differ from 1x" % (scale, sheet))
        for name, (w, h) in frames.items():
            if dense[name] != (w * scale, h * scale):
                raise ValueError("%dx %s: %s is %gx%g pixels, wanted %gx%g"
                                 % (scale, sheet, name, *dense[name], w * scale, h * scale))
