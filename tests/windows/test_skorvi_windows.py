"""skorvi.exe under wine on a real tree: the report lines, names matched in
any case, only the two levels below the base path, links never followed,
and the usage and missing-base endings read by "if errorlevel"."""
import os
import shutil
import tempfile
import unittest

from wine_run import program, run, run_batch, short_folder, windows_path, write_batch


class SkorviOnATree(unittest.TestCase):

    def setUp(self):
        self.top = short_folder()
        self.skorvi = program("skorvi")

    def tearDown(self):
        shutil.rmtree(self.top)

    def file(self, relative):
        path = os.path.join(self.top, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write("x")
        return path

    def test_removes_the_file_two_levels_down_and_nowhere_else(self):
        removed = [self.file("base/pixel.lj/300dpi/pic.pk"),
                   self.file("base/pixel.lj/600dpi/PIC.PK"),
                   self.file("base/pixel.dj/300dpi/pic.pk")]
        kept = [self.file("base/pixel.lj/pic.pk"),          # first level
                self.file("base/pixel.lj/600dpi/other.pk"),  # another name
                self.file("base/pixel.lj/300dpi/deep/pic.pk"),  # third level
                self.file("base/other/300dpi/pic.pk"),       # directory not matched
                self.file("outside/300dpi/pic.pk"),          # reached only by links
                self.file("outside/pic.pk")]
        # Links at both levels lead out of the tree; wine shows them as
        # reparse points.
        os.symlink(os.path.join(self.top, "outside"), os.path.join(self.top, "base/pixel.ln"))
        os.symlink(os.path.join(self.top, "outside"),
                   os.path.join(self.top, "base/pixel.lj/linked"))
        start = os.path.join(self.top, "start")
        os.mkdir(start)
        code, out, err = run("skorvi", [windows_path(os.path.join(self.top, "base")),
                                        "pixel.*", "pic.pk"], cwd=start)
        self.assertEqual(code, 0, (out, err))
        top = os.path.basename(self.top).upper()
        self.assertEqual(out.decode("ascii").split("\r\n"), [
            "/TMP\\%s\\BASE\\PIXEL.DJ\\300DPI\\pic.pk removed" % top,
            "/TMP\\%s\\BASE\\PIXEL.LJ\\300DPI\\pic.pk removed" % top,
            "/TMP\\%s\\BASE\\PIXEL.LJ\\600DPI\\pic.pk removed" % top,
            ""])
        for path in removed:
            self.assertFalse(os.path.exists(path), path)
        for path in kept:
            self.assertTrue(os.path.exists(path), path)

    def test_base_on_another_drive(self):
        # From a folder on Z:, a base path on C: (the prefix's drive): the
        # walk goes on there, and the report names that drive's directories.
        base = tempfile.mkdtemp(prefix="sk", dir=os.path.join(os.environ["WINEPREFIX"], "drive_c"))
        self.addCleanup(shutil.rmtree, base)
        target = os.path.join(base, "pixel.lj", "300dpi", "pic.pk")
        os.makedirs(os.path.dirname(target))
        open(target, "w").close()
        write_batch(self.top, "RUN.BAT", [
            "@echo off",
            "%s C:\\%s pixel.* pic.pk > report.txt" % (windows_path(self.skorvi),
                                                        os.path.basename(base)),
            ">code.txt echo %errorlevel%",
        ])
        run_batch(self.top, "RUN.BAT")

        def read(name):
            with open(os.path.join(self.top, name), "rb") as f:
                return f.read()
        self.assertEqual(read("code.txt"), b"0\r\n")
        self.assertRegex(read("report.txt"),
                         rb"^/[A-Z0-9_~]{1,8}\\PIXEL\.LJ\\300DPI\\pic\.pk removed\r\n$")
        self.assertFalse(os.path.exists(target))

    def test_long_names_at_both_levels(self):
        # A Windows disk holds names with no 8.3 form; the mask matches the
        # real names and every subdirectory is visited. The report names
        # each directory in its DOS form (short aliases, in capitals).
        removed = ["base/pixel.lj/600dpi-long", "base/pixel.ljfour/300dpi",
                   "base/pixel.lj/with space", "base/Pixel.Much.Longer/a"]
        for folder in removed:
            self.file(folder + "/pic.pk")
        self.file("base/other.ljfour/300dpi/pic.pk")
        code, out, _ = run("skorvi", [windows_path(os.path.join(self.top, "base")),
                                      "pixel.*", "pic.pk"], cwd=self.top)
        self.assertEqual(code, 0)
        lines = out.decode("ascii").split("\r\n")
        self.assertEqual(lines[-1], "")
        self.assertEqual(len(lines) - 1, len(removed), out)
        for line in lines[:-1]:
            self.assertRegex(line, r"^/TMP\\[A-Z0-9_~]+\\BASE\\[A-Z0-9_~.]+\\[A-Z0-9_~.]+\\pic\.pk removed$")
        for folder in removed:
            self.assertFalse(os.path.exists(os.path.join(self.top, folder, "pic.pk")), folder)
        self.assertTrue(os.path.exists(os.path.join(self.top, "base/other.ljfour/300dpi/pic.pk")))

    def test_a_name_holding_a_path_a_drive_or_a_stream_is_refused(self):
        victim = self.file("victim.txt")
        kept = [victim, self.file("base/pixel.lj/pic.pk"), self.file("base/pixel.lj/300dpi/x.pk"),
                self.file("base/pixel.lj/300dpi/sub/x.pk")]
        for name in [windows_path(victim), "..\\pic.pk", "sub/x.pk", "sub\\x.pk", "d:x.pk",
                     "x.pk:stream"]:
            code, out, _ = run("skorvi", [windows_path(os.path.join(self.top, "base")),
                                          "pixel.*", name], cwd=self.top)
            self.assertEqual(code, 3, name)
            self.assertEqual(out, b"skorvi: The file name must not hold a path or a drive: " +
                             name.encode("ascii") + b"\r\n")
        for path in kept:
            self.assertTrue(os.path.exists(path), path)

    def test_usage_and_missing_base_in_a_batch_file(self):
        write_batch(self.top, "RUN.BAT", [
            "@echo off",
            windows_path(self.skorvi) + " onlyone > usage.txt",
            ">usage.code echo %errorlevel%",
            windows_path(self.skorvi) + " nosuchdir pixel.* pic.pk > missing.txt",
            ">missing.code echo %errorlevel%",
        ])
        run_batch(self.top, "RUN.BAT")

        def read(name):
            with open(os.path.join(self.top, name), "rb") as f:
                return f.read()
        self.assertEqual(read("usage.code"), b"1\r\n")
        self.assertEqual(read("usage.txt").count(b"\r\n"), 6)
        self.assertEqual(read("missing.code"), b"2\r\n")
        self.assertEqual(read("missing.txt"), b"skorvi: There is no directory nosuchdir\r\n")


if __name__ == "__main__":
    unittest.main()
