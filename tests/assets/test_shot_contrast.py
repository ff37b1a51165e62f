"""Every enemy shot stands off every stage's scenery, at nearly every place, in the built assets.

    test_shot_contrast.py ASSET_DIR
"""

import os
import sys
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "tools", "assets"))

import shot_contrast  # noqa: E402

# dE76 a shot keeps at all but the worst few places of every stage. Orange shots on the desert
# and the lava stayed near 32 with a thin rim and a warm glow round it.
LEAST = 37.0
ASSET_DIR = None


class ShotContrastTest(unittest.TestCase):
    def test_every_shot_reads_on_every_stage(self):
        table = shot_contrast.measure(ASSET_DIR)
        names = set(table)
        self.assertTrue({"ebullets_%d.png" % k for k in range(8)} <= names, sorted(names))
        self.assertGreater(len([n for n in names if n.startswith("boss_b_")]), 30)
        faint = ["%s on stage %d: %.1f" % (name, stage, figures[0])
                 for name, stages in sorted(table.items())
                 for stage, figures in stages.items() if figures[0] < LEAST]
        self.assertEqual(faint, [])


if __name__ == "__main__":
    ASSET_DIR = sys.argv.pop(1)
    unittest.main()
