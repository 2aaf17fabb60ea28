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
import shlex
import subprocess
import sys
import tempfile
import unicodedata
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import tmux_pane  # noqa: E402

PROGRAM = None

NAMES_ROW = "日本語ファイル.txt|Café crème|naïve|Łódź|Привет.doc|😀 smile|e\u0301té|"
UTF8 = {"LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"}


class Pane(tmux_pane.Pane):
    """The echo program in a pane of the given size; EXIT=status shows when it
    ends. With log, what it sends is kept from its first paint on."""

    def __init__(self, columns, rows, env, log=None):
        command = "%s; echo EXIT=$?; exec sleep 600" % shlex.quote(PROGRAM)
        if log:
            command = "sleep 0.5; " + command
        super().__init__(command, tempfile.gettempdir(), env, (columns, rows))
        if log:
            self.log_output(log)

    def rows(self):
        return self.lines()

    def wait_for_screen(self, pattern, what=None):
        """The screen as one text once pattern shows on it."""
        return "\n".join(self.wait_for_text(pattern, what))


class HostScreenTest(unittest.TestCase):

    def setUp(self):
        self.panes = []

    def tearDown(self):
        for pane in self.panes:
            pane.close()

    def start(self, columns, rows, env, log=None):
        pane = Pane(columns, rows, env, log)
        self.panes.append(pane)
        pane.wait_for_screen(r"READY", "the program's screen")
        return pane

    def assert_whole_screen(self, pane, columns, rows):
        pane.wait_for_screen(r"SIZE=%dx%d " % (columns, rows), "the size %dx%d" % (columns, rows))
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
                        pane.wait_for_screen(r"#%d WORD=%s CHAR=U\+%s\b" % (count, word, character),
                                      "key %s" % key)
                    self.assertEqual(pane.rows()[5].rstrip(), "ж日é😀a")
                    pane.send("q")
                    pane.wait_for_screen(r"EXIT=0", "the end of the run")
                    pane.close()

    def test_a_resize_while_open_gives_the_program_the_new_size(self):
        pane = self.start(120, 40, dict(UTF8, TERM="xterm-256color"))
        pane.send("-l", "Łx")
        pane.wait_for_screen(r"#2 WORD=")
        for count, (columns, rows) in enumerate(((200, 60), (90, 30), (130, 45)), 1):
            pane.resize(columns, rows)
            pane.wait_for_screen(r"RESIZES=%d " % count, "resize %d" % count)
            self.assert_whole_screen(pane, columns, rows)
            self.assertEqual(pane.rows()[5].rstrip(), "Ł")

    def test_a_terminal_below_the_least_size_views_part_of_the_least_screen(self):
        pane = self.start(30, 10, dict(UTF8, TERM="xterm-256color"))
        text = pane.wait_for_screen(r"SIZE=40x12 ")
        self.assertEqual(text.split("\n")[2], NAMES_ROW[:23])  # its first 30 columns

    def test_an_overwritten_half_leaves_the_row_in_place(self):
        pane = self.start(80, 25, dict(UTF8, TERM="screen"))
        pane.send("x")  # a byte over the right half of 日
        pane.wait_for_screen(r"#1 WORD=0078")
        pane.wait_for_screen(r"\n\u25a0x本語", "the placeholder where 日 lost its half")
        self.assertEqual(pane.rows()[2].rstrip(), "\u25a0x" + NAMES_ROW[1:])

    def test_a_character_keeps_its_combining_mark(self):
        pane = self.start(80, 25, dict(UTF8, TERM="xterm-256color"))
        pane.send("!")
        pane.wait_for_screen(r"#1 WORD=0021")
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
                    pane.wait_for_screen(r"#%d WORD=" % count)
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
            pane.wait_for_screen(r"#1 WORD=0082 CHAR=U\+00E9\b", "é typed in ISO 8859-2")
            pane.send("-H", "a3")
            pane.wait_for_screen(r"#2 WORD=00FE CHAR=U\+0141\b", "Ł typed in ISO 8859-2")
            pane.send("q")
            pane.wait_for_screen(r"EXIT=0", "the end of the run")
            with open(log, "rb") as sent:
                data = sent.read()
            self.assertIn(b"Caf\xe9 cr", data)
            self.assertIn(b"|\xa3\xf3d\xbc|", data)
            self.assertIn(b"e\x1b(00\x1b(Bt\xe9|", data)  # e with its mark: the placeholder
            self.assertNotIn("é".encode(), data)


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main()
