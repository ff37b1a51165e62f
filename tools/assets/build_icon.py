#!/usr/bin/env python3
"""Draws the program's icon from art/icon: a square PNG, 256 pixels a side unless told (the
desktop entry's), or as a web page's home-screen icons want them.

    build_icon.py --art <repo>/art --out <file.png> [--size N]
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--art", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--size", type=int, default=256)
    args = parser.parse_args()
    sys.path.insert(0, args.art)
    from draw import density  # noqa: E402  (art/draw)
    from icon.icon import SIZE, icon  # noqa: E402  (art/icon/icon.py)
    from PIL import Image  # noqa: E402

    # Drawn at the first whole density that reaches the size, then brought down to it if need be.
    with density(max(1, -(-args.size // SIZE))):
        image = icon()
    if image.width != args.size:
        image = image.resize((args.size, args.size), Image.LANCZOS)
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    image.save(args.out)


if __name__ == "__main__":
    main()
