#!/usr/bin/env python3
"""Packs the built assets for the web page in parts, so that a player downloads only the image
set the screen draws with: "assets-common" (sounds, animation files, font: what every set shares)
and "assets-<n>x" for each image set, each as a .data file and the .js that loads it.

    pack_assets.py --assets <asset dir> --packager <file_packager.py> --out <site> [--stamp FILE]

The 1x set is the files of the asset folder whose names a denser set ("<n>x/") has too; the
denser sets are their folders whole.
"""

import argparse
import os
import re
import subprocess
import sys

DENSE_FOLDER = re.compile(r"^([2-9])x$")
MOUNT = "/assets"


def files_under(folder):
    found = []
    for at, folders, names in os.walk(folder):
        folders.sort()
        found += [os.path.relpath(os.path.join(at, n), folder) for n in sorted(names)]
    return found


def parts(assets):
    """The packs by name, each a list of paths relative to the asset folder."""
    dense = {}
    for name in sorted(os.listdir(assets)):
        match = DENSE_FOLDER.match(name)
        if match and os.path.isdir(os.path.join(assets, name)):
            dense[int(match.group(1))] = [os.path.join(name, f)
                                          for f in files_under(os.path.join(assets, name))]
    drawn_denser = {f.split(os.sep, 1)[1] for files in dense.values() for f in files}
    common, ones = [], []
    for path in files_under(assets):
        if DENSE_FOLDER.match(path.split(os.sep, 1)[0]) and os.sep in path:
            continue
        (ones if path in drawn_denser else common).append(path)
    packs = {"assets-common": common, "assets-1x": ones}
    packs.update({"assets-%dx" % n: files for n, files in dense.items()})
    return packs


def pack(packager, assets, name, files, out):
    command = [sys.executable, packager, os.path.join(out, name + ".data"),
               "--js-output=" + os.path.join(out, name + ".js"), "--no-node", "--preload"]
    command += ["%s@%s/%s" % (os.path.join(assets, f), MOUNT, f.replace(os.sep, "/"))
                for f in files]
    # Its reminder to build the program with FORCE_FILESYSTEM comes on every run: kept for failures.
    done = subprocess.run(command, capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit("pack_assets: packing %s failed:\n%s%s" % (name, done.stdout, done.stderr))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", required=True)
    parser.add_argument("--packager", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--stamp")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    packs = parts(args.assets)
    for name, files in packs.items():
        if not files:
            sys.exit("pack_assets: %s would be empty" % name)
        pack(args.packager, args.assets, name, files, args.out)
    if args.stamp:
        with open(args.stamp, "w") as fh:
            fh.write("".join("%s: %d files\n" % (n, len(f)) for n, f in packs.items()))


if __name__ == "__main__":
    main()
