#!/usr/bin/env python3
"""The host screen of the long-name forms on the person's terminal, end to
end: the host-screen echo program runs in a real terminal (a private tmux
server) of several sizes and types; what it draws from glyphs (names in
several scripts, double-width characters, a character with its mark) must
show exactly, keys of any script must come in with their characters, and a
resize while it runs must give it the new size.

Usage: host_screen_tmux_test.py PATH_TO_terminal_host_screen_echo
"""
import os
import re
import shlex
import subprocess
import sys
import tempfile
import time
import unicodedata
import unittest

PROGRAM = None
WAIT_SECONDS = 20

NAMES_ROW = "日本語ファイル.txt|Café crème|naïve|Łódź|Привет.doc|😀 smile|e\u0301té|"
UTF8 = {"LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"}


class Pane:
    """One tmux server of our own with one window of the given size."""

    count = 0

    def __init__(self, columns, rows, env, log=None):
        Pane.count += 1
        self.socket = "hostscreen%d_%d" % (os.getpid(), Pane.count)
        exports = " ".join("%s=%s" % (k, shlex.quote(v)) for k, v in env.items())
        command = "env %s %s; echo EXIT=$?; exec sleep 600" % (exports, shlex.quote(PROGRAM))
        if log:
            # What the program sends, byte for byte, from its first paint on.
            command = "sleep 0.5; " + command
        self.tmux("new-session", "-d", "-x", str(columns), "-y", str(rows), command)
        if log:
            self.tmux("pipe-pane", "-t", "0", "-o", "cat > %s" % shlex.quote(log))

    def tmux(self, *args):
        return subprocess.run(["tmux", "-L", self.socket, "-f", "/dev/null"] + list(args),
                              check=True, capture_output=True, text=True).stdout

    def send(self, *keys):
        self.tmux("send-keys", "-t", "0", *keys)

    def rows(self):
        return self.tmux("capture-pane", "-p", "-t", "0").split("\n")

    def wait_for(self, pattern, what=None):
        deadline = time.monotonic() + WAIT_SECONDS
        text = ""
        while time.monotonic() < deadline:
            text = "\n".join(self.rows())
            if re.search(pattern, text):
                return text
            time.sleep(0.05)
        raise AssertionError("%s did not show up; the screen was:\n%s" % (what or pattern, text))

    def resize(self, columns, rows):
        self.tmux("resize-window", "-t", "0", "-x", str(columns), "-y", str(rows))

    def close(self):
        subprocess.run(["tmux", "-L", self.socket, "kill-server"], capture_output=True)
        folder = os.path.join(os.environ.get("TMUX_TMPDIR", "/tmp"), "tmux-%d" % os.getuid())
        try:
            os.unlink(os.path.join(folder, self.socket))
        except OSError:
            pass


class HostScreenTest(unittest.TestCase):

    def setUp(self):
        self.panes = []

    def tearDown(self):
        for pane in self.panes:
            pane.close()

    def start(self, columns, rows, env, log=None):
        pane = Pane(columns, rows, env, log)
        self.panes.append(pane)
        pane.wait_for(r"READY", "the program's screen")
        return pane

    def assert_whole_screen(self, pane, columns, rows):
        pane.wait_for(r"SIZE=%dx%d " % (columns, rows), "the size %dx%d" % (columns, rows))
        shown = pane.rows()
        self.assertEqual(shown[2].rstrip(), NAMES_ROW)
        # The bottom-right corner of the terminal is the screen's.
        self.assertEqual(shown[rows - 1], " " * (columns - 5) + "<END>")

    def test_names_and_keys_of_any_script_at_each_size_and_terminal_type(self):
        keys = [("ж", "00FE", "0436"), ("日", "00FE", "65E5"), ("é", "0082", "00E9"),
                ("😀", "00FE", "1F600"), ("a", "0061", "0061")]
        for term in ("xterm-256color", "screen"):
            for columns, rows in ((80, 25), (120, 40), (200, 60)):
                with self.subTest(term=term, size=(columns, rows)):
                    pane = self.start(columns, rows, dict(UTF8, TERM=term))
                    self.assert_whole_screen(pane, columns, rows)
                    for count, (key, word, character) in enumerate(keys, 1):
                        pane.send("-l", key)
                        pane.wait_for(r"#%d WORD=%s CHAR=U\+%s\b" % (count, word, character),
                                      "key %s" % key)
                    self.assertEqual(pane.rows()[5].rstrip(), "ж日é😀a")
                    pane.send("q")
                    pane.wait_for(r"EXIT=0", "the end of the run")
                    pane.close()

    def test_a_resize_while_open_gives_the_program_the_new_size(self):
        pane = self.start(120, 40, dict(UTF8, TERM="xterm-256color"))
        pane.send("-l", "Łx")
        pane.wait_for(r"#2 WORD=")
        for count, (columns, rows) in enumerate(((200, 60), (90, 30), (130, 45)), 1):
            pane.resize(columns, rows)
            pane.wait_for(r"RESIZES=%d " % count, "resize %d" % count)
            self.assert_whole_screen(pane, columns, rows)
            self.assertEqual(pane.rows()[5].rstrip(), "Ł")

    def test_a_terminal_below_the_least_size_views_part_of_the_least_screen(self):
        pane = self.start(30, 10, dict(UTF8, TERM="xterm-256color"))
        text = pane.wait_for(r"SIZE=40x12 ")
        self.assertEqual(text.split("\n")[2], NAMES_ROW[:23])  # its first 30 columns

    def test_an_overwritten_half_leaves_the_row_in_place(self):
        pane = self.start(80, 25, dict(UTF8, TERM="screen"))
        pane.send("x")  # a byte over the right half of 日
        pane.wait_for(r"#1 WORD=0078")
        pane.wait_for(r"\n\u25a0x本語", "the placeholder where 日 lost its half")
        self.assertEqual(pane.rows()[2].rstrip(), "\u25a0x" + NAMES_ROW[1:])

    def test_a_character_keeps_its_combining_mark(self):
        pane = self.start(80, 25, dict(UTF8, TERM="xterm-256color"))
        pane.send("!")
        pane.wait_for(r"#1 WORD=0021")
        self.assertEqual(pane.rows()[5].rstrip(), "a\u030a")

    def test_a_scrolled_list_of_glyph_rows_stays_whole_beside_what_does_not_move(self):
        # Rows of double-width, Cyrillic, accented and emoji names scroll as
        # a menu's do; the terminal may be sent a scroll of whole lines, and
        # each row's markers left and right of the list must not move with it.
        names = ["日本語ファイル", "Привет мир", "Café crème", "😀 emoji"]
        for term in ("xterm-256color", "screen"):
            with self.subTest(term=term):
                pane = self.start(80, 25, dict(UTF8, TERM=term))
                top = 0
                for count, key in enumerate("uuuuduuudddduuuuuuuuuu", 1):
                    pane.send(key)
                    top += 1 if key == "u" else -1
                    pane.wait_for(r"#%d WORD=" % count)
                    shown = pane.rows()
                    for row in range(8, 16):
                        number = top + row - 8
                        name = names[number % 4]
                        cells = 4 + sum(2 if unicodedata.east_asian_width(c) in "WF" else 1
                                        for c in name)
                        self.assertEqual(shown[row].rstrip(),
                                         "%s  %03d %s%s  %s" % (chr(65 + row) * 2, number, name,
                                                                " " * (56 - cells), chr(65 + row) * 2),
                                         "row %d after %d keys" % (row, count))
                pane.close()

    def test_a_locale_without_utf8_shows_the_placeholder_in_each_cell_it_cannot(self):
        pane = self.start(80, 25, {"LANG": "C", "LC_ALL": "C", "TERM": "xterm-256color"})
        row = pane.rows()[2]
        # One placeholder per cell of what ASCII lacks, the rest in place.
        self.assertRegex(row, r"^(.)\1{6}\.txt\|Caf\1 cr\1me\|na\1ve\|\1\1d\1\|\1{6}\.doc\|"
                              r"\1 smile\|e\1t\1\|")

    def test_an_eight_bit_locale_gets_its_own_bytes_and_the_placeholder_for_the_rest(self):
        # A Central European terminal: é and Łódź in ISO 8859-2, what that
        # set lacks (CJK, è, ï, the emoji) as the placeholder, no UTF-8; the
        # keys it sends are read in that set too.
        with tempfile.TemporaryDirectory() as folder:
            made = subprocess.run(["localedef", "-i", "cs_CZ", "-f", "ISO-8859-2",
                                   os.path.join(folder, "cs_CZ.ISO-8859-2")],
                                  capture_output=True)
            if made.returncode != 0:
                self.skipTest("no ISO 8859-2 locale can be made here")
            log = os.path.join(folder, "sent")
            pane = self.start(80, 25, {"LOCPATH": folder, "LANG": "cs_CZ.ISO-8859-2",
                                       "LC_ALL": "cs_CZ.ISO-8859-2",
                                       "TERM": "xterm-256color"}, log)
            # Its keys are its own bytes: é (E9) has a code-page byte, Ł (A3)
            # comes as the placeholder's word with its character.
            pane.send("-H", "e9")
            pane.wait_for(r"#1 WORD=0082 CHAR=U\+00E9\b", "é typed in ISO 8859-2")
            pane.send("-H", "a3")
            pane.wait_for(r"#2 WORD=00FE CHAR=U\+0141\b", "Ł typed in ISO 8859-2")
            pane.send("q")
            pane.wait_for(r"EXIT=0", "the end of the run")
            with open(log, "rb") as sent:
                data = sent.read()
            self.assertIn(b"Caf\xe9 cr", data)
            self.assertIn(b"|\xa3\xf3d\xbc|", data)
            self.assertIn(b"e\x1b(00\x1b(Bt\xe9|", data)  # e with its mark: the placeholder
            self.assertNotIn("é".encode(), data)


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main()
