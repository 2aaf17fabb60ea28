#!/usr/bin/env python3
"""tamarlin end to end in a real terminal: the menu, the no-file box and the
line editor drawn in an 80x25 tmux pane while standard output goes to a
file; the file's bytes, the exit code, and the person's screen and terminal
modes afterwards.

Usage: tamarlin_tmux_test.py PATH_TO_tamarlin
"""
import os
import shlex
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from tmux_pane import Pane, PanesInFolderTest, assert_terminal_sane, cell, text_at  # noqa: E402

PROGRAM = None

FRAME_CHARS = "┌┐└┘│─╔╗╚╝║═"


class TamarlinInTerminal(PanesInFolderTest):

    def setUp(self):
        super().setUp()
        self.out = os.path.join(self.folder, "env.bat")

    def start(self, *args, redirect="> env.bat", then="", env=None, size=(80, 25), prompt="",
              cwd=None):
        """Runs tamarlin with args, standard output into env.bat, between a
        marker on the person's screen (and prompt after it) and the exit code
        and terminal modes; then: shell commands run after the exit code is
        shown."""
        command = " ".join([shlex.quote(PROGRAM)] + [shlex.quote(a) for a in args])
        script = ("printf 'BEFORE-MARKER\\n%s'; %s %s; echo EXIT=$?; %s stty -a; "
                  "echo STTY-DONE; exec sleep 600" % (prompt, command, redirect, then))
        pane = Pane(script, cwd or self.folder, env, size)
        self.panes.append(pane)
        return pane

    def output(self):
        with open(self.out, "rb") as f:
            return f.read()

    def assert_ended(self, pane, code, alternate_screen=True):
        """The run ended with code; the screen is the person's again (or,
        on a terminal without an alternate screen, a clean one with the
        shell's next line at the top), with nothing of the picker left on
        it, and the terminal is sane."""
        lines = pane.wait_for_text(r"STTY-DONE", "the end of the run")
        text = "\n".join(lines)
        self.assertIn("EXIT=%d" % code, text)
        if alternate_screen:
            self.assertEqual(lines[0], "BEFORE-MARKER")
        else:
            self.assertEqual(lines[0], "EXIT=%d" % code)
            self.assertNotIn("BEFORE-MARKER", text)
        for ch in FRAME_CHARS:
            self.assertNotIn(ch, text)
        assert_terminal_sane(self, text)

    def wait_for_menu(self, pane, rows):
        """The menu's frame with its corner at column 40, row 10."""
        return pane.wait_for(
            lambda lines: cell(lines, 40, 10) == "┌" and cell(lines, 40, 11 + rows) == "└",
            "the menu's frame")

    def wait_for_field(self, pane, column, row):
        """An edit field without a label (so without a frame): the cursor in
        its first cell at the 1-based column and row."""
        deadline = time.monotonic() + 20
        while pane.cursor() != (column - 1, row - 1):
            self.assertLess(time.monotonic(), deadline, "the edit field's cursor")
            time.sleep(0.05)

    def test_typical_run_chooses_with_down_and_enter(self):
        self.add_files("alpha.tex", "beta.tex", "thesis.tex", "zeta.tex", "other.txt")
        pane = self.start("*.tex", "/c=set+MAIN=[]", "/i=beta")
        lines = self.wait_for_menu(pane, 4)
        self.assertEqual(text_at(lines, 40, 10, 16), "┌" + "─" * 14 + "┐")
        self.assertEqual(text_at(lines, 40, 11, 16), "│ alpha   .tex │")
        self.assertEqual(text_at(lines, 40, 12, 16), "│ beta    .tex │")
        self.assertEqual(text_at(lines, 40, 14, 16), "│ zeta    .tex │")
        self.assertNotIn("other", "\n".join(lines))
        pane.send("Down")
        pane.send("Enter")
        self.assert_ended(pane, 0)
        self.assertEqual(self.output(), b"set MAIN=thesis.tex\r\n")

    def test_unredirected_command_lines_stay_on_the_screen(self):
        # Standard output is the terminal: the lines written after the menu
        # closed stay on the person's screen, as they would on the PC's.
        self.add_files("alpha.tex", "beta.tex")
        pane = self.start("*.tex", "/c=echo+[ne];rem+[n]", redirect="")
        self.wait_for_menu(pane, 2)
        pane.send("Down")
        pane.send("Enter")
        self.assert_ended(pane, 0)
        lines = pane.lines()
        self.assertEqual(lines[1:3], ["echo beta.tex", "rem beta"])
        self.assertEqual(lines[3], "EXIT=0")

    def test_esc_chooses_nothing(self):
        self.add_files("alpha.tex", "beta.tex")
        pane = self.start("*.tex", "/c=set+MAIN=[]")
        self.wait_for_menu(pane, 2)
        pane.send("Escape")
        self.assert_ended(pane, 1)
        self.assertEqual(self.output(), b"")

    def test_typed_prefix_and_page_keys_find_the_entry(self):
        self.add_files(*["file%02d.tex" % i for i in range(1, 31)], "report.tex")
        pane = self.start("*.tex", "/c=edit+[n]")
        self.wait_for_menu(pane, 10)
        pane.send("NPage")
        pane.send("NPage")
        pane.wait_for(lambda lines: text_at(lines, 42, 20, 6) == "file19", "the second page")
        pane.type("R")
        pane.wait_for(lambda lines: text_at(lines, 42, 20, 6) == "report", "the search")
        pane.send("Enter")
        self.assert_ended(pane, 0)
        self.assertEqual(self.output(), b"edit report\r\n")

    def test_no_matching_file_shows_the_box_until_a_key(self):
        self.add_files("alpha.tex")
        pane = self.start("*.zip", "/c=set+MAIN=[]")
        lines = pane.wait_for(lambda lines: cell(lines, 40, 10) == "╔", "the no-file box")
        self.assertEqual(text_at(lines, 40, 11, 29), "║ Není žádný soubor  *.zip  ║")
        self.assertEqual(cell(lines, 68, 12), "╝")
        pane.type("x")
        self.assert_ended(pane, 1)
        self.assertEqual(self.output(), b"")

    def test_line_editor_takes_a_typed_path(self):
        self.add_files("alpha.tex")
        pane = self.start("*.tex", "/c=echo+[dpne]", "/e=5;20;30;$1F;Name:+", "/i=alpha")
        # A frame of 30 + 4 + 6 + 1 columns from column 5, row 20; the label
        # inside it, the field after the label holding the initial name.
        lines = pane.wait_for(lambda lines: cell(lines, 5, 20) == "┌" and cell(lines, 45, 22) == "┘",
                              "the edit field")
        self.assertEqual(text_at(lines, 5, 21, 17), "│ Name:  alpha   ")
        pane.type("c:\\tex\\Foo.TeX")
        pane.wait_for(lambda lines: text_at(lines, 14, 21, 14) == "c:\\tex\\Foo.TeX", "the typed path")
        pane.send("Enter")
        self.assert_ended(pane, 0)
        self.assertEqual(self.output(), b"echo c:\\tex\\Foo.TeX\r\n")

    def test_keys_as_a_pc_gives_them(self):
        # Under screen and tmux's own terminal types the keypad's Enter comes
        # as ESC O M, which their descriptions do not name; Alt with a letter
        # is a key the menu and the editor ignore.
        cases = [
            ("screen", ["*.tex", "/c=[ne]"], [["Down"], ["KPEnter"]], b"beta.tex\r\n"),
            ("tmux-256color", ["*.tex", "/c=[ne]"], [["Down"], ["KPEnter"]], b"beta.tex\r\n"),
            ("screen", ["*.tex", "/c=[ne]"], [["M-x"], ["Down"], ["Enter"]], b"beta.tex\r\n"),
            ("screen", ["*.tex", "/e=5;5;8", "/c=[ne]"], [["x"], ["M-x"], ["KPEnter"]],
             b"x\r\n"),
            ("xterm", ["*.tex", "/e=5;5;8", "/c=[ne]"], [["x"], ["KP7"], ["KPEnter"]],
             b"x7\r\n"),
        ]
        self.add_files("alpha.tex", "beta.tex")
        for term, args, keys, output in cases:
            with self.subTest(term=term, args=args, keys=keys):
                pane = self.start(*args, env={"TERM": term})
                if "/e=5;5;8" in args:
                    self.wait_for_field(pane, 5, 5)
                else:
                    self.wait_for_menu(pane, 2)
                for key in keys:
                    pane.send(*key)
                self.assert_ended(pane, 0)
                self.assertEqual(self.output(), output)

    def test_typeahead_is_never_dropped(self):
        # A paste far longer than any key buffer reaches the edit field whole.
        self.add_files("alpha.tex")
        typed = "c:\\fonts\\pixel.lj\\300dpi\\subfolder\\nametex.tex"
        self.assertEqual(len(typed), 46)
        pane = self.start("*.tex", "/e=1;5;79", "/c=[dp];[ne]")
        self.wait_for_field(pane, 1, 5)
        pane.type(typed)
        pane.send("Enter")
        self.assert_ended(pane, 0)
        self.assertEqual(self.output(),
                         b"c:\\fonts\\pixel.lj\\300dpi\\subfolder\\\r\nnametex.tex\r\n")

    def test_keys_typed_before_the_start_count(self):
        # Typed while the shell still had the terminal, Enter came as LF
        # (the terminal's own translation); it is Enter all the same.
        self.add_files("alpha.tex", "beta.tex")
        pane = self.start("*.tex", "/c=[ne]",
                          prompt="WAITING\\n'; while [ ! -e go ]; do sleep 0.05; done; printf '")
        pane.wait_for_text(r"WAITING", "the shell waiting")
        pane.send("Down", "Enter")
        open(os.path.join(self.folder, "go"), "w").close()
        lines = pane.wait_for_text(r"STTY-DONE", "the end of the run")
        self.assertIn("EXIT=0", "\n".join(lines))
        self.assertEqual(self.output(), b"beta.tex\r\n")

    def test_keys_typed_after_the_last_one_read_reach_the_shell(self):
        self.add_files("alpha.tex", "beta.tex")
        pane = self.start("*.tex", "/c=[ne]", then="read line; echo LINE=$line;")
        self.wait_for_menu(pane, 2)
        pane.send("Enter", "z")
        pane.wait_for_text(r"EXIT=0", "the end of the run")
        pane.send("Enter")
        lines = pane.wait_for_text(r"STTY-DONE", "the shell's line")
        self.assertIn("LINE=z", "\n".join(lines))
        self.assertEqual(self.output(), b"alpha.tex\r\n")

    def test_small_terminals_keep_the_working_window_in_view(self):
        # The view of the 80x25 screen moves to hold the menu with its frame,
        # the edit field or the no-file box.
        self.add_files("alpha.tex", "beta.tex", *["f%02d.tex" % i for i in range(1, 31)])
        cases = [
            ((80, 24), ["*.tex", "/p=40;14", "/c=[ne]"], ["End"], ["└", "│ f30     .tex │"],
             b"f30.tex\r\n"),
            ((50, 15), ["*.tex", "/c=[ne]"], ["End"], ["┌", "└", "│ f30     .tex │"],
             b"f30.tex\r\n"),
            ((80, 24), ["*.tex", "/e=5;23;20;$1F;Name:", "/c=[ne]"], ["-l", "abc"],
             ["└", "Name: abc"], b"abc\r\n"),
            ((50, 15), ["*.zip", "/c=[ne]"], [], ["╔", "╚", "*.zip  ║"], b""),
        ]
        for size, args, keys, shown, output in cases:
            with self.subTest(size=size, args=args):
                pane = self.start(*args, size=size)
                if keys:
                    pane.wait_for(lambda lines: "┌" in "\n".join(lines), "the window")
                    pane.send(*keys)
                lines = pane.wait_for(lambda lines: all(t in "\n".join(lines) for t in shown),
                                      "the whole window")
                self.assertTrue(all(len(line) <= size[0] for line in lines))
                pane.send("Enter")
                pane.wait_for_text(r"STTY-DONE", "the end of the run")
                # The exit code has scrolled into the pane's history by now.
                history = pane.tmux("capture-pane", "-p", "-S", "-100", "-t", "0")
                self.assertIn("EXIT=%d" % (0 if output else 1), history)
                self.assertEqual(self.output(), output)

    def test_monochrome_terminals_set_the_current_row_apart(self):
        self.add_files("alpha.tex", "beta.tex", "gamma.tex")
        for term in ("vt100", "xterm-mono"):
            with self.subTest(term=term):
                pane = self.start("*.tex", "/i=beta", env={"TERM": term})
                self.wait_for_menu(pane, 3)
                rows = pane.tmux("capture-pane", "-p", "-e", "-t", "0").split("\n")[10:13]
                # Each name in reverse video (SGR 7) but the current one.
                reversed_rows = []
                for row, name in zip(rows, ("alpha", "beta", "gamma")):
                    before = row[:row.find(name)]
                    reversed_rows.append(before.rfind("\x1b[7m") > before.rfind("\x1b[0m"))
                self.assertEqual(reversed_rows, [True, False, True], rows)
                pane.send("Escape")
                self.assert_ended(pane, 1, alternate_screen=term != "vt100")

    def test_no_alternate_screen_leaves_a_clean_screen(self):
        self.add_files("alpha.tex")
        for term in ("linux", "vt100"):
            with self.subTest(term=term):
                pane = self.start("*.tex", "/c=[ne]", env={"TERM": term})
                self.wait_for_menu(pane, 1)
                pane.send("Enter")
                self.assert_ended(pane, 0, alternate_screen=False)
                self.assertEqual(self.output(), b"alpha.tex\r\n")

    def test_the_cursor_comes_back_to_its_cell(self):
        self.add_files("alpha.tex")
        for term in ("screen", "tmux-256color", "xterm"):
            with self.subTest(term=term):
                pane = self.start("*.tex", "/c=[ne]", env={"TERM": term}, prompt="prompt> ")
                self.wait_for_menu(pane, 1)
                pane.send("Enter")
                lines = pane.wait_for_text(r"STTY-DONE", "the end of the run")
                self.assertEqual(lines[1], "prompt> EXIT=0")

    def test_bottom_right_cell_without_a_pending_wrap(self):
        # ansi wraps (and so scrolls) on writing the last cell at once: the
        # corner is put there by inserting in front of it.
        self.add_files(*["f%02d.tex" % i for i in range(1, 31)])
        pane = self.start("*.tex", "/p=65;1;23", env={"TERM": "ansi"})
        lines = pane.wait_for(lambda lines: cell(lines, 65, 1) == "┌", "the menu")
        lines = pane.wait_for(lambda lines: cell(lines, 80, 25) == "┘", "the bottom-right corner")
        self.assertEqual(text_at(lines, 65, 25, 16), "└" + "─" * 14 + "┘")
        self.assertEqual(text_at(lines, 65, 1, 16), "┌" + "─" * 14 + "┐")
        pane.send("Escape")
        self.assert_ended(pane, 1, alternate_screen=False)

    def test_a_directory_deeper_than_a_dos_path_is_never_named(self):
        # No drive and path could name the chosen file: the run ends before
        # the menu opens (no key is typed), nothing is written, the reason
        # stands on the person's screen afterwards, and the exit code is one
        # of its own.
        deep = os.path.join(self.folder, "d" * 70)
        os.mkdir(deep)
        with open(os.path.join(deep, "readme.txt"), "w") as f:
            f.write("x")
        pane = self.start("*.txt", "/c=del+[dpne]", redirect="> " + shlex.quote(self.out), cwd=deep)
        self.assert_ended(pane, 5)
        self.assertEqual(self.output(), b"")
        self.assertEqual(pane.lines()[1], "tamarlin: the folder is too deep for a DOS path")

    def test_closed_standard_streams(self):
        # A standard stream closed at the start is never the terminal the
        # picker opens: a closed standard output is a failed write, not the
        # person's screen.
        self.add_files("a.txt")
        cases = [
            (">&-", 4, "tamarlin: cannot write to standard output"),
            ("<&-", 0, "N=a.txt"),
            ("2>&-", 0, "N=a.txt"),
            ("<&- >&- 2>&-", 4, "EXIT=4"),
        ]
        for redirect, code, second_line in cases:
            with self.subTest(redirect=redirect):
                pane = self.start("*.txt", "/m=u", "/c=N=[ne]", redirect=redirect)
                self.wait_for_menu(pane, 1)
                pane.send("Enter")
                self.assert_ended(pane, code)
                self.assertEqual(pane.lines()[1], second_line)

    def test_ctrl_c_ends_the_run_with_255(self):
        self.add_files("alpha.tex", "beta.tex")
        pane = self.start("*.tex", "/c=set+MAIN=[]")
        self.wait_for_menu(pane, 2)
        pane.send("C-c")
        lines = pane.wait_for_text(r"STTY-DONE", "the end of the run")
        self.assertIn("EXIT=255", "\n".join(lines))
        self.assertEqual(self.output(), b"")


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main()
