#!/usr/bin/env python3
"""Draws the program's icon (a 256 x 256 PNG) from art/icon for the desktop entry.

    build_icon.py --art <repo>/art --out <file.png>
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--art", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    sys.path.insert(0, args.art)
    from icon.icon import icon  # noqa: E402  (art/icon/icon.py)

    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    icon().save(args.out)


if __name__ == "__main__":
    main()
