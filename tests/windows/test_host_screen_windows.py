"""The host screen of the long-name forms on the Windows console, under wine.
First driven by hostscreenprobe (tests/windows/host_screen_probe.cpp)
without the picker: the screen the console window's size, names of several
scripts in the right cells (as the pane shows them and as the console API
reads them back), keys of any script with their case folded, and a resize
while open. Then the picker's long-name menu over such names: what the
console shows, what typing a letter of another script finds, and the exact
bytes the batch file gets."""
import os
import shutil
import subprocess
import unicodedata
import unittest

from wine_run import RUN_SECONDS, WinePaneTest, program, short_folder, wine_env

# The probe's names, row 2 onwards, from column 3; "|" in column 21.
NAMES = ["café", "Łódź", "Ελληνικά", "日本語.txt", "한국어", "été", "■x", "ＡＢ"]
ZERO_WIDTH = {"\u200b", "\u200c", "\u200d"}


def tool(variable):
    path = os.environ.get(variable)
    if not path:
        raise unittest.SkipTest("run through ctest --preset windows")
    return path


def cells(line):
    """A captured pane line as its terminal cells: a wide character's second
    cell is "", marks and zero-width characters stay with the cell before."""
    out = []
    for ch in line:
        if out and (ch in ZERO_WIDTH or unicodedata.category(ch) in ("Mn", "Me")):
            if ch not in ZERO_WIDTH:
                out[-1 if out[-1] != "" else -2] += ch
            continue
        out.append(ch)
        if unicodedata.east_asian_width(ch) in ("W", "F"):
            out.append("")
    return out


def console_rows(path):
    """The console's cells as console_tool read them back: per row a list
    of (character, attribute, half), half "L", "T" or ""."""
    rows = []
    with open(path) as f:
        for line in f.read().splitlines():
            row = []
            for token in line.split():
                unit, rest = token.split("/")
                row.append((chr(int(unit, 16)), int(rest[:4], 16), rest[4:]))
            rows.append(row)
    return rows


def console_text(row):
    """A row read back as text: a wide character once, from its leading
    half."""
    return "".join(c for c, _, half in row if half != "T")


def cell_text(line, column, count):
    """count cells from 1-based column, as text (blank-padded)."""
    row = cells(line) + [" "] * (column + count)
    return unicodedata.normalize("NFC", "".join(row[column - 1:column - 1 + count]))


class ConsoleTest(WinePaneTest):
    """A short folder of its own with console_tool in it, which runs a
    program and resizes the console or reads it back beside it once the test
    says go."""

    def setUp(self):
        super().setUp()
        self.folder = short_folder()
        self.addCleanup(shutil.rmtree, self.folder)
        shutil.copy(tool("CONSOLE_TOOL"), os.path.join(self.folder, "tool.exe"))

    def go(self, name):
        open(os.path.join(self.folder, name), "w").close()

    def read_console(self, pane, rows):
        """The console's rows of cells, read back by the console_tool running
        the program as "tool.exe read console.txt read.go -- PROGRAM ..."."""
        self.go("read.go")
        path = os.path.join(self.folder, "console.txt")
        pane.wait_for(lambda lines: os.path.exists(path) and len(console_rows(path)) == rows,
                      "the console read back")
        return console_rows(path)


class HostScreenOnTheConsole(ConsoleTest):

    def setUp(self):
        super().setUp()
        shutil.copy(tool("HOSTSCREENPROBE"), os.path.join(self.folder, "hsprobe.exe"))

    def probe_lines(self):
        with open(os.path.join(self.folder, "probe.txt"), "rb") as f:
            return f.read().decode("ascii").split("\r\n")[:-1]

    def wait_for_names(self, pane, columns, rows):
        """The names drawn, each row ending in "|" at column 21."""
        def drawn(lines):
            return (len(lines) >= rows and cell_text(lines[rows - 1], 3, 6) == "한국어"
                    and cell_text(lines[9], columns - 12, 13) == "日本語.txt  |")
        return pane.wait_for(drawn, "the probe's names")

    def check_names(self, lines, columns, rows):
        for row, name in enumerate(NAMES, start=2):
            width = sum(2 if unicodedata.east_asian_width(c) in ("W", "F") else 1 for c in name)
            self.assertEqual(cell_text(lines[row - 1], 3, 19),
                             name + " " * (18 - width) + "|", "row %d" % row)
        # Parted halves of a wide character: the placeholder in one cell.
        self.assertEqual(cell_text(lines[10], 3, 19), "■x ■y" + " " * 13 + "|")
        # The last column and the last row are the window's.
        self.assertEqual(cell_text(lines[9], columns - 12, 13), "日本語.txt  |")
        self.assertEqual(cell_text(lines[rows - 1], 3, 6), "한국어")

    def test_rules_of_the_console(self):
        done = subprocess.run(["wine", os.path.join(self.folder, "hsprobe.exe"), "rules"],
                              cwd=self.folder, env=wine_env(), stdin=subprocess.DEVNULL,
                              capture_output=True, timeout=RUN_SECONDS)
        table = dict(line.split(" ", 1) for line in done.stdout.decode("ascii").split("\r\n")
                     if line)
        expected = {
            "U+0041": "1 0061", "U+00E9": "1 00E9", "U+0141": "1 0142", "U+0395": "1 03B5",
            "U+0414": "1 0434", "U+65E5": "2 65E5", "U+D55C": "2 D55C", "U+0301": "0 0301",
            "U+200D": "0 200D", "U+FF21": "2 FF41", "U+FE0F": "0 FE0F", "U+001F": "-1 001F",
            "U+007F": "-1 007F", "U+009B": "-1 009B", "U+D800": "-1 D800", "U+FFFF": "-1 FFFF",
            # Beyond the BMP: no cell holds it, but its case still folds.
            "U+1F600": "-1 1F600", "U+10400": "-1 10428", "U+E0100": "0 E0100",
            # Final sigma and capital sigma fold together; sharp s stays.
            "U+03C2": "1 03C3", "U+03A3": "1 03C3", "U+00DF": "1 00DF",
        }
        self.assertEqual(table, expected)

    def test_names_keys_and_read_back_at_two_sizes(self):
        for columns, rows in ((80, 25), (120, 40)):
            with self.subTest(size=(columns, rows)):
                probe = os.path.join(self.folder, "probe.txt")
                if os.path.exists(probe):
                    os.remove(probe)
                pane = self.start_batch(["@hsprobe.exe show > probe.txt"], rows=rows,
                                        columns=columns)
                lines = self.wait_for_names(pane, columns, rows)
                self.check_names(lines, columns, rows)
                pane.type("łЖ")
                pane.type("日")
                pane.type("😀")
                pane.type("A")
                pane.send("Escape")
                self.wait_for_end(pane)
                got = self.probe_lines()
                self.assertEqual(got[0], "size %d %d" % (columns, rows))
                self.assertEqual(got[1:6], [
                    "key 00FE 0142 0142",    # ł: placeholder word, the letter told
                    "key 00FE 0416 0436",    # Ж, folded to ж
                    "key 00FE 65E5 65E5",    # 日
                    "key 00FE 1F600 1F600",  # a surrogate pair joined
                    "key 1E41 0041 0061",    # A as before, folded to a
                ])
                read_back = {line.split(":")[0]: line.split(": ")[1].split() for line in got
                             if line.startswith("row ")}
                # 日本語: each glyph leading, a zero-width space trailing.
                self.assertEqual(read_back["row 4"][:7], [
                    "65E5/001EL", "200B/001ET", "672C/001EL", "200B/001ET", "8A9E/001EL",
                    "200B/001ET", "002E/001E"])
                # e with a combining acute: composed into one cell.
                self.assertEqual(read_back["row 6"][:4],
                                 ["00E9/001E", "0074/001E", "00E9/001E", "0020/0007"])
                # The emoji: the placeholder in one cell.
                self.assertEqual(read_back["row 7"][:2], ["25A0/001E", "0078/001E"])
                # Łódź: letters the code page lacks, each in its cell as it is.
                self.assertEqual(read_back["row 2"][:5],
                                 ["0141/001E", "00F3/001E", "0064/001E", "017A/001E",
                                  "0020/0007"])

    def test_resize_while_open(self):
        pane = self.start_batch(
            ["@tool.exe resize 90 30 resize.go -- hsprobe.exe show > probe.txt"], rows=40,
            columns=120)
        self.wait_for_names(pane, 120, 40)
        self.go("resize.go")
        # The probe draws again at the new size when it hears of it.
        pane.wait_for(lambda lines: cell_text(lines[9], 78, 13) == "日本語.txt  |",
                      "the names at the new right edge")
        pane.send("Escape")
        self.wait_for_end(pane)
        self.assertEqual(self.probe_lines()[:2], ["size 120 40", "resize 90 30"])


# The picker's folder: names in several scripts, one with a combining mark.
MENU_NAMES = ["alpha.txt", "café.txt", "Łódź.txt", "Ελληνικά.txt", "日本語.txt", "한국어.txt",
              "e\u0301t.txt"]


class LongNameMenuOnTheConsole(ConsoleTest):
    """tamarlin /m=l in cmd.exe on a UTF-8 console (chcp 65001), so that the
    batch file gets every name's own bytes."""

    def setUp(self):
        super().setUp()
        shutil.copy(program("tamarlin"), os.path.join(self.folder, "tamarlin.exe"))
        for name in MENU_NAMES:
            with open(os.path.join(self.folder, name), "w") as f:
                f.write("x")

    def start_menu(self, columns, rows, first=(), tool_action=""):
        """The menu over MENU_NAMES; tool_action: console_tool's words that
        run tamarlin beside its action ("read console.txt read.go")."""
        runner = "tool.exe %s -- " % tool_action if tool_action else ""
        return self.start_batch(["@chcp 65001 > nul"] + list(first) +
                                ["@%stamarlin.exe *.txt /m=l /c=set+MAIN=[] > env.bat" % runner],
                                rows=rows, columns=columns)

    def menu_rows(self, lines, columns=255):
        """The menu's rows between its frame's sides, within the first
        columns cells: (the sides' columns, the text between them)."""
        found = []
        for line in lines:
            row = cells(line)[:columns]
            sides = [i for i, c in enumerate(row) if c == "│"]
            if len(sides) == 2:
                found.append((sides, unicodedata.normalize(
                    "NFC", "".join(row[sides[0] + 1:sides[1]]).strip())))
        return found

    def wait_for_menu(self, pane):
        return pane.wait_for(lambda lines: len(self.menu_rows(lines)) == len(MENU_NAMES),
                             "the menu of every name")

    def test_names_shown_found_by_a_typed_letter_and_written_exactly(self):
        cases = [
            (80, 25, "ł", "Łódź.txt"),
            (120, 40, "ε", "Ελληνικά.txt"),  # typed in lower case
            (120, 40, "日", "日本語.txt"),
            (80, 25, "한", "한국어.txt"),
        ]
        for columns, rows, typed, chosen in cases:
            with self.subTest(size=(columns, rows), typed=typed):
                for name in ("read.go", "console.txt"):
                    if os.path.exists(os.path.join(self.folder, name)):
                        os.remove(os.path.join(self.folder, name))
                pane = self.start_menu(columns, rows, tool_action="read console.txt read.go")
                shown = self.menu_rows(self.wait_for_menu(pane))
                # Every name whole, its mark composed, and both sides of the
                # frame in one column on every row: no wide character moved
                # what follows it.
                self.assertEqual(sorted(text for _, text in shown),
                                 sorted(unicodedata.normalize("NFC", n) for n in MENU_NAMES))
                self.assertEqual(len({tuple(sides) for sides, _ in shown}), 1, shown)
                # The console itself holds the same: each name between the
                # frame's sides at the same cells, a wide character as its
                # leading and trailing halves, the mark composed.
                held = [row for row in self.read_console(pane, rows)
                        if [c for c, _, _ in row].count("│") == 2]
                self.assertEqual(sorted(console_text(row).split("│")[1].strip()
                                        for row in held),
                                 sorted(unicodedata.normalize("NFC", n) for n in MENU_NAMES))
                sides = {tuple(i for i, (c, _, _) in enumerate(row) if c == "│")
                         for row in held}
                self.assertEqual(sides, {tuple(shown[0][0])})
                wide = next(row for row in held if "日" in console_text(row))
                halves = [half for c, _, half in wide if c in "日本語" or half == "T"]
                self.assertEqual(halves, ["L", "T"] * 3)
                pane.type(typed)
                pane.send("Enter")
                self.assertIn("WINE-EXIT=0", "\n".join(self.wait_for_end(pane)))
                self.assertEqual(self.read("env.bat"),
                                 ("set MAIN=%s\r\n" % chosen).encode("utf-8"))

    def test_the_combining_mark_keeps_its_bytes(self):
        # Shown composed, the name written as it is on the disk.
        pane = self.start_menu(80, 25)
        self.wait_for_menu(pane)
        pane.type("e")
        pane.send("Enter")
        self.wait_for_end(pane)
        self.assertEqual(self.read("env.bat"), "set MAIN=e\u0301t.txt\r\n".encode("utf-8"))

    def test_the_edit_field_takes_characters_of_any_script(self):
        # Backspace takes the wide 本 whole, not one of its bytes.
        pane = self.start_batch(["@chcp 65001 > nul",
                                 '@tamarlin.exe *.zz /m=l "/e=5;20;30;$1F;Name:+" '
                                 "/c=set+MAIN=[] > env.bat"], rows=40, columns=120)
        pane.wait_for_text("Name:", "the edit field")
        pane.type("Żółw日本")
        pane.send("BSpace")
        pane.type("x.txt")
        pane.wait_for(lambda lines: cell_text(lines[20], 14, 12) == "Żółw日x.txt ",
                      "the typed name in the field")
        pane.send("Enter")
        self.wait_for_end(pane)
        self.assertEqual(self.read("env.bat"), "set MAIN=Żółw日x.txt\r\n".encode("utf-8"))

    def test_the_person_s_screen_comes_back(self):
        # The host screen starts from what the console showed, so what the
        # menu covered is there again after it, at 120x40 as at 80x25.
        pane = self.start_menu(120, 40, first=["@echo " + "before%d " % i * 12
                                               for i in range(12)])
        self.wait_for_menu(pane)
        pane.send("Escape")
        lines = self.wait_for_end(pane)
        for i in range(12):
            self.assertEqual(lines[i].rstrip(), ("before%d " % i * 12).rstrip())
        self.assertNotIn("┌", "\n".join(lines))

    def test_resize_while_the_menu_is_open(self):
        pane = self.start_menu(120, 40, tool_action="resize 50 14 resize.go")
        self.wait_for_menu(pane)
        self.go("resize.go")

        # Where it stood at 120x40 its frame would reach column 55 and row
        # 18: on the 50x14 screen it is laid out again within both (as many
        # names as fit; the pane keeps what wine's smaller console no longer
        # covers below row 14).
        def within(lines):
            shown = self.menu_rows(lines[:14], 50)
            return len(shown) >= 3 and all(s[1] < 50 for s, _ in shown)
        pane.wait_for(within, "the menu laid out again on 50x14")
        pane.type("ł")
        pane.send("Enter")
        self.wait_for_end(pane)
        self.assertEqual(self.read("env.bat"), "set MAIN=Łódź.txt\r\n".encode("utf-8"))


if __name__ == "__main__":
    unittest.main()
