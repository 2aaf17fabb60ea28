"""tamarlin with the mouse in DOSBox, through int 33h: a driver answered
from the key file (clicks, a double click and the wheel in the menu, a click
in the line editor and in the no-file box, the pointer shown while the
program waits and hidden when it has ended), no driver at all (the keys
alone, mouse events going nowhere), and the emulator's own driver."""

import unittest

from dos_tests import ScenarioTest, program
from dosrun import Case, Scenario, Wheel, click, keys

FILES = {"ALPHA.TEX": b"a", "BETA.TEX": b"b", "THESIS.TEX": b"t"}
# The menu's rows with the defaults: 0-based screen rows 10-12 (alpha,
# beta, thesis), columns 40-53.
ROW = {"alpha": 10, "beta": 11, "thesis": 12}
COLUMN = 45
CURRENT_ATTR = 0x30


def current_entry(shot):
    for name, row in ROW.items():
        if shot.attr(COLUMN, row) == CURRENT_ATTR:
            return name
    return None


class ScriptedDriverTest(ScenarioTest):
    @classmethod
    def scenario(cls):
        return Scenario(
            programs=[program("picker/tamarlin.com"), program("tests/dos/dosprobe.com")],
            c_files=FILES,
            cases=[
                # A click makes thesis current, the wheel moves up a row, a
                # click on the current row chooses beta.
                Case("tamarlin *.tex /c=[]", mouse="script", setup=["cls"],
                     keys=keys("SNAP", click(COLUMN, ROW["thesis"]), "SNAP", Wheel(-1), "SNAP",
                               click(COLUMN, ROW["beta"]))),
                # A double click on a row that is not current; the snapshot
                # mark parts the two clicks, as time would.
                Case("tamarlin *.tex /c=[]", mouse="script", setup=["cls"],
                     keys=keys(click(COLUMN, ROW["thesis"]), "SNAP",
                               click(COLUMN, ROW["thesis"]))),
                # A click outside the frame, then the keys.
                Case("tamarlin *.tex /c=[]", mouse="script", setup=["cls"],
                     keys=keys(click(5, 5), click(39, ROW["beta"]), "SNAP", "Down", "Enter")),
                # The editor at column 5, row 20 with the label "Name": the
                # field starts at 0-based column 11 of row 20; a click on its "c".
                Case("tamarlin *.tex /c=[] /e=5;20;12;30;Name /i=abcdef", mouse="script",
                     setup=["cls"], keys=keys(click(13, 20), "X", "Enter")),
                # The no-file box ends at a click.
                Case("tamarlin *.zzz /c=[]", mouse="script", setup=["cls"],
                     keys=keys("SNAP", click(0, 0))),
                # What the last program left: the pointer hidden.
                Case("dosprobe keys 1", mouse="script", keys=keys("SNAP", "x")),
            ])

    def test_click_wheel_and_click_on_the_current_row(self):
        case = self.result.cases[0]
        self.assertEqual(case.exit_code, 0)
        self.assertEqual(case.stdout, b"beta.tex\r\n")
        self.assertEqual([current_entry(s) for s in case.snapshots], ["alpha", "thesis", "beta"])
        # Shown while the program waits.
        self.assertTrue(all(s.pointer_shown for s in case.snapshots))

    def test_double_click_chooses(self):
        case = self.result.cases[1]
        self.assertEqual([current_entry(s) for s in case.snapshots], ["thesis"])
        self.assertEqual(case.exit_code, 0)
        self.assertEqual(case.stdout, b"thesis.tex\r\n")

    def test_clicks_outside_the_rows_do_nothing(self):
        case = self.result.cases[2]
        self.assertEqual([current_entry(s) for s in case.snapshots], ["alpha"])
        self.assertEqual(case.stdout, b"beta.tex\r\n")

    def test_click_in_the_editor_places_the_cursor(self):
        case = self.result.cases[3]
        self.assertEqual(case.exit_code, 0)
        self.assertEqual(case.stdout, b"abXcdef\r\n")

    def test_no_file_box_ends_at_a_click(self):
        case = self.result.cases[4]
        self.assertEqual(case.exit_code, 1)
        self.assertIn("soubor", case.snapshots[0].row_text(10))

    def test_pointer_is_hidden_after_the_program(self):
        shot = self.result.cases[5].snapshots[0]
        self.assertFalse(shot.pointer_shown)
        # The menu's place is blank again.
        self.assertEqual(shot.row_text(ROW["beta"]).strip(), "")


class WithoutDriverTest(ScenarioTest):
    @classmethod
    def scenario(cls):
        return Scenario(
            programs=[program("picker/tamarlin.com")],
            c_files=FILES,
            cases=[
                # No driver: the clicks go nowhere, the keys choose.
                Case("tamarlin *.tex /c=[]", setup=["cls"],
                     keys=keys(click(COLUMN, ROW["thesis"]), "SNAP", "Down", "SNAP",
                               click(COLUMN, ROW["beta"]), "Enter")),
                # The emulator's own driver, reset, shown and hidden for
                # real; the keys work beside it.
                Case("tamarlin *.tex /c=[]", mouse="driver", setup=["cls"],
                     keys=keys("SNAP", "Down", "Down", "SNAP", "Up", "Enter")),
            ])

    def test_keys_alone_without_a_driver(self):
        case = self.result.cases[0]
        self.assertEqual([current_entry(s) for s in case.snapshots], ["alpha", "beta"])
        self.assertEqual(case.exit_code, 0)
        self.assertEqual(case.stdout, b"beta.tex\r\n")

    def test_keys_beside_the_emulators_driver(self):
        case = self.result.cases[1]
        self.assertEqual([current_entry(s) for s in case.snapshots], ["alpha", "thesis"])
        self.assertEqual(case.exit_code, 0)
        self.assertEqual(case.stdout, b"beta.tex\r\n")


if __name__ == "__main__":
    unittest.main()
