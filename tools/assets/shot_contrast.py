"""How well each enemy shot stands off each stage's scenery, measured on the built assets.

Every shot frame is laid over each stage's background at places all over the picture, as the
scrolling scenery brings them under it. At each place every point of the shot's solid part (rim,
body and core, where it covers at least half) is compared with the bare ground under it, the
scenery as it would be without the shot; the mean CIELAB colour difference (dE76) of those
points is how well it reads at that place. A glow or shadow outside the solid part earns nothing.
A shot reads on a stage when it does at nearly every place, so the figure kept is a low
percentile over the places, not the average.

    python3 tools/assets/shot_contrast.py build/asan/assets      # the table, worst first
"""

import os
import plistlib
import re
import sys

import numpy as np
from PIL import Image

import verify

STAGES = range(1, 13)
SHOT_FRAMES = re.compile(r"^(ebullets_\d+|boss_b_\d+_\d+)\.png$")
# Places on a grid over the background, this far apart in points.
GRID = 16
# The share of places allowed to read worse than the kept figure.
PERCENTILE = 5
def _srgb_to_lab(rgb):
    """CIELAB of sRGB colours in 0..1, shape (..., 3)."""
    linear = np.where(rgb <= 0.04045, rgb / 12.92, ((rgb + 0.055) / 1.055) ** 2.4)
    m = np.array([[0.4124, 0.3576, 0.1805], [0.2126, 0.7152, 0.0722], [0.0193, 0.1192, 0.9505]])
    xyz = linear @ m.T / np.array([0.9505, 1.0, 1.089])
    f = np.where(xyz > 216 / 24389, np.cbrt(xyz), (24389 / 27 * xyz + 16) / 116)
    return np.stack([116 * f[..., 1] - 16, 500 * (f[..., 0] - f[..., 1]),
                     200 * (f[..., 1] - f[..., 2])], axis=-1)


def shot_frames(out_dir):
    """{frame name: RGBA image} of every enemy shot in the built sheets."""
    shots = {}
    for plist in sorted(f for f in os.listdir(out_dir) if f.endswith(".plist")):
        with open(os.path.join(out_dir, plist), "rb") as fh:
            root = plistlib.load(fh)
        names = [n for n in root["frames"] if SHOT_FRAMES.match(n)]
        if not names:
            continue
        with Image.open(os.path.join(out_dir, root["metadata"]["textureFileName"])) as sheet:
            sheet = sheet.convert("RGBA")
            # The packer never rotates a frame.
            for name in names:
                x, y, w, h = (int(float(v))
                              for v in verify.RECT.match(root["frames"][name]["frame"]).groups())
                shots[name] = sheet.crop((x, y, x + w, y + h))
    return shots


class Ground:
    """A stage's background, in sRGB and CIELAB."""

    def __init__(self, image):
        self.rgb = np.asarray(image.convert("RGB"), dtype=np.float64) / 255.0
        self.lab = _srgb_to_lab(self.rgb)

    def places(self, pixels, h, w):
        """pixels (of an h x w image) at every place of the grid, one row per place."""
        ys = np.arange(0, pixels.shape[0] - h, GRID)
        xs = np.arange(0, pixels.shape[1] - w, GRID)
        return np.stack([pixels[y:y + h, x:x + w] for y in ys for x in xs])


def readability(shot, ground):
    """The kept figure (dE76) of one shot over one Ground, and its worst place."""
    rgba = np.asarray(shot, dtype=np.float64) / 255.0
    h, w = rgba.shape[:2]
    solid = rgba[..., 3] >= 0.5
    # Opaque points look the same everywhere; only the others mix with the ground.
    opaque = rgba[..., 3] >= 1.0
    partial = solid & ~opaque
    colour, alpha = rgba[partial, :3], rgba[partial, 3:]
    bare_lab = ground.places(ground.lab, h, w)
    seen = _srgb_to_lab(colour * alpha + ground.places(ground.rgb, h, w)[:, partial] * (1 - alpha))
    differences = np.concatenate(
        [np.linalg.norm(_srgb_to_lab(rgba[opaque, :3]) - bare_lab[:, opaque], axis=-1),
         np.linalg.norm(seen - bare_lab[:, partial], axis=-1)], axis=1)
    figures = differences.mean(axis=1)
    return float(np.percentile(figures, PERCENTILE)), float(figures.min())


def measure(out_dir):
    """{shot: {stage: (kept figure, worst place)}} over every stage's background."""
    grounds = {}
    for s in STAGES:
        with Image.open(os.path.join(out_dir, "bg_%d.jpg" % s)) as image:
            grounds[s] = Ground(image)
    return {name: {s: readability(image, grounds[s]) for s in STAGES}
            for name, image in sorted(shot_frames(out_dir).items())}


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else "build/asan/assets"
    table = measure(out_dir)
    rows = sorted(table.items(), key=lambda kv: min(v[0] for v in kv[1].values()))
    print("%-18s %6s %5s %6s   per stage (%dth percentile of dE76 over places)"
          % ("shot", "least", "stage", "worst", PERCENTILE))
    for name, stages in rows:
        stage = min(stages, key=lambda s: stages[s][0])
        print("%-18s %6.1f %5d %6.1f   %s" % (
            name, stages[stage][0], stage, min(v[1] for v in stages.values()),
            " ".join("%5.1f" % stages[s][0] for s in STAGES)))


if __name__ == "__main__":
    main()
