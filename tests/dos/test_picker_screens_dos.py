"""tamarlin's screens in DOSBox, cell by cell: the typical run of a batch
file (the menu over a cleared screen, Down, Enter, the batch file it writes
called and the variable it sets echoed), the no-file box, the line editor,
and the menu on a monochrome adapter at segment B000h."""

import unittest

from dos_tests import ScenarioTest, program
from dosrun import Case, Scenario, keys

BLANK = (0x20, 0x07)  # a cell of the screen after cls


def screen_with(boxes):
    """A cleared screen with boxes drawn on it: each box is (column, row,
    rows of (text in code page 437 or bytes, attribute per cell or one
    attribute for the row))."""
    cells = [list(BLANK) for _ in range(2000)]
    for column, row, lines in boxes:
        for r, (text, attrs) in enumerate(lines):
            data = text if isinstance(text, bytes) else text.encode("cp437")
            for c, byte in enumerate(data):
                attr = attrs if isinstance(attrs, int) else attrs[c]
                cells[(row + r) * 80 + column + c] = [byte, attr]
    return bytes(b for cell in cells for b in cell)


def menu_box(entries, current):
    """The default menu: single frame in 0x70, rows in 0x70, the current row
    in 0x30, at screen column 40, row 10 (1-based)."""
    lines = [("┌" + "─" * 14 + "┐", 0x70)]
    for i, entry in enumerate(entries, 1):
        inner = 0x30 if i == current else 0x70
        lines.append(("│ " + entry + " │", [0x70] + [inner] * 14 + [0x70]))
    lines.append(("└" + "─" * 14 + "┘", 0x70))
    return (39, 9, lines)


def differences(actual, expected):
    """The cells that differ, as (column, row, actual, expected) for the
    message of a failed comparison."""
    found = []
    for i in range(0, 4000, 2):
        if actual[i:i + 2] != expected[i:i + 2]:
            found.append((i // 2 % 80, i // 160, actual[i:i + 2].hex(), expected[i:i + 2].hex()))
    return found[:10]


ENTRIES = ["alpha   .tex", "beta    .tex", "thesis  .tex"]


class TypicalRunTest(ScenarioTest):
    @classmethod
    def scenario(cls):
        return Scenario(
            programs=[program("picker/tamarlin.com")],
            c_files={"THESIS.TEX": b"t", "ALPHA.TEX": b"a", "BETA.TEX": b"b", "NOTES.TXT": b"n"},
            cases=[
                Case("tamarlin *.tex /c=set+MAIN=[] /i=%MAIN% > env.bat", redirect=False,
                     keys=keys("SNAP", "Down", "SNAP", "Enter"),
                     setup=["set MAIN=beta.tex", "cls"],
                     after=["call env.bat", "echo %MAIN%> h:\\main.txt"]),
                Case("tamarlin *.tex /c=set+MAIN=[] > env2.bat", redirect=False,
                     keys=keys("Esc")),
            ])

    def test_menu_cells_before_and_after_down(self):
        before, after = self.result.cases[0].snapshots
        for shot, current in ((before, 2), (after, 3)):
            with self.subTest(current=current):
                expected = screen_with([menu_box(ENTRIES, current)])
                self.assertEqual(shot.cells, expected, differences(shot.cells, expected))
                # No search prefix: the cursor is off the screen.
                self.assertGreaterEqual(shot.cursor_row, 25)

    def test_the_batch_file_sets_the_variable(self):
        case = self.result.cases[0]
        self.assertEqual(case.exit_code, 0)
        self.assertEqual((self.result.c_dir / "ENV.BAT").read_bytes(), b"set MAIN=thesis.tex\r\n")
        self.assertEqual((self.result.h_dir / "MAIN.TXT").read_bytes().strip(), b"thesis.tex")

    def test_esc_writes_nothing(self):
        self.assertEqual(self.result.cases[1].exit_code, 1)
        self.assertEqual((self.result.c_dir / "ENV2.BAT").read_bytes(), b"")


class NoFileAndEditorTest(ScenarioTest):
    @classmethod
    def scenario(cls):
        return Scenario(
            programs=[program("picker/tamarlin.com")],
            c_files={"ALPHA.TEX": b"a"},
            cases=[
                Case("tamarlin *.zip", keys=keys("SNAP", "Enter"), setup=["cls"]),
                Case("tamarlin *.tex /c=echo+[dpne] /e=5;20;12;$1F;Name /i=alpha",
                     keys=keys("SNAP", "c:\\x\\Foo.TeX", "SNAP", "Enter"), setup=["cls"]),
            ])

    def test_no_file_box_cells(self):
        case = self.result.cases[0]
        self.assertEqual(case.exit_code, 1)
        self.assertEqual(case.stdout, b"")
        message = bytes([0x20, 0x4E, 0x65, 0x6E, 0xA1, 0x20, 0x91, 0xA0, 0x64, 0x6E, 0x98, 0x20,
                         0x73, 0x6F, 0x75, 0x62, 0x6F, 0x72, 0x20, 0x20]) + b"*.zip  "
        box = (39, 9, [
            (b"\xC9" + b"\xCD" * 27 + b"\xBB", 0x4E),
            (b"\xBA" + message + b"\xBA", 0x4E),
            (b"\xC8" + b"\xCD" * 27 + b"\xBC", 0x4E),
        ])
        shot = case.snapshots[0]
        expected = screen_with([box])
        self.assertEqual(shot.cells, expected, differences(shot.cells, expected))

    def test_editor_cells_and_the_typed_name(self):
        case = self.result.cases[1]
        self.assertEqual(case.exit_code, 0)
        self.assertEqual(case.stdout, b"echo c:\\x\\Foo.TeX\r\n")
        first, typed = case.snapshots
        for shot, field, position in ((first, "alpha   ", 1), (typed, "c:\\x\\Foo.TeX", 12)):
            with self.subTest(field=field):
                label = " Name " + field.ljust(12) + " "
                box = (4, 19, [
                    ("┌" + "─" * 19 + "┐", 0x70),
                    ("│" + label + "│", [0x70] * 7 + [0x1F] * 12 + [0x70, 0x70]),
                    ("└" + "─" * 19 + "┘", 0x70),
                ])
                expected = screen_with([box])
                self.assertEqual(shot.cells, expected, differences(shot.cells, expected))
                self.assertEqual((shot.cursor_column, shot.cursor_row), (10 + position, 20))


class MonochromeTest(ScenarioTest):
    @classmethod
    def scenario(cls):
        return Scenario(
            programs=[program("picker/tamarlin.com")], machine="hercules",
            c_files={"ALPHA.TEX": b"a", "BETA.TEX": b"b", "THESIS.TEX": b"t"},
            cases=[Case("tamarlin *.tex /c=echo+[]", keys=keys("SNAP", "End", "SNAP", "Enter"),
                        setup=["cls"])])

    def test_menu_in_mode_7(self):
        case = self.result.cases[0]
        self.assertEqual(case.stdout, b"echo thesis.tex\r\n")
        before, after = case.snapshots
        self.assertEqual(before.video_mode, 7)
        self.assertEqual(before.row_text(9)[39:55], "┌" + "─" * 14 + "┐")
        self.assertEqual(after.row_text(12)[39:55], "│ thesis  .tex │")
        self.assertEqual(after.attr(41, 12), 0x30)


if __name__ == "__main__":
    unittest.main()
