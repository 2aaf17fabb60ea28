"""prefixer.exe under wine: the DOS build's table of cases run from a cmd.exe
batch file, and the batch file it writes run back by cmd.exe ("%%" read back
as "%")."""
import os
import sys
import tempfile
import unittest

from wine_run import program, run_batch, windows_path, write_batch

# The cases are the DOS build's own: the same bytes are expected.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "dos"))
import test_prefixer_dos as dos_cases  # noqa: E402


class PrefixerInCmd(unittest.TestCase):

    def setUp(self):
        self.workdir = tempfile.TemporaryDirectory()
        self.folder = self.workdir.name
        self.prefixer = windows_path(program("prefixer"))

    def tearDown(self):
        self.workdir.cleanup()

    def write(self, name, data):
        with open(os.path.join(self.folder, name), "wb") as f:
            f.write(data)

    def read(self, name):
        with open(os.path.join(self.folder, name), "rb") as f:
            return f.read()

    def test_table(self):
        lines = ["@echo off"]
        for i, (_, data, params, _) in enumerate(dos_cases.TABLE):
            self.write("F%02d.TXT" % i, data)
            lines.append(("%s F%02d.TXT %s" % (self.prefixer, i, params)).rstrip()
                         + " > O%02d.OUT" % i)
            lines.append(">C%02d.OUT echo %%errorlevel%%" % i)
        for j, (_, command) in enumerate(dos_cases.QUIET_RUNS):
            lines.append(command.replace("prefixer", self.prefixer, 1) + " > Q%02d.OUT" % j)
            lines.append(">R%02d.OUT echo %%errorlevel%%" % j)
        write_batch(self.folder, "TABLE.BAT", lines)
        self.assertEqual(run_batch(self.folder, "TABLE.BAT"), 0)
        for i, (what, _, _, expected) in enumerate(dos_cases.TABLE):
            with self.subTest(what):
                self.assertEqual(self.read("C%02d.OUT" % i), b"0\r\n")
                self.assertEqual(self.read("O%02d.OUT" % i), expected)
        for j, (what, _) in enumerate(dos_cases.QUIET_RUNS):
            with self.subTest(what):
                self.assertEqual(self.read("Q%02d.OUT" % j), b"")
                self.assertEqual(self.read("R%02d.OUT" % j), b"0\r\n")

    def test_directory_is_a_missing_file(self):
        os.mkdir(os.path.join(self.folder, "DIR.TXT"))
        write_batch(self.folder, "FOLDER.BAT", [
            "@echo off",
            self.prefixer + " DIR.TXT P > out.txt 2> err.txt",
            ">code.txt echo %errorlevel%",
        ])
        run_batch(self.folder, "FOLDER.BAT")
        self.assertEqual(self.read("code.txt"), b"0\r\n")
        self.assertEqual(self.read("out.txt"), b"")
        self.assertEqual(self.read("err.txt"), b"")

    def test_batch_file_writes_every_non_empty_line_back(self):
        self.write("LINES.TXT", b"\r\n".join(dos_cases.LINES) + b"\r\n")
        write_batch(self.folder, "MAKE.BAT", [
            "@echo off",
            self.prefixer + " LINES.TXT echo > SHOW.BAT",
            "call SHOW.BAT > OUT.TXT",
        ])
        self.assertEqual(run_batch(self.folder, "MAKE.BAT"), 0)
        self.assertIn(b"echo 100%% sure\r\n", self.read("SHOW.BAT"))
        self.assertEqual(self.read("OUT.TXT"),
                         b"".join(line + b"\r\n" for line in dos_cases.LINES if line))


if __name__ == "__main__":
    unittest.main()
