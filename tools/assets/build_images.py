#!/usr/bin/env python3
"""Draws every image of the game from the sources in art/ at each density, packs the sprite
sheets, copies the animation files, checks the result and writes review pictures.

    build_images.py --art <repo>/art --out <asset dir> --review <dir> [--densities 1,2,3]
                    [--depfile <file> --stamp <file>]

The 1x set lies in the asset folder itself, a denser one in its "<n>x/" folder with the same
file names, frame names and sizes in points, and a "density.txt" that says the set is whole.
"""

import argparse
import io
import multiprocessing
import os
import sys
import time

from PIL import Image

# Nothing is cached beside the sources: the build folder is the only place the build writes.
sys.dont_write_bytecode = True

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import atlas  # noqa: E402
import review  # noqa: E402
import verify  # noqa: E402

_makers = None


def _load_art(art_dir):
    if art_dir not in sys.path:
        sys.path.insert(0, art_dir)
    import manifest  # noqa: F401  (art/manifest.py)
    return manifest


def _init_worker(art_dir):
    global _makers
    _makers = _load_art(art_dir).makers()


def _render(job):
    name, scale = job
    import draw  # art/draw, on the path once the art is loaded
    with draw.density(scale):
        image = _makers[name]()
        if not isinstance(image, Image.Image):
            image = image.image()
    image = image.convert("RGBA")
    return job, image.size, image.tobytes()


def density_folder(out_dir, scale):
    return out_dir if scale == 1 else os.path.join(out_dir, "%dx" % scale)


def _relative(out_dir, scale, name):
    return name if scale == 1 else "%dx/%s" % (scale, name)


def _sources(art_dir):
    """Every file the drawings come from (the sound pipeline reads its own folders)."""
    found = []
    for root, dirs, files in os.walk(art_dir):
        dirs[:] = sorted(d for d in dirs if d not in ("sounds", "fonts", "__pycache__"))
        for f in sorted(files):
            if f.endswith((".py", ".xml")):
                found.append(os.path.join(root, f))
    for f in sorted(os.listdir(HERE)):
        if f.endswith(".py"):
            found.append(os.path.join(HERE, f))
    return found


def _write_depfile(path, target, deps):
    def esc(p):
        return p.replace(" ", "\\ ")
    with open(path, "w") as fh:
        fh.write("%s: \\\n" % esc(target))
        fh.write(" \\\n".join("  " + esc(d) for d in deps))
        fh.write("\n")


def _write_whole(path, data):
    """Writes a file that a reader finds either as it was or complete, never cut short: a game
    or test run may be reading the asset folder while a build redraws it."""
    part = path + ".part"
    with open(part, "wb") as fh:
        fh.write(data)
    os.replace(part, path)


def _save(image, path):
    data = io.BytesIO()
    if path.endswith(".jpg"):
        # Full-resolution colour keeps the looping rows of a scenery alike after compression.
        image.convert("RGB").save(data, "JPEG", quality=92, subsampling=0, optimize=True)
    else:
        image.save(data, "PNG", optimize=False, compress_level=9)
    _write_whole(path, data.getvalue())


def _save_job(job):
    path, mode, size, data = job
    _save(Image.frombytes(mode, size, data), path)


def _forget_stale(out_dir, written, record):
    """Removes what an earlier run wrote and this one did not (a renamed sheet, a dropped
    image or density), so the folder holds only what the game can ask for. Other steps' files
    are kept: only names from this step's own record are touched."""
    if os.path.exists(record):
        with open(record) as fh:
            for name in fh.read().split():
                folder = os.path.dirname(name)
                if name not in written and folder in ("", "2x", "3x"):
                    path = os.path.join(out_dir, name)
                    if os.path.isfile(path):
                        os.remove(path)
    for folder in ("2x", "3x"):
        path = os.path.join(out_dir, folder)
        if os.path.isdir(path) and not os.listdir(path):
            os.rmdir(path)
    with open(record, "w") as fh:
        fh.write("\n".join(written) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--art", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--review", required=True)
    parser.add_argument("--depfile")
    parser.add_argument("--stamp")
    parser.add_argument("--jobs", type=int, default=min(8, os.cpu_count() or 1))
    parser.add_argument("--densities", default="1,2,3",
                        help="pixels per point of each set drawn, among 1, 2 and 3")
    args = parser.parse_args()
    densities = sorted({int(d) for d in args.densities.split(",")} | {1})
    if not set(densities) <= {1, 2, 3}:
        sys.exit("densities are 1, 2 or 3: " + args.densities)

    started = time.time()
    art_dir = os.path.abspath(args.art)
    manifest = _load_art(art_dir)
    makers = manifest.makers()
    frame_names = sorted({n for names in manifest.SHEETS.values() for n in names})
    image_names = sorted(manifest.IMAGES)
    missing = [n for n in frame_names + image_names if n not in makers]
    if missing:
        sys.exit("no drawing for: " + ", ".join(missing))

    # The slow drawings (sceneries, the dense sets) go first so that the pool ends evenly.
    jobs = sorted(((n, d) for n in frame_names + image_names for d in densities),
                  key=lambda j: (not j[0].endswith(".jpg"), -j[1], j[0] not in manifest.IMAGES,
                                 j[0]))
    rendered = {}
    pictures = []
    written = []
    with multiprocessing.get_context("fork").Pool(args.jobs, _init_worker, (art_dir,)) as pool:
        for job, size, data in pool.imap_unordered(_render, jobs):
            rendered[job] = Image.frombytes("RGBA", size, data)
        for scale in densities:
            folder = density_folder(args.out, scale)
            os.makedirs(folder, exist_ok=True)
            at = {n: rendered[(n, scale)] for n in frame_names + image_names}
            for sheet, names in manifest.SHEETS.items():
                frames = [atlas.Frame(n, at[n]) for n in names]
                size = atlas.pack(frames, atlas.page_limit(scale))
                base = os.path.splitext(sheet)[0]
                pictures.append((os.path.join(folder, base + ".png"), atlas.compose(frames, size)))
                _write_whole(os.path.join(folder, sheet),
                             atlas.plist_text(frames, base + ".png", size).encode("utf-8"))
            pictures += [(os.path.join(folder, name), at[name]) for name in image_names]
            names = ([s for s in manifest.SHEETS] + [os.path.splitext(s)[0] + ".png"
                                                      for s in manifest.SHEETS] + image_names)
            if scale == 1:
                for xml in manifest.ANIMATION_FILES:
                    with open(os.path.join(art_dir, "anim", xml), "rb") as fh:
                        _write_whole(os.path.join(args.out, xml), fh.read())
                names += manifest.ANIMATION_FILES
            else:
                names.append("density.txt")
            written += [_relative(args.out, scale, n) for n in names]
        # Compressing the pictures takes most of the build's time: the pool shares it too, the
        # largest first so that it ends evenly.
        pictures.sort(key=lambda p: -p[1].width * p[1].height)
        for _ in pool.imap_unordered(_save_job, [(path, image.mode, image.size, image.tobytes())
                                                 for path, image in pictures]):
            pass

    for scale in densities:
        folder = density_folder(args.out, scale)
        frames = verify.verify(folder, list(manifest.SHEETS),
                               manifest.ANIMATION_FILES if scale == 1 else [],
                               {n: tuple(v * scale for v in manifest.IMAGES[n][1])
                                for n in image_names},
                               atlas.page_limit(scale))
        if scale == 1:
            one_frames = frames
        else:
            verify.same_points(one_frames, frames, scale)
            # Written last: a set without it is one the game does not use.
            _write_whole(os.path.join(folder, "density.txt"), b"%d\n" % scale)
    # The record of what this step wrote lives with its stamp, outside the asset folder.
    record_dir = os.path.dirname(os.path.abspath(args.stamp)) if args.stamp else args.review
    os.makedirs(record_dir, exist_ok=True)
    _forget_stale(args.out, sorted(written), os.path.join(record_dir, "images.files"))

    ones = {n: rendered[(n, 1)] for n in frame_names + image_names}
    review.write(args.review, manifest.SHEETS, ones,
                 [(n, ones[n]) for n in manifest.BACKGROUNDS],
                 [(n, ones[n]) for n in image_names if n not in manifest.BACKGROUNDS])

    if args.depfile and args.stamp:
        _write_depfile(args.depfile, os.path.abspath(args.stamp), _sources(art_dir))
    if args.stamp:
        with open(args.stamp, "w") as fh:
            fh.write("%d frames in %d sheets, %d images at %s, %.1f s\n"
                     % (len(frame_names), len(manifest.SHEETS), len(image_names),
                        "x, ".join(map(str, densities)) + "x", time.time() - started))
    print("images: %d frames in %d sheets, %d images at %s in %.1f s"
          % (len(frame_names), len(manifest.SHEETS), len(image_names),
             "x, ".join(map(str, densities)) + "x", time.time() - started))


if __name__ == "__main__":
    main()
