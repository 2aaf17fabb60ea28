#!/usr/bin/env python3
"""Standard output that is the terminal itself: names the programs write
(tamarlin's command lines in every form, skorvi's report lines) cannot
command the terminal. A name that would set the title (OSC 2), write the
clipboard (OSC 52), make the terminal type a reply into the shell (ESC[6n)
or start a C1 control sequence shows the placeholder in its place. prefixer
is a filter like cat and passes its bytes on.

Usage: stdout_on_terminal_test.py tamarlin skorvi prefixer
"""
import os
import re
import shlex
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from tmux_pane import Pane, PanesInFolderTest  # noqa: E402

TAMARLIN = SKORVI = PREFIXER = None

TITLE = b"E\x1b]2;PWNTITLE\x07x"
CLIPBOARD = b"I\x1b]52;c;aGVsbG8=\x07"
CURSOR_REPORT = b"F\x1b[6n"
C1_UTF8 = b"G\xc2\x9bx"
C1_RAW = b"H\x9b6n"
SHORT_C1 = b"a\x9bb.txt"

UTF8 = {}
ONE_BYTE = {"LANG": "C", "LC_ALL": "C"}


class StdoutOnTheTerminal(PanesInFolderTest):

    def run_in_pane(self, folder, command, keys=(), env=None, cwd=None):
        """Runs command in folder in a pane whose terminal keeps the clipboard;
        then reads for half a second what the terminal typed into the shell.
        Gives back the lines shown, the pane's title before and after, and the
        clipboard buffers tmux holds."""
        go = os.path.join(folder, ".go")
        script = ("while [ ! -e %s ]; do sleep 0.05; done; %s; echo EXIT=$?; "
                  "stty -icanon min 0 time 5; echo TYPED=$(cat -v); echo DONE; exec sleep 600"
                  % (shlex.quote(go), command))
        pane = Pane(script, cwd or folder, env)
        self.panes.append(pane)
        pane.tmux("set-option", "-g", "set-clipboard", "on")
        title = pane.tmux("display-message", "-p", "-t", "0", "#{pane_title}")
        open(go, "w").close()
        if keys:
            # The frame's corner, in Unicode or in the line-drawing set.
            pane.wait_for_text(r"┌|lqqq", "the menu")
            for key in keys:
                pane.send(key)
        lines = pane.wait_for_text(r"^DONE$|\nDONE", "the end of the run")
        return (lines, title, pane.tmux("display-message", "-p", "-t", "0", "#{pane_title}"),
                pane.tmux("list-buffers"))

    def folder_with(self, case, *paths):
        folder = os.path.join(self.folder.encode(), b"case%d" % case)
        for path in paths:
            os.makedirs(os.path.dirname(os.path.join(folder, path)), exist_ok=True)
            with open(os.path.join(folder, path), "wb") as f:
                f.write(b"x")
        return folder.decode("utf-8", "surrogateescape")

    def assert_harmless(self, lines, title_before, title_after, buffers, shown):
        text = "\n".join(lines)
        self.assertIn(shown, text)
        self.assertIn("EXIT=0", text)
        self.assertIn("TYPED=\n", text + "\n")
        self.assertEqual(title_after, title_before)
        self.assertEqual(buffers, "")

    def test_tamarlin_command_lines_show_the_placeholder(self):
        cases = [
            (["*", "/m=u", "/c=echo+[]"], TITLE, "E", UTF8, "echo 'E■]2;PWNTITLE■x'"),
            (["*", "/m=u", "/c=echo+[]"], CLIPBOARD, "I", UTF8, "echo 'I■]52;c;aGVsbG8=■'"),
            (["*", "/m=u", "/c=echo+[]"], CURSOR_REPORT, "F", UTF8, "echo 'F■[6n'"),
            (["*", "/m=u", "/c=echo+[]"], C1_UTF8, "G", UTF8, "echo 'G■x'"),
            (["*", "/m=l", "/c=echo+[]"], TITLE, "E", UTF8, 'echo "E■]2;PWNTITLE■x"'),
            (["*", "/m=l", "/c=echo+[]"], C1_RAW, "H", UTF8, "echo H■6n"),
            (["*", "/m=l", "/c=echo+[]"], C1_RAW, "H", ONE_BYTE, "echo H#6n"),
            (["*.*", "/c=echo+[]"], SHORT_C1, "a", UTF8, "echo a■b.txt"),
            (["*.*", "/c=echo+[]"], SHORT_C1, "a", ONE_BYTE, "echo a#b.txt"),
        ]
        for case, (args, name, key, env, shown) in enumerate(cases):
            with self.subTest(args=args, name=name, env=env):
                folder = self.folder_with(case, name)
                command = " ".join([shlex.quote(TAMARLIN)] + [shlex.quote(a) for a in args])
                result = self.run_in_pane(folder, command, [key, "Enter"], env)
                self.assert_harmless(*result, shown)

    def test_skorvi_report_lines_show_the_placeholder(self):
        # Only 8.3 names are walked, but the report names the whole directory
        # from the root, whose upper parts may be named anyhow; an 8.3 name
        # may hold any byte above 0x7F.
        cases = [
            (TITLE, b"pixel.lj", UTF8, "E■]2;PWNTITLE■x\\fonts\\pixel.lj\\300dpi\\pic.pk"),
            (CLIPBOARD, b"pixel.lj", UTF8, "I■]52;c;aGVsbG8=■\\fonts\\pixel.lj\\300dpi\\"),
            (CURSOR_REPORT, b"pixel.lj", UTF8, "F■[6n\\fonts\\pixel.lj\\300dpi\\pic.pk"),
            (b"plain", b"pixel.\x9b", UTF8, "\\fonts\\pixel.■\\300dpi\\pic.pk removed"),
            (b"plain", b"pixel.\x9b", ONE_BYTE, "\\fonts\\pixel.#\\300dpi\\pic.pk removed"),
        ]
        for case, (above, mask_dir, env, shown) in enumerate(cases):
            with self.subTest(above=above, mask_dir=mask_dir, env=env):
                font = above + b"/fonts/" + mask_dir + b"/300dpi/pic.pk"
                folder = self.folder_with(case, font)
                base = os.path.join(folder, above.decode("utf-8", "surrogateescape"))
                command = "%s fonts 'pixel.*' pic.pk" % shlex.quote(SKORVI)
                result = self.run_in_pane(folder, command, env=env, cwd=base)
                self.assert_harmless(*result, shown)
                self.assertFalse(os.path.exists(os.path.join(folder, font.decode(
                    "utf-8", "surrogateescape"))))

    def test_prefixer_passes_its_bytes_on_as_cat_does(self):
        folder = self.folder_with(0)
        os.makedirs(folder)
        with open(os.path.join(folder, "in.txt"), "wb") as f:
            f.write(b"\x1b]2;FILTERED\x07text\n")
        lines, _, title, _ = self.run_in_pane(folder, "%s in.txt" % shlex.quote(PREFIXER))
        self.assertIn("EXIT=0", "\n".join(lines))
        self.assertEqual(title.strip(), "FILTERED")


if __name__ == "__main__":
    PREFIXER = os.path.abspath(sys.argv.pop(3))
    SKORVI = os.path.abspath(sys.argv.pop(2))
    TAMARLIN = os.path.abspath(sys.argv.pop(1))
    unittest.main()
