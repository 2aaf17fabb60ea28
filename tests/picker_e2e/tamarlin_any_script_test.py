#!/usr/bin/env python3
"""The long-name forms (/m=l, /m=u, /m=ur) end to end in a real terminal of
several sizes and types: the screen is the terminal's, names in any script
show whole (double-width characters in two cells, a combining mark on its
base, the placeholder for an invalid byte), a search takes letters of any
script ignoring their case, the edit field edits characters, a resize while
the menu is open lays it out again, and the script always gets the exact
bytes of the chosen name. A non-UTF-8 locale shows the placeholder for what
it cannot show and still writes those bytes.

Usage: tamarlin_any_script_test.py PATH_TO_tamarlin
"""
import os
import re
import shlex
import sys
import unicodedata
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from tmux_pane import Pane, PanesInFolderTest  # noqa: E402

PROGRAM = None

# 100 characters, each one cell: whole on a screen of 104 columns or more,
# cut in its middle below that.
LONG = ("A yearly report of the project number 150, last version with all "
        "appendices and the notes of May.txt")
DECOMPOSED = "e\u0301cole.txt"  # é as e and a combining acute
INVALID = b"bad\xffname.txt"    # a byte that starts no UTF-8 sequence

# Every name of the folder as its bytes, in the menu's order (ASCII letters
# without case, then bytes), with what a UTF-8 terminal shows for it.
NAMES = [
    (LONG.encode(), LONG),
    (INVALID, "bad■name.txt"),
    ("café.txt".encode(), "café.txt"),
    (DECOMPOSED.encode(), DECOMPOSED),
    ("Łódź.txt".encode(), "Łódź.txt"),
    ("Ελληνικά.txt".encode(), "Ελληνικά.txt"),
    ("русский.txt".encode(), "русский.txt"),
    ("日本語ファイル.txt".encode(), "日本語ファイル.txt"),
    ("한국어.txt".encode(), "한국어.txt"),
    ("🎉party.txt".encode(), "🎉party.txt"),
]

# The terminals tried: (columns, rows) and TERM.
TERMINALS = [((columns, rows), term)
             for columns, rows in ((80, 25), (80, 24), (120, 40), (200, 60))
             for term in ("xterm-256color", "screen")]


def cell_width(ch):
    if unicodedata.combining(ch):
        return 0
    return 2 if unicodedata.east_asian_width(ch) in "WF" else 1


def cells(line):
    """A captured line as its screen cells: a combining mark joins the cell
    before it, a double-width character is followed by an empty right half."""
    found = []
    for ch in line:
        width = cell_width(ch)
        if width == 0 and found:
            found[-1] += ch
            continue
        found.append(ch)
        if width == 2:
            found.append("")
    return found


def cells_text(lines, column, row, count):
    """The text of count cells from 1-based column and row, blank-padded."""
    line = cells(lines[row - 1]) if row - 1 < len(lines) else []
    line += [" "] * (column - 1 + count - len(line))
    return "".join(line[column - 1:column - 1 + count])


def text_width(text):
    return sum(cell_width(ch) for ch in text)


def find_menu(lines):
    """The menu's frame on the screen: its 1-based left column, top row,
    width and the text between its side bars on each row; None without one."""
    grid = [cells(line) for line in lines]
    for top, row in enumerate(grid):
        if "┌" not in row:
            continue
        left = row.index("┌")
        if "┐" not in row[left:]:
            return None  # still being drawn
        right = row.index("┐", left)
        for bottom in range(top + 1, len(grid)):
            if grid[bottom][left:left + 1] == ["└"]:
                inside = ["".join(grid[r][left + 1:right]) for r in range(top + 1, bottom)]
                return left + 1, top + 1, right - left + 1, inside
        return None
    return None


def cut(name, width):
    """The name as a column of width cells shows it: whole, or its start,
    the cut mark and its end."""
    if len(name) <= width:
        return name
    head = width - 1 - (width - 1) // 2
    return name[:head] + "∙" + name[len(name) - (width - 1 - head):]


def expected_menu(columns):
    """Where the menu over NAMES stands on a screen of that many columns
    (without /p: from column 40, moved left as far as the longest name
    needs), how wide it is and its rows."""
    longest = max(text_width(shown) for _, shown in NAMES)
    column_width = min(longest, columns - 4)
    width = column_width + 4
    left = min(40, columns - width + 1)
    rows = [" " + cut(shown, column_width) + " " * (column_width - text_width(
        cut(shown, column_width))) + " " for _, shown in NAMES]
    return left, width, rows


class LongNameFormsOnTheWholeTerminal(PanesInFolderTest):

    def setUp(self):
        super().setUp()
        for name, _ in NAMES:
            with open(os.path.join(os.fsencode(self.folder), name), "w") as f:
                f.write("x")
        self.out = os.path.join(self.folder, "out.sh")

    def start(self, args, size=(80, 25), term="xterm-256color", locale="C.UTF-8"):
        """tamarlin with args (shell words, quoted here unless given as
        ("raw", text)) in the folder, standard output into out.sh, then the
        exit code on the pane."""
        words = [a[1] if isinstance(a, tuple) else shlex.quote(a) for a in args]
        command = " ".join([shlex.quote(PROGRAM)] + words)
        script = "%s > out.sh; echo EXIT=$?; exec sleep 600" % command
        pane = Pane(script, self.folder, {"TERM": term, "LANG": locale, "LC_ALL": locale},
                    size)
        self.panes.append(pane)
        return pane

    def wait_for_menu(self, pane, left, what="the menu"):
        """The menu with its frame's left edge at that column, whole."""
        return pane.wait_for(lambda lines: (find_menu(lines) or (0,))[0] == left
                             and len(find_menu(lines)[3]) == len(NAMES), what)

    def finish(self, pane, code=0):
        lines = pane.wait_for_text(r"EXIT=\d+", "the end of the run")
        self.assertIn("EXIT=%d" % code, lines)
        with open(self.out, "rb") as f:
            return f.read()

    def assert_menu_as_expected(self, lines, columns):
        left, width, rows = expected_menu(columns)
        found_left, top, found_width, inside = find_menu(lines)
        self.assertEqual((found_left, top, found_width), (left, 10, width))
        self.assertEqual(inside, rows)
        self.assertEqual(cells_text(lines, left, top, width), "┌" + "─" * (width - 2) + "┐")
        # Nothing of the menu beyond the frame, nothing left of it.
        self.assertEqual(cells_text(lines, 1, top, left - 1).strip(), "")
        self.assertEqual(cells_text(lines, left + width, top, columns - left - width + 1).strip(),
                         "")

    def test_menu_stands_where_the_terminal_size_puts_it_with_every_name_whole(self):
        # 80 columns: the longest name cuts in its middle, from column 1.
        # 120: whole, moved left to column 17. 200: whole, at column 40,
        # its right edge far beyond an 80-column screen.
        for size, term in TERMINALS:
            with self.subTest(size=size, term=term):
                pane = self.start(["*.txt", "/m=u", "/c=[ne]"], size, term)
                left = expected_menu(size[0])[0]
                lines = self.wait_for_menu(pane, left)
                self.assert_menu_as_expected(lines, size[0])
                self.assertTrue(all(len(cells(line)) <= size[0] for line in lines))
                pane.send("Escape")
                self.assertEqual(self.finish(pane, 1), b"")
                pane.close()

    def test_dos_form_keeps_its_80x25_screen_on_a_large_terminal(self):
        # Ten rows at column 40, row 10, 8.3 names only, nothing past
        # column 80 or row 25, however large the terminal.
        dos = os.path.join(self.folder, "dos")
        os.mkdir(dos)
        for name in ["f%02d.txt" % i for i in range(1, 13)] + ["日本語.txt", LONG]:
            with open(os.path.join(dos, name), "w") as f:
                f.write("x")
        script = "%s '*.txt' '/c=[ne]' > ../out.sh; echo EXIT=$?; exec sleep 600" % (
            shlex.quote(PROGRAM))
        pane = Pane(script, dos, {"TERM": "xterm-256color"}, (200, 60))
        self.panes.append(pane)
        lines = pane.wait_for(lambda lines: find_menu(lines) is not None, "the menu")
        self.assertEqual(find_menu(lines), (40, 10, 16, [" f%02d     .txt " % i
                                                         for i in range(1, 11)]))
        self.assertTrue(all(len(line) <= 80 for line in lines[:25]))
        self.assertEqual("".join(lines[25:]).strip(), "")
        pane.send("End", "Enter")
        self.assertEqual(self.finish(pane), b"f12.txt\r\n")

    def test_p_counts_on_the_whole_screen(self):
        # Column 130, row 45 exist only on the large screen; the frame gets
        # the room to the right edge, so the longest name cuts to 67 cells.
        pane = self.start(["*.txt", "/m=ur", "/p=130;45", "/c=[ne]"], (200, 60))
        lines = pane.wait_for(lambda lines: find_menu(lines) is not None, "the menu")
        left, top, width, inside = find_menu(lines)
        self.assertEqual((left, top, width), (130, 45, 71))
        self.assertEqual(inside[0], " " + cut(LONG, 67) + " ")
        self.assertEqual(inside[2], " café.txt" + " " * 59 + " ")
        pane.send("End", "Enter")
        self.assertEqual(self.finish(pane), "🎉party.txt\n".encode())

    def test_search_takes_any_script_with_case_folded_and_the_script_gets_the_bytes(self):
        # What is typed, the name it makes current and the output's bytes,
        # in the raw Unix form (the bytes themselves), the Unix form (each
        # of these names single-quoted) and the DOS form of long names
        # (batch quoting, CR LF).
        cases = [
            ("CAFÉ", "café.txt".encode()),
            ("ŁÓ", "Łódź.txt".encode()),
            ("ελλ", "Ελληνικά.txt".encode()),
            ("РУС", "русский.txt".encode()),
            ("日本", "日本語ファイル.txt".encode()),
            ("한", "한국어.txt".encode()),
            ("🎉", "🎉party.txt".encode()),
            ("e", DECOMPOSED.encode()),
            ("BAD", INVALID),
            ("a yearly", LONG.encode()),
        ]
        for typed, name in cases:
            for form, output in (("/m=ur", name + b"\n"),
                                 ("/m=u", b"'" + name + b"'\n"),
                                 ("/m=l", (b'"%s"' % name if b" " in name else name) + b"\r\n")):
                with self.subTest(typed=typed, form=form):
                    pane = self.start(["*.txt", form, "/c=[ne]"], (120, 40))
                    self.wait_for_menu(pane, expected_menu(120)[0])
                    pane.type(typed)
                    pane.send("Enter")
                    self.assertEqual(self.finish(pane), output)
                    pane.close()

    def test_edit_field_edits_characters(self):
        # Backspace takes one character however many bytes or cells it has;
        # an untouched character keeps its bytes, also one no screen shows.
        cases = [
            ("café.txt", ["End", "Left", "Left", "Left", "Left", "BSpace", ("-l", "É")],
             "cafÉ.txt".encode()),
            ("日本語.txt", ["End", "Left", "Left", "Left", "Left", "BSpace", ("-l", "한")],
             "日本한.txt".encode()),
            (("raw", '"/i=$(printf \'bad\\377name.txt\')"'), ["End", "BSpace", "BSpace",
                                                              "BSpace", ("-l", "md")],
             b"bad\xffname.md"),
        ]
        for initial, keys, output in cases:
            with self.subTest(initial=initial):
                argument = initial if isinstance(initial, tuple) else "/i=" + initial
                pane = self.start(["*.txt", "/m=ur", "/e=1;5;40;$1E;Name:", "/c=[ne]",
                                   argument], (80, 25))
                pane.wait_for_text(r"Name:", "the edit field")
                for key in keys:
                    if isinstance(key, tuple):
                        pane.send(*key)
                    else:
                        pane.send(key)
                pane.send("Enter")
                self.assertEqual(self.finish(pane), output + b"\n")
                pane.close()

    def test_edit_field_shows_wide_characters_in_two_cells(self):
        pane = self.start(["*.txt", "/m=u", "/e=1;5;40;$1E;Name:", "/i=日本語ファイル.txt"],
                          (80, 25))
        lines = pane.wait_for_text(r"Name:", "the edit field")
        row = [line for line in lines if "Name:" in line][0]
        start = cells(row).index("N")
        self.assertEqual(cells_text(lines, start + 1, lines.index(row) + 1, 25),
                         "Name: 日本語ファイル.txt ")
        pane.send("Escape", "Escape")
        self.finish(pane, 1)

    def test_resize_while_open_lays_the_menu_out_again(self):
        pane = self.start(["*.txt", "/m=ur", "/c=[ne]"], (80, 25))
        self.assert_menu_as_expected(self.wait_for_menu(pane, 1), 80)
        for columns, rows in ((200, 60), (120, 40), (80, 24)):
            pane.tmux("resize-window", "-t", "0", "-x", str(columns), "-y", str(rows))
            lines = self.wait_for_menu(pane, expected_menu(columns)[0],
                                       "the menu laid out for %dx%d" % (columns, rows))
            self.assert_menu_as_expected(lines, columns)
        pane.type("한")
        pane.send("Enter")
        self.assertEqual(self.finish(pane), "한국어.txt\n".encode())

    def test_a_terminal_without_utf8_shows_the_placeholder_and_gets_the_bytes(self):
        # In the C locale the terminal has ASCII only: every other character
        # takes one cell, as the placeholder (a block: the terminal's
        # alternate character set, which tmux captures as "0", or ■ or #);
        # the bytes written are the name's.
        placeholder = "[■#0]"

        def pattern(shown):
            return "".join(re.escape(ch) if ord(ch) < 128 else placeholder for ch in shown)

        pane = self.start(["*.txt", "/m=ur", "/c=[ne]"], (120, 40), locale="C")
        lines = pane.wait_for_text(r"appendices", "the menu")
        text = "\n".join(lines)
        for _, shown in NAMES[1:]:
            # (The combining mark too is a character it cannot show.)
            with self.subTest(shown=shown):
                self.assertRegex(text, r"[│x|] %s +[│x|]" % pattern(shown))
        self.assertNotRegex(text, "[^\x00-\x7f■┌┐└┘│─]")
        pane.type("caf")
        pane.send("Enter")
        self.assertEqual(self.finish(pane), "café.txt\n".encode())


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
