#!/usr/bin/env python3
"""The long-name DOS form (/m=l) read back by a batch interpreter: tamarlin
on Unix writes one line per awkward name into a batch file, and the DOSBox
shell (the DOS scenarios' interpreter) runs it. Every line must give back
exactly the chosen name, and no character of a name may redirect, pipe or
start anything. Skipped when the DOS build (its key feeder) is not there.

Usage: tamarlin_batch_test.py PATH_TO_tamarlin DOS_BUILD_DIR
"""
import os
import shlex
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
sys.path.insert(0, os.path.join(HERE, "..", "dos"))
from tmux_pane import Pane  # noqa: E402

PROGRAM = None

# Each name with a typed prefix that makes it current in the menu.
NAMES = [
    ("My Thesis (final).tex", "M"),
    ("100%.tex", "1"),
    ("a&b.tex", "a&"),
    ("x^y.tex", "x"),
    ("p>q|r<s.tex", "p"),
    ("k;l,m=n.tex", "k"),
    ("Chapter1.tex", "C"),
]


class BatchReadBack(unittest.TestCase):

    def setUp(self):
        if not os.path.exists(os.path.join(os.environ.get("DOS_BUILD_DIR", ""), "tests", "dos",
                                           "keyfeed.com")):
            self.skipTest("the DOS build is not there")
        self.workdir = tempfile.TemporaryDirectory()
        self.addCleanup(self.workdir.cleanup)

    def choose(self, folder, prefix):
        out = os.path.join(self.workdir.name, "line.bat")
        command = "%s '*.tex' /m=l /c=echo+[ne] > %s; echo EXIT=$?; exec sleep 600" % (
            shlex.quote(PROGRAM), shlex.quote(out))
        pane = Pane(command, folder)
        try:
            pane.wait_for_text(r"┌", "the menu")
            pane.type(prefix)
            pane.send("Enter")
            pane.wait_for_text(r"EXIT=0", "the end of the run")
        finally:
            pane.close()
        with open(out, "rb") as f:
            return f.read()

    def test_every_line_names_exactly_its_file(self):
        from dosrun import Case, Scenario, run_scenario
        folder = os.path.join(self.workdir.name, "names")
        os.mkdir(folder)
        for name, _ in NAMES:
            open(os.path.join(folder, name), "w").close()
        batch = b"@echo off\r\n" + b"".join(self.choose(folder, prefix) for _, prefix in NAMES)
        result = run_scenario(Scenario(programs=[], c_files={"NAMES.BAT": batch},
                                       cases=[Case("command /c NAMES.BAT")]))
        try:
            shown = result.cases[0].stdout.decode("latin-1").split("\r\n")[:-1]
            expected = ['"%s"' % name for name, _ in NAMES[:-1]] + ["Chapter1.tex"]
            self.assertEqual(shown, expected)
            # Nothing was redirected into a file or piped anywhere.
            self.assertEqual(sorted(p.name for p in result.c_dir.iterdir()), ["NAMES.BAT"])
        finally:
            import shutil
            shutil.rmtree(result.work_dir, ignore_errors=True)


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    os.environ["DOS_BUILD_DIR"] = os.path.abspath(sys.argv.pop(1))
    unittest.main()
