"""Tests of how the web build parts the assets into packs."""

import os
import tempfile
import unittest

import pack_assets


class PartsTest(unittest.TestCase):
    def folder(self, files):
        made = tempfile.TemporaryDirectory()
        self.addCleanup(made.cleanup)
        for name in files:
            path = os.path.join(made.name, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as file:
                file.write(b"x")
        return made.name

    def test_images_drawn_denser_leave_the_shared_pack(self):
        assets = self.folder(["ui.plist", "ui.png", "bg.jpg", "menu.xml", "shot.ogg",
                              "fonts/face.ttf", "2x/ui.plist", "2x/ui.png", "2x/bg.jpg",
                              "2x/density.txt", "3x/ui.plist", "3x/ui.png", "3x/bg.jpg",
                              "3x/density.txt"])
        self.assertEqual(pack_assets.parts(assets), {
            "assets-common": ["menu.xml", "shot.ogg", "fonts/face.ttf"],
            "assets-1x": ["bg.jpg", "ui.plist", "ui.png"],
            "assets-2x": ["2x/bg.jpg", "2x/density.txt", "2x/ui.plist", "2x/ui.png"],
            "assets-3x": ["3x/bg.jpg", "3x/density.txt", "3x/ui.plist", "3x/ui.png"],
        })

    def test_only_density_folders_are_sets(self):
        # A folder merely ending in "x" is shared, and so is a file named like a set.
        assets = self.folder(["box/lid.png", "2x", "ui.png", "3x/ui.png", "3x/density.txt"])
        packs = pack_assets.parts(assets)
        self.assertEqual(packs["assets-common"], ["2x", "box/lid.png"])
        self.assertEqual(packs["assets-1x"], ["ui.png"])
        self.assertNotIn("assets-2x", packs)


if __name__ == "__main__":
    unittest.main()
