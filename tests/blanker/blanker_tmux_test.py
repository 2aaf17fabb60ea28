#!/usr/bin/env python3
"""blanker end to end in a real terminal: "ZOV" alone on a dark screen, moving
on, and a key giving back the person's screen, cursor and terminal modes.

Usage: blanker_tmux_test.py PATH_TO_blanker
"""
import os
import shlex
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from tmux_pane import Pane, assert_terminal_sane  # noqa: E402

PROGRAM = None


def text_places(lines):
    """(column, row) of every non-blank run on the screen, with its text."""
    found = []
    for row, line in enumerate(lines):
        if line.strip():
            found.append((line.index(line.strip()), row, line.strip()))
    return found


class BlankerInTerminal(unittest.TestCase):

    def setUp(self):
        self.workdir = tempfile.TemporaryDirectory()
        self.pane = None

    def tearDown(self):
        if self.pane:
            self.pane.close()
        self.workdir.cleanup()

    def start(self, redirect="", then="", env=None):
        """then: shell commands run after the exit code is shown."""
        script = ("printf 'BEFORE-MARKER\\n'; printf 'prompt> '; %s %s; code=$?; printf BACK; echo; "
                  "echo EXIT=$code; "
                  "%s stty -a; echo STTY-DONE; exec sleep 600" % (shlex.quote(PROGRAM), redirect, then))
        self.pane = Pane(script, self.workdir.name, env)
        return self.pane

    def test_text_alone_moves_on_and_a_key_gives_the_screen_back(self):
        pane = self.start()
        first = pane.wait_for(lambda lines: [p[2] for p in text_places(lines)] == ["ZOV"],
                              "ZOV alone on a dark screen")
        place = text_places(first)[0][:2]
        # The cursor stands just behind the text.
        self.assertEqual(pane.cursor(), (place[0] + 3, place[1]))
        # Two seconds shown, one dark, then shown again elsewhere (or, by
        # chance, at the same place: then the dark second in between shows).
        pane.wait_for(lambda lines: not text_places(lines), "the dark second")
        pane.wait_for(lambda lines: [p[2] for p in text_places(lines)] == ["ZOV"],
                      "ZOV shown again")
        pane.type("x")
        lines = pane.wait_for_text(r"STTY-DONE", "the end of the run")
        text = "\n".join(lines)
        self.assertEqual(lines[0], "BEFORE-MARKER")
        # The cursor came back to its own cell behind the prompt, where the
        # shell's next output follows.
        self.assertEqual(lines[1], "prompt> BACK")
        self.assertIn("EXIT=0", text)
        self.assertNotIn("ZOV", text)
        assert_terminal_sane(self, text)

    def test_redirected_output_gets_the_text(self):
        out = os.path.join(self.workdir.name, "out.txt")
        pane = self.start("> " + shlex.quote(out))
        pane.wait_for(lambda lines: os.path.exists(out) and os.path.getsize(out) >= 3,
                      "the text in the file")
        # The screen stays dark (the person's screen is put away meanwhile).
        self.assertEqual("".join(pane.lines()).strip(), "")
        pane.send("Down")  # an extended key ends it as well
        lines = pane.wait_for_text(r"STTY-DONE", "the end of the run")
        self.assertIn("EXIT=0", "\n".join(lines))
        with open(out, "rb") as f:
            data = f.read()
        self.assertTrue(data and data == b"ZOV" * (len(data) // 3), data)

    def test_keys_after_the_ending_one_stay_for_the_shell(self):
        # The blanker reads the key that ends it and, when one more waits,
        # that one too (the second byte of an extended key on the PC); the
        # rest stays in the terminal for the next program, as in the BIOS
        # buffer.
        for keys in (["-l", "xyz"], ["Up", "z"]):
            with self.subTest(keys=keys):
                pane = self.start(then="read line; echo LINE=$line;")
                pane.wait_for_text(r"ZOV", "ZOV")
                pane.send(*keys)
                pane.wait_for_text(r"EXIT=0", "the end of the run")
                pane.send("Enter")
                lines = pane.wait_for_text(r"STTY-DONE", "the shell's line")
                self.assertIn("LINE=z", "\n".join(lines))
                pane.close()

    def test_the_cursor_cell_or_a_clean_screen_on_other_terminals(self):
        # With an alternate screen the person's screen and cursor cell come
        # back; without one (the Linux console, a VT100) the screen is left
        # clean with the cursor at the top-left.
        for term, first_lines in (("xterm", ["BEFORE-MARKER", "prompt> BACK"]),
                                  ("xterm-mono", ["BEFORE-MARKER", "prompt> BACK"]),
                                  ("tmux-256color", ["BEFORE-MARKER", "prompt> BACK"]),
                                  ("linux", ["BACK", "EXIT=0"]), ("vt100", ["BACK", "EXIT=0"])):
            with self.subTest(term=term):
                pane = self.start(env={"TERM": term})
                pane.wait_for_text(r"ZOV", "ZOV")
                pane.type("x")
                lines = pane.wait_for_text(r"STTY-DONE", "the end of the run")
                self.assertEqual(lines[:2], first_lines)
                assert_terminal_sane(self, "\n".join(lines))
                pane.close()

    def test_ctrl_c_ends_it_with_the_terminal_sane(self):
        pane = self.start()
        pane.wait_for_text(r"ZOV", "ZOV")
        pane.send("C-c")
        lines = pane.wait_for_text(r"STTY-DONE", "the end of the run")
        text = "\n".join(lines)
        self.assertIn("EXIT=255", text)
        self.assertEqual(lines[0], "BEFORE-MARKER")
        assert_terminal_sane(self, text)


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main()
