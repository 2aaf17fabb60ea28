#!/usr/bin/env python3
"""tamarlin with the mouse in a real terminal: the terminal's mouse reports
sent into a tmux pane byte for byte as a terminal sends them (the SGR form
for TERM=xterm-256color, the older X10 form for TERM=screen), the modes the
program asks the terminal for while its screen is open, and those modes off
again after every ending. A terminal without mouse reports keeps the keys.

Usage: tamarlin_mouse_test.py PATH_TO_tamarlin
"""
import os
import shlex
import signal
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from tmux_pane import Pane, WAIT_SECONDS  # noqa: E402

PROGRAM = None
MODES = ("mouse_any_flag", "mouse_standard_flag", "mouse_sgr_flag", "alternate_on")


def sgr(button, column, row, release=False):
    """A report in the SGR form; column and row 1-based."""
    return "\x1b[<%d;%d;%d%s" % (button, column, row, "m" if release else "M")


def x10(button, column, row):
    """A report in the X10 form: button 3 is a release."""
    return "\x1b[M" + chr(32 + button) + chr(32 + column) + chr(32 + row)


def sgr_click(column, row):
    return sgr(0, column, row) + sgr(0, column, row, release=True)


def x10_click(column, row):
    return x10(0, column, row) + x10(3, column, row)


class TamarlinMouse(unittest.TestCase):

    def setUp(self):
        self.workdir = tempfile.TemporaryDirectory()
        self.folder = self.workdir.name
        for name in ("alpha.tex", "beta.tex", "delta.tex", "gamma.tex",
                     *("file%02d.tex" % i for i in range(1, 21))):
            with open(os.path.join(self.folder, name), "w") as f:
                f.write("x")
        self.pane = None

    def tearDown(self):
        if self.pane:
            self.pane.close()
        self.workdir.cleanup()

    def start(self, term, *args, size=(80, 25), mask="*.tex"):
        command = " ".join([shlex.quote(PROGRAM), shlex.quote(mask), "/c=[]"] +
                           [shlex.quote(a) for a in args])
        script = "%s > env.bat; echo EXIT=$?; echo DONE; exec sleep 600" % command
        self.pane = Pane(script, self.folder, env={"TERM": term}, size=size)

    def wait_for_menu(self):
        # 24 files, 10 rows: the frame's corners at column 40, rows 10 and 21.
        return self.pane.wait_for(lambda lines: len(lines) > 20 and lines[9][39:40] == "┌"
                                  and lines[20][39:40] == "└", "the menu")

    def modes(self):
        values = self.pane.tmux("display-message", "-p", "-t", "0",
                                " ".join("#{%s}" % n for n in MODES)).split()
        return dict(zip(MODES, values))

    def send(self, data):
        self.pane.tmux("send-keys", "-t", "0", "-l", data)

    def current_row(self):
        """1-based terminal row of the highlighted menu row, or None."""
        lines = self.pane.tmux("capture-pane", "-p", "-e", "-t", "0").split("\n")
        for row, line in enumerate(lines, 1):
            if "\x1b[46m" in line:  # the current row's cyan
                return row
        return None

    def wait_for_current_row(self, row):
        deadline = time.monotonic() + WAIT_SECONDS
        while time.monotonic() < deadline:
            if self.current_row() == row:
                return
            time.sleep(0.05)
        self.fail("row %d did not become current (it is %s)" % (row, self.current_row()))

    def wait_for_end(self, code):
        text = "\n".join(self.pane.wait_for_text(r"DONE", "the end of the run"))
        self.assertIn("EXIT=%d" % code, text)
        self.assertEqual(self.modes(), dict.fromkeys(MODES, "0"))

    def output(self):
        with open(os.path.join(self.folder, "env.bat"), "rb") as f:
            return f.read()

    def test_sgr_reports_click_wheel_and_double_click(self):
        self.start("xterm-256color")
        self.wait_for_menu()
        self.assertEqual(self.modes(), {"mouse_any_flag": "1", "mouse_standard_flag": "1",
                                        "mouse_sgr_flag": "1", "alternate_on": "1"})
        self.wait_for_current_row(11)
        # Menu rows are screen rows 11-20: alpha, beta, delta, file01, ...
        self.send(sgr_click(45, 14))
        self.wait_for_current_row(14)
        # A click on the frame and one outside it do nothing; the wheel
        # towards the person (button 65) moves down a row a notch.
        self.send(sgr_click(40, 15) + sgr_click(10, 5))
        self.send(sgr(65, 45, 14) + sgr(65, 45, 14))
        self.wait_for_current_row(16)
        self.send(sgr(64, 20, 3))
        self.wait_for_current_row(15)
        # Keys go on working beside the mouse.
        self.pane.send("Up")
        self.wait_for_current_row(14)
        # A double click on another row chooses it.
        self.send(sgr_click(50, 12))
        self.wait_for_current_row(12)
        self.send(sgr_click(50, 12))
        self.wait_for_end(0)
        self.assertEqual(self.output(), b"beta.tex\r\n")

    def test_x10_reports_in_a_terminal_without_the_sgr_form(self):
        self.start("screen")
        self.wait_for_menu()
        self.assertEqual(self.modes(), {"mouse_any_flag": "1", "mouse_standard_flag": "1",
                                        "mouse_sgr_flag": "0", "alternate_on": "1"})
        self.send(x10_click(45, 13))
        self.wait_for_current_row(13)
        self.send(x10(65, 45, 13))
        self.wait_for_current_row(14)
        self.send(x10_click(45, 14))
        self.wait_for_end(0)
        self.assertEqual(self.output(), b"file01.tex\r\n")

    def test_click_in_the_editor_places_the_cursor(self):
        self.start("xterm-256color", "/e=5;20;12;30;Name", "/i=abcdef")
        self.pane.wait_for_text(r"Name abcdef", "the edit field")
        # The field starts at screen column 12; "c" is at column 14.
        self.send(sgr_click(14, 21))
        self.pane.wait_for(lambda lines: self.pane.cursor() == (13, 20), "the cursor on the c")
        self.pane.type("X")
        self.pane.send("Enter")
        self.wait_for_end(0)
        self.assertEqual(self.output(), b"abXcdef\r\n")

    def test_reports_are_off_after_a_signal_or_a_crash(self):
        for name, sig, code in (("kill -TERM", signal.SIGTERM, 128 + signal.SIGTERM),
                                # An abort, as a failed assertion ends it
                                # (the sanitizers keep SIGSEGV for their own
                                # report).
                                ("a crash", signal.SIGABRT, 128 + signal.SIGABRT)):
            with self.subTest(name):
                self.start("xterm-256color")
                self.wait_for_menu()
                self.assertEqual(self.modes()["mouse_sgr_flag"], "1")
                os.kill(self.pane.program_pid(), sig)
                self.wait_for_end(code)
                self.pane.close()
                self.pane = None

    def test_clicks_in_a_terminal_smaller_than_the_screen(self):
        # 18 rows: the view follows the menu, so the terminal's rows show
        # screen rows further down; a click is on what the person sees.
        self.start("xterm-256color", size=(80, 18))
        lines = self.pane.wait_for(lambda lines: any(l[39:40] == "┌" for l in lines),
                                   "the menu's frame")
        frame = next(i for i, l in enumerate(lines) if l[39:40] == "┌") + 1
        self.assertLess(frame, 10)
        self.wait_for_current_row(frame + 1)
        self.send(sgr_click(45, frame + 4))
        self.wait_for_current_row(frame + 4)
        self.send(sgr_click(45, frame + 4))
        self.wait_for_end(0)
        self.assertEqual(self.output(), b"file01.tex\r\n")

    def test_long_names_menu_takes_clicks(self):
        for name in ("first long name.txt", "second long name.txt", "third.txt"):
            with open(os.path.join(self.folder, name), "w") as f:
                f.write("x")
        self.start("xterm-256color", "/m=l", mask="*.txt")
        self.pane.wait_for_text(r"second long name\.txt", "the long names")
        self.wait_for_current_row(11)
        self.send(sgr_click(50, 12))
        self.wait_for_current_row(12)
        self.send(sgr_click(50, 12))
        self.wait_for_end(0)
        self.assertIn(b'"second long name.txt"', self.output())

    def test_terminal_without_mouse_reports_keeps_the_keys(self):
        self.start("vt100")
        self.wait_for_menu()
        self.assertEqual(self.modes()["mouse_any_flag"], "0")
        self.pane.send("Down")
        self.pane.send("Enter")
        self.wait_for_end(0)
        self.assertEqual(self.output(), b"beta.tex\r\n")


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main()
