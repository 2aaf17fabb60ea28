"""The Windows host under wine, driven by the DOS build's probe (hostprobe):
the command line as a DOS tail, raw file input and standard output, exit
codes, directory searches with DOS masks and attributes, directories and
drives, deletion, and BIOS key words from the console."""
import os
import shutil
import unittest

from wine_run import WinePaneTest, run_batch, short_folder, windows_path, write_batch


def probe():
    path = os.environ.get("HOSTPROBE")
    if not path:
        raise unittest.SkipTest("run through ctest --preset windows")
    return path


def lines(data):
    return data.decode("cp437").split("\r\n")[:-1]


class WindowsHost(WinePaneTest):
    """Each test's files are in DATA, the probe's current directory, in a
    folder with a short name."""

    def setUp(self):
        super().setUp()
        self.folder = short_folder()
        self.addCleanup(shutil.rmtree, self.folder)
        self.data = os.path.join(self.folder, "data")
        os.mkdir(self.data)

    def write(self, relative, data=b"x"):
        path = os.path.join(self.data, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
        return path

    def batch(self, *commands):
        """Runs each command line (probe replaced by the probe's path) from a
        batch file in the folder; the standard output of each, as lines."""
        body = ["@echo off", "cd data"]
        for i, command in enumerate(commands):
            body.append(command.replace("probe", windows_path(probe()), 1) + " > ..\\out%02d.txt" % i)
            body.append(">..\\code%02d.txt echo %%errorlevel%%" % i)
        write_batch(self.folder, "PROBE.BAT", body)
        run_batch(self.folder, "PROBE.BAT")
        return [(lines(self.read("out%02d.txt" % i)), int(self.read("code%02d.txt" % i)))
                for i in range(len(commands))]

    def test_command_line_and_standard_output(self):
        raw = bytes(range(256)) * 12 + b"a\r\nb\x1a\xff"
        self.write("RAW.BIN", raw)
        long_tail = " ".join(["word%03d" % i for i in range(30)])
        results = self.batch('probe params a "b c" d\tE', 'probe params "" x', "probe params",
                             "probe params " + long_tail, "probe type RAW.BIN",
                             "probe type NOPE.TXT", "probe exit 200", "probe big")
        self.assertEqual(results[0], (["4", "[a]", "[b c]", "[d]", "[E]", "[]"], 0))
        self.assertEqual(results[1], (["2", "[]", "[x]", "[]"], 0))
        self.assertEqual(results[2], (["0", "[]"], 0))
        # The tail holds 127 characters: " params" and what fits of the rest.
        words = results[3][0][1:-1]
        self.assertEqual(" ".join(["params"] + [w.strip("[]") for w in words]),
                         ("params " + long_tail)[:126])
        self.assertEqual(self.read("out04.txt"), raw)
        self.assertEqual(results[5][1], 1)
        self.assertTrue(results[5][0][0].startswith("open failed: "))
        self.assertEqual(results[6][1], 200)
        self.assertEqual(self.read("out07.txt"),
                         (bytes(65 + i % 26 for i in range(78)) + b"\r\n") * 500)

    def test_searches_with_dos_masks_and_attributes(self):
        for name in ("a.txt", "B.TXT", "noext", "Long File Name.txt", "sub/c.txt"):
            self.write(name)
        (out_files, _), (out_dirs, _), (out_bare, _), (out_sub, _), (out_none, _), \
            (out_nodir, _) = self.batch("probe dir *.* 0", "probe dir *.* 10", "probe dir * 0",
                                        "probe dir sub\\*.TXT 0", "probe dir *.XYZ 0",
                                        "probe dir nosuch\\*.* 0")
        self.assertEqual(out_files[:2], ["A.TXT", "B.TXT"])
        self.assertRegex(out_files[2], r"^LONG~\w{3}\.TXT$")
        self.assertEqual(out_files[3:], ["NOEXT", "status 18"])
        self.assertEqual(sorted(out_dirs[:-1]),
                         sorted([". <DIR>", ".. <DIR>", "SUB <DIR>"] + out_files[:-1]))
        # Without "." in the mask only names without an extension match.
        self.assertEqual(out_bare, ["NOEXT", "status 18"])
        self.assertEqual(out_sub, ["C.TXT", "status 18"])
        self.assertEqual(out_none, ["status 2"])
        self.assertEqual(out_nodir, ["status 3"])

    def test_directories_drives_and_links(self):
        self.write("sub/deeper/x.txt")
        os.symlink(os.path.join(self.data, "sub"), os.path.join(self.data, "linked"))
        here = windows_path(self.data)
        results = self.batch("probe cd sub", "probe cd nosuch", "probe cd linked",
                             "probe cd .\\linked\\deeper", "probe cwd 0", "probe drive 25",
                             "probe drive 1", "probe drive 2")
        short = "\\".join(part.upper() for part in here[3:].split("\\"))
        self.assertEqual(results[0][0], ["0", "Z:\\%s\\SUB|%s\\SUB|0" % (short, short)])
        self.assertEqual(results[1][0], ["3", "Z:\\%s|%s|0" % (short, short)])
        # A single name is a step of a walk: a link is never entered that way;
        # a typed path goes through it as cd does.
        self.assertEqual(results[2][0][0], "3")
        self.assertEqual(results[3][0][0], "0")
        self.assertTrue(results[3][0][1].endswith("\\LINKED\\DEEPER|%s\\LINKED\\DEEPER|0" % short))
        self.assertEqual(results[4][0], ["Z:\\%s|%s|0" % (short, short)])
        self.assertEqual(results[5][0], ["25"])
        self.assertEqual(results[6][0], ["25"])  # no drive B: the drive stays
        self.assertEqual(results[7][0], ["2"])

    def test_deletion(self):
        gone = self.write("gone.me")
        stays = self.write("stays.me")
        locked = self.write("locked.me")
        os.chmod(locked, 0o444)  # wine shows it as read-only
        os.mkdir(os.path.join(self.data, "dir.me"))
        results = self.batch("probe del *.me", "probe del gone.me", "probe del gone.me",
                             "probe del locked.me", "probe del dir.me", "probe del nosuch\\x.me")
        self.assertEqual([out for out, _ in results], [["2"], ["0"], ["2"], ["5"], ["5"], ["3"]])
        self.assertFalse(os.path.exists(gone))
        self.assertTrue(os.path.exists(stays) and os.path.exists(locked))

    def test_keys_from_the_console(self):
        shutil.copy(probe(), os.path.join(self.folder, "hostprobe.exe"))
        pane = self.start_batch(["@hostprobe.exe keys 4 > keys.txt", "@echo DONE"])
        # The probe waits for its first key with the screen taken over.
        pane.wait_for(lambda lines: os.path.exists(os.path.join(self.folder, "keys.txt")),
                      "the probe's start")
        pane.send("Up")
        pane.type("a")
        pane.send("NPage")
        # Last: wine reads Esc and what follows it at once as one sequence.
        pane.send("Escape")
        self.wait_for_end(pane)
        self.assertEqual([line[2:] for line in lines(self.read("keys.txt"))],
                         ["4800", "1E61", "5100", "011B"])


if __name__ == "__main__":
    unittest.main()
