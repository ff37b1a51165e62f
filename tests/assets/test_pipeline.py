"""Checks of the image pipeline's packer and of the build-time verification."""

import os
import sys
import tempfile
import unittest

from PIL import Image

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "tools", "assets"))

import atlas  # noqa: E402
import build_images  # noqa: E402
import verify  # noqa: E402


def frame(name, w, h, box=None):
    image = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    x0, y0, x1, y1 = box or (0, 0, w, h)
    image.paste((200, 40, 40, 255), (x0, y0, x1, y1))
    return atlas.Frame(name, image)


class PackTest(unittest.TestCase):
    def test_frames_never_overlap_and_keep_the_spacing(self):
        frames = [frame("f%d" % i, 10 + (i * 37) % 90, 8 + (i * 53) % 70) for i in range(60)]
        width, height = atlas.pack(frames)
        self.assertLessEqual(max(width, height), atlas.MAX_SIDE)
        boxes = []
        for f in frames:
            x, y = f.position
            w, h = f.image.size
            self.assertTrue(0 <= x and x + w <= width and 0 <= y and y + h <= height)
            boxes.append((x, y, x + w + atlas.SPACING, y + h + atlas.SPACING))
        for i, a in enumerate(boxes):
            for b in boxes[i + 1:]:
                self.assertFalse(a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3])

    def test_trim_keeps_a_margin_and_the_offset_puts_the_part_back(self):
        f = frame("a", 40, 30, box=(30, 2, 36, 10))
        self.assertEqual(f.trim, (29, 1, 8, 10))
        # Centre of the part (33, 6) against the centre of the frame (20, 15), y up.
        self.assertEqual(f.offset, (13.0, 9.0))

    def test_frames_that_cannot_fit_are_refused(self):
        with self.assertRaises(ValueError):
            atlas.pack([frame("big%d" % i, 1500, 1500) for i in range(3)])


class VerifyTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.out = self.dir.name
        frames = [frame("a.png", 20, 20), frame("b.png", 10, 30)]
        self.frames = {f.name: f for f in frames}
        self.size = atlas.pack(frames)
        atlas.compose(frames, self.size).save(os.path.join(self.out, "s.png"))
        self.plist = atlas.plist_text(frames, "s.png", self.size)
        self.write("s.plist", self.plist)

    def tearDown(self):
        self.dir.cleanup()

    def write(self, name, text):
        with open(os.path.join(self.out, name), "w") as fh:
            fh.write(text)

    def animations(self, *frames):
        body = "".join("<spriteFrame>%s</spriteFrame>" % f for f in frames)
        self.write("a.xml", "<r><plist>s.plist</plist><animation><name>x</name>"
                            "<delay>0.1</delay>%s</animation></r>" % body)

    def test_a_healthy_sheet_and_its_animations_pass(self):
        self.animations("a.png", "b.png")
        found = verify.verify(self.out, ["s.plist"], ["a.xml"], {"s.png": None}, atlas.MAX_SIDE)
        self.assertEqual(set(found["s.plist"]), {"a.png", "b.png"})

    def test_faults_fail_the_build(self):
        a = self.frames["a.png"]
        rect = "{{%d,%d},{20,20}}" % a.position
        size = "<string>{%d,%d}</string>" % self.size
        cases = [
            ("frame outside its texture", rect, rect.replace("{20,20}", "{900,20}"), "a.png"),
            ("texture size that disagrees", size, "<string>{4096,4096}</string>", "a.png"),
            ("animation frame from no declared sheet", None, None, "c.png"),
        ]
        for label, old, new, anim_frame in cases:
            with self.subTest(label):
                text = self.plist
                if old is not None:
                    self.assertIn(old, text)
                    text = text.replace(old, new)
                self.write("s.plist", text)
                self.animations(anim_frame)
                with self.assertRaises(ValueError):
                    verify.verify(self.out, ["s.plist"], ["a.xml"], {}, atlas.MAX_SIDE)


class RewriteTest(unittest.TestCase):
    def test_a_reader_of_the_asset_folder_never_meets_a_file_cut_short(self):
        # A run from the build tree reads the folder while a build redraws it: a file open
        # before the rewrite reads to its old end, and the name then gives the new file whole.
        with tempfile.TemporaryDirectory() as out:
            path = os.path.join(out, "s.png")
            build_images._save(Image.new("RGBA", (8, 8), (10, 20, 30, 255)), path)
            with open(path, "rb") as fh:
                old = fh.read()
            with open(path, "rb") as reader:
                start = reader.read(16)
                build_images._save(Image.new("RGBA", (64, 48), (90, 80, 70, 255)), path)
                self.assertEqual(start + reader.read(), old)
            with Image.open(path) as new:
                self.assertEqual(new.size, (64, 48))
            self.assertEqual(os.listdir(out), ["s.png"])


class DensityTest(unittest.TestCase):
    def test_every_density_draws_the_same_picture(self):
        # Drawn at 2x and shrunk, a picture agrees with its 1x self: what is placed in points
        # (pasted planes and icons, a scenery's bridges over its canal, its columns of light)
        # stays in place. Whole pictures: a small sprite's hard edges differ more.
        art = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "art")
        makers = build_images._load_art(art).makers()
        import draw
        for name in ["loading.png", "help.jpg", "bg_6.jpg", "bg_12.jpg", "cloud.png"]:
            with self.subTest(name):
                pictures = {}
                for scale in (1, 2):
                    with draw.density(scale):
                        image = makers[name]()
                        image = image if isinstance(image, Image.Image) else image.image()
                    # Premultiplied, so that the colour of clear pixels does not count.
                    pictures[scale] = image.convert("RGBA").convert("RGBa")
                one, two = pictures[1], pictures[2]
                self.assertEqual(two.size, (one.width * 2, one.height * 2))
                # Compared over blocks of 8 points, so that one thing out of place stands out.
                blocks = (one.width // 8, one.height // 8)
                coarse = one.resize(blocks, Image.BOX).tobytes()
                shrunk = two.resize(blocks, Image.BOX).tobytes()
                worst = max(abs(a - b) for a, b in zip(coarse, shrunk))
                self.assertLess(worst, 12)

    def test_a_denser_set_keeps_every_frame_and_its_size_in_points(self):
        one = {"s.plist": {"a.png": (10, 6), "b.png": (4, 4)}}
        verify.same_points(one, {"s.plist": {"a.png": (20, 12), "b.png": (8, 8)}}, 2)
        for label, dense in [("a frame of another size", {"a.png": (20, 13), "b.png": (8, 8)}),
                             ("a frame missing", {"a.png": (20, 12)}),
                             ("a frame more", {"a.png": (20, 12), "b.png": (8, 8),
                                               "c.png": (2, 2)})]:
            with self.subTest(label), self.assertRaises(ValueError):
                verify.same_points(one, {"s.plist": dense}, 2)

    def test_a_dropped_density_leaves_nothing_behind(self):
        with tempfile.TemporaryDirectory() as out:
            record = os.path.join(out, "images.files")
            os.makedirs(os.path.join(out, "2x"))
            for name in ["s.png", "2x/s.png", "2x/density.txt", "beep.ogg"]:
                with open(os.path.join(out, name), "w") as fh:
                    fh.write("x")
            with open(record, "w") as fh:
                fh.write("s.png\n2x/s.png\n2x/density.txt\n")
            build_images._forget_stale(out, ["s.png"], record)
            self.assertEqual(sorted(os.listdir(out)), ["beep.ogg", "images.files", "s.png"])


if __name__ == "__main__":
    unittest.main()
