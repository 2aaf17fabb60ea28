"""blanker.com in DOSBox: "ZOV" alone on a blank screen, the screen given back
cell for cell after a key, and the text in the file when standard output is
redirected."""

import unittest

from dos_tests import ScenarioTest, program
from dosrun import Case, Idle, Scenario, keys


class BlankerTest(ScenarioTest):
    @classmethod
    def scenario(cls):
        return Scenario(
            programs=[program("blanker/blanker.com"), program("tests/dos/dosprobe.com")],
            c_files={},
            cases=[
                # Something on the screen to be saved: the probe writes at the
                # top-left and shows the screen while it waits for a key. The
                # blanker is looked at before any showing and after one pass;
                # "q" ends it, and the probe shows the screen it left.
                Case("blanker", setup=["cls", "dosprobe video SAVED"],
                     keys=keys("SNAP", "x", "SNAP", Idle(1), "SNAP", "q", Idle(1), "SNAP", "y"),
                     after=["dosprobe keys 1"], redirect=False),
                # Redirected: the text goes into the file, the screen stays dark.
                Case("blanker", keys=keys(Idle(1), "SNAP", "q")),
            ])

    def test_text_alone_on_a_blank_screen(self):
        before_text, with_text = self.result.cases[0].snapshots[1:3]
        self.assertEqual("".join(before_text.text()).strip(), "")
        rows = with_text.text()
        lines = [line for line in rows if line.strip()]
        self.assertEqual(len(lines), 1, "\n".join(rows))
        self.assertEqual(lines[0].strip(), "ZOV")
        row = rows.index(lines[0])
        column = lines[0].index("ZOV")
        # The cursor rests just behind the text.
        self.assertEqual((with_text.cursor_column, with_text.cursor_row), (column + 3, row))

    def test_screen_and_cursor_come_back_cell_for_cell(self):
        saved, after = (self.result.cases[0].snapshots[i] for i in (0, 3))
        self.assertNotEqual("".join(saved.text()).strip(), "")
        # After its snapshot the probe wrote the key word it read ("2D78" for
        # x) at the cursor and ended the line: that is the screen the blanker
        # found, and must give back.
        expected = bytearray(saved.cells)
        at = (saved.cursor_row * 80 + saved.cursor_column) * 2
        for i, ch in enumerate(b"2D78"):
            expected[at + 2 * i] = ch
        self.assertEqual(after.cells, bytes(expected))
        self.assertEqual((after.cursor_column, after.cursor_row), (0, saved.cursor_row + 1))

    def test_redirected_text_goes_into_the_file(self):
        case = self.result.cases[1]
        self.assertEqual(case.exit_code, 0)
        self.assertEqual(case.stdout, b"ZOV")
        self.assertNotIn("ZOV", "".join(case.snapshots[0].text()))


if __name__ == "__main__":
    unittest.main()
