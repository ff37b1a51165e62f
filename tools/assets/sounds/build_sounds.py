#!/usr/bin/python3
"""Builds the game's sounds and font into the asset folder.

Effects and music are synthesised from the recipes in art/sounds (no recorded samples), brought
to the loudness their list names, and encoded with oggenc or lame; the font is copied from the
installed Debian package with its licence. Output is reproducible: every random source is seeded.
"""

import argparse
import concurrent.futures
import importlib.util
import keyword
import math
import os
import shutil
import sys
import zlib
from pathlib import Path

try:
    import numpy as np
except ImportError:
    sys.exit("build_sounds: numpy is missing: install the Debian package python3-numpy")

HERE = Path(__file__).resolve().parent
if str(HERE) not in sys.path:
    sys.path.insert(0, str(HERE))

import dsp  # noqa: E402
import encode  # noqa: E402
from tone import RATE  # noqa: E402

# Headroom for the encoders, whose decoded peaks can overshoot the input a little.
CEILING_DB = -1.5
# The asset tests allow 3 s decoded; an MP3 decoder may add some 60 ms of encoder padding.
MAX_EFFECT_SECONDS = 2.9
MIN_MUSIC_SECONDS = 30.0


class Entry:
    def __init__(self, name, kind, level, copies, tempo=None, beats=None):
        self.name, self.kind, self.level, self.copies = name, kind, level, copies
        self.tempo, self.beats = tempo, beats

    @property
    def stem(self):
        return self.name.rsplit(".", 1)[0]

    @property
    def function(self):
        """The recipe function's name: the stem, with "_" after a Python keyword (break_)."""
        return self.stem + "_" if keyword.iskeyword(self.stem) else self.stem

    @property
    def loop_samples(self):
        """The exact length of a music loop."""
        return round(self.beats * 60 * RATE / self.tempo)


def read_sound_list(path):
    """The entries of art/sounds/sounds.txt; a malformed line stops the build with its number."""
    entries = []
    for number, line in enumerate(Path(path).read_text().splitlines(), 1):
        fields = line.split("#", 1)[0].split()
        if not fields:
            continue
        try:
            name, kind, level, copies, *loop = fields
            entry = Entry(name, kind, float(level), int(copies), *(float(v) for v in loop))
        except (ValueError, TypeError):
            raise SystemExit(f"{path}:{number}: expected 'name kind level copies [tempo beats]'")
        music = kind == "music"
        fits = name.endswith(".ogg") and len(loop) == 2 if music else \
            name.endswith((".ogg", ".mp3")) and not loop
        if kind not in ("effect", "music") or not fits or entry.copies < 1:
            raise SystemExit(f"{path}:{number}: bad entry {line.strip()!r}")
        entries.append(entry)
    return entries


def recipe_file(art, entry):
    return Path(art) / "sounds" / ("effects.py" if entry.kind == "effect" else entry.stem + ".py")


def _load(path):
    spec = importlib.util.spec_from_file_location("recipe_" + path.stem, path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def render(art, entry):
    """The finished signal for one entry, at its loudness, ready to encode."""
    module = _load(recipe_file(art, entry))
    rng = np.random.default_rng(zlib.crc32(entry.name.encode()))
    together = 20 * math.log10(entry.copies)
    if entry.kind == "effect":
        x = getattr(module, entry.function)(rng)
        # Fading first keeps the measured loudness that of the finished sound.
        x = dsp.normalised(dsp.faded(dsp.trimmed(x)), entry.level - together, CEILING_DB - together)
        if len(x) / RATE >= MAX_EFFECT_SECONDS:
            raise RuntimeError(f"{entry.name} lasts {len(x) / RATE:.2f} s")
    else:
        x = module.song()
        if len(x) != entry.loop_samples:
            raise RuntimeError(f"{len(x)} samples, but the list says {entry.loop_samples}")
        # Wrapping keeps the limiter's look-ahead continuous across the loop point.
        x = dsp.normalised(x, entry.level - together, CEILING_DB - together, wrap=True)
        if len(x) / RATE < MIN_MUSIC_SECONDS:
            raise RuntimeError(f"{entry.name} lasts only {len(x) / RATE:.2f} s")
    return x, rng


def build_one(art, out, entry):
    x, rng = render(art, entry)
    encode.write_encoded(str(Path(out) / entry.name), x, rng)


def read_font_list(path):
    pairs = []
    for line in Path(path).read_text().splitlines():
        fields = line.split("#", 1)[0].split()
        if fields:
            if len(fields) != 2:
                raise SystemExit(f"{path}: expected 'asset-name installed-file' in {line!r}")
            pairs.append((fields[0], Path(fields[1])))
    return pairs


def copy_fonts(pairs, out):
    for name, source in pairs:
        if not source.is_file():
            raise SystemExit(f"{source} is missing: install the Debian package fonts-liberation2")
        target = Path(out) / name
        target.parent.mkdir(parents=True, exist_ok=True)
        # Whole or not at all, as the encoded sounds: a run may be reading the folder.
        part = target.with_name(target.name + ".part")
        shutil.copyfile(source, part)
        part.replace(target)


def write_depfile(path, target, sources):
    def escaped(p):
        return str(p).replace(" ", "\\ ")
    lines = [f"{escaped(target)}:"] + [f"  {escaped(s)}" for s in sources]
    Path(path).write_text(" \\\n".join(lines) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--art", required=True, help="the art/ folder of the repository")
    parser.add_argument("--out", required=True, help="the asset folder to write into")
    parser.add_argument("--depfile", help="Makefile-style list of every source read")
    parser.add_argument("--stamp", help="file touched once everything is built")
    parser.add_argument("--only", nargs="*", help="build just these sound names")
    args = parser.parse_args()

    art, out = Path(args.art).resolve(), Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    sound_list = art / "sounds" / "sounds.txt"
    font_list = art / "fonts" / "fonts.txt"
    entries = read_sound_list(sound_list)
    if args.only:
        entries = [e for e in entries if e.name in args.only]
    fonts = read_font_list(font_list)
    for tool, package in (("oggenc", "vorbis-tools"), ("lame", "lame")):
        if shutil.which(tool) is None:
            raise SystemExit(f"build_sounds: {tool} is missing: install the Debian package {package}")

    # The long music renders go first so the effects fill in around them.
    entries.sort(key=lambda e: e.kind != "music")
    workers = min(len(entries), os.cpu_count() or 1, 8) or 1
    failed = False
    with concurrent.futures.ProcessPoolExecutor(max_workers=workers) as pool:
        jobs = {pool.submit(build_one, art, out, e): e.name for e in entries}
        for job in concurrent.futures.as_completed(jobs):
            try:
                job.result()
            except Exception as error:  # Report every broken recipe, not only the first.
                print(f"build_sounds: {jobs[job]}: {error}", file=sys.stderr)
                failed = True
    if failed:
        return 1
    copy_fonts(fonts, out)

    if args.depfile:
        recipes = sorted({recipe_file(art, e) for e in read_sound_list(sound_list)})
        tools = sorted(HERE.glob("*.py"))
        write_depfile(args.depfile, args.stamp or out,
                      [sound_list, font_list, *recipes, *tools, *(source for _, source in fonts)])
    if args.stamp:
        Path(args.stamp).touch()
    return 0


if __name__ == "__main__":
    sys.exit(main())
