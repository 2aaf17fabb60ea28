#!/usr/bin/env python3
"""tamarlin ended from outside while its menu is open: kill -TERM, kill -HUP
and Ctrl-C typed on the terminal. Each run must give the person's terminal
back as it was (main screen with what was on it, cursor shown, keypad and
line modes as before, mouse reports off) and leave the file that standard output went to empty.

Usage: tamarlin_signal_test.py PATH_TO_tamarlin
"""
import os
import shlex
import signal
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from tmux_pane import Pane, assert_terminal_sane  # noqa: E402

PROGRAM = None
FRAME_CHARS = "┌┐└┘│─"


class TamarlinEndedFromOutside(unittest.TestCase):

    def setUp(self):
        self.workdir = tempfile.TemporaryDirectory()
        self.folder = self.workdir.name
        for i in range(1, 41):
            with open(os.path.join(self.folder, "file%02d.tex" % i), "w") as f:
                f.write("x")
        self.pane = None

    def tearDown(self):
        if self.pane:
            self.pane.close()
        self.workdir.cleanup()

    def open_menu(self):
        """The shell prints a marker, runs tamarlin into env.bat with the menu
        open, then reports the exit code and the terminal's modes."""
        script = ("printf 'BEFORE-MARKER\\n'; %s '*.tex' '/c=set+MAIN=[]' > env.bat; "
                  "echo EXIT=$?; stty -a; echo STTY-DONE; exec sleep 600"
                  % shlex.quote(PROGRAM))
        self.pane = Pane(script, self.folder)
        self.pane.wait_for(lambda lines: len(lines) > 20 and lines[9][39:40] == "┌"
                           and lines[20][39:40] == "└", "the menu")
        # The pane's shell waits for tamarlin, its only child.
        return self.pane.program_pid()

    def pane_flags(self):
        names = ("alternate_on", "cursor_flag", "keypad_flag", "keypad_cursor_flag",
                 "mouse_any_flag")
        values = self.pane.tmux("display-message", "-p", "-t", "0",
                                " ".join("#{%s}" % n for n in names)).split()
        return dict(zip(names, values))

    def test_each_way_of_ending_gives_the_terminal_back(self):
        cases = [
            ("kill -TERM", lambda pid: os.kill(pid, signal.SIGTERM), 128 + signal.SIGTERM),
            ("kill -HUP", lambda pid: os.kill(pid, signal.SIGHUP), 128 + signal.SIGHUP),
            ("Ctrl-C", lambda pid: self.pane.send("C-c"), 255),
        ]
        for name, end, code in cases:
            with self.subTest(name):
                program = self.open_menu()
                self.pane.send("Down")  # the menu is in use, not just drawn
                end(program)
                lines = self.pane.wait_for_text(r"STTY-DONE", "the end of the run")
                text = "\n".join(lines)
                self.assertIn("EXIT=%d" % code, text)
                self.assertEqual(lines[0], "BEFORE-MARKER")
                for ch in FRAME_CHARS:
                    self.assertNotIn(ch, text)
                assert_terminal_sane(self, text)
                self.assertEqual(self.pane_flags(), {"alternate_on": "0", "cursor_flag": "1",
                                                     "keypad_flag": "0",
                                                     "keypad_cursor_flag": "0",
                                                     "mouse_any_flag": "0"})
                with open(os.path.join(self.folder, "env.bat"), "rb") as f:
                    self.assertEqual(f.read(), b"")
                self.pane.close()
                self.pane = None

    def test_stopped_and_continued_the_menu_comes_back(self):
        # The picker runs as a job of an interactive shell. A stop gives the
        # shell its terminal (kill -STOP cannot be caught, so only -TSTP can
        # do that); fg brings the whole menu back with the terminal's modes
        # as they were, and the keys work on.
        for term in ("screen", "xterm-256color"):
            for stop in (signal.SIGTSTP, signal.SIGSTOP):
                with self.subTest(term=term, stop=stop.name):
                    self.pane = Pane("exec bash --norc --noprofile -i", self.folder,
                                     {"TERM": term, "PS1": "PROMPT$ "})
                    self.pane.wait_for_text(r"PROMPT\$", "the prompt")
                    self.pane.type("%s '*.tex' '/c=set+MAIN=[]' > env.bat"
                                   % shlex.quote(PROGRAM))
                    self.pane.send("Enter")
                    self.pane.wait_for(lambda lines: len(lines) > 20 and lines[9][39:40] == "┌",
                                       "the menu")
                    program = self.pane.program_pid()
                    self.pane.send("Down")
                    menu = self.pane.wait_for_text(r"file02", "the menu in use")
                    self.pane.tmux("run-shell", "sleep 0.3")
                    menu = self.pane.lines()
                    flags = self.pane_flags()
                    os.kill(program, stop)
                    stopped = self.pane.wait_for_text(r"Stopped", "the shell's report")
                    if stop == signal.SIGTSTP:
                        for ch in FRAME_CHARS:
                            self.assertNotIn(ch, "\n".join(stopped))
                        self.assertEqual(self.pane_flags(),
                                         {"alternate_on": "0", "cursor_flag": "1",
                                          "keypad_flag": "0", "keypad_cursor_flag": "0",
                                          "mouse_any_flag": "0"})
                    self.pane.type("fg")
                    self.pane.send("Enter")
                    self.pane.wait_for(lambda lines: lines == menu, "the whole menu again")
                    self.assertEqual(self.pane_flags(), flags)
                    self.pane.send("Down")
                    self.pane.send("Enter")
                    self.pane.type("echo EXIT=$?")
                    self.pane.send("Enter")
                    self.pane.wait_for_text(r"EXIT=0", "the end of the run")
                    with open(os.path.join(self.folder, "env.bat"), "rb") as f:
                        self.assertEqual(f.read(), b"set MAIN=file03.tex\r\n")
                    self.pane.close()
                    self.pane = None


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main()
