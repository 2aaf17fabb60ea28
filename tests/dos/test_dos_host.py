"""The DOS host inside DOSBox, driven by dosprobe: parameters from the command
tail, standard output, file input, exit codes, BIOS keys through the feeder,
video memory, directory searches, directories, drives, deletion, the heap and
the clock."""

import datetime
import unittest

from dos_tests import ScenarioTest, program
from dosrun import STARVED_EXIT_CODE, Case, Idle, Scenario, keys

# Every byte value that text mode would treat specially, and enough of them
# to take several reads.
RAW_FILE = bytes(range(256)) * 12 + b"a\r\nb\x1a\xff"

CASES = {
    "params": Case('dosprobe params a "b c" d\tE'),
    "empty quoted param": Case('dosprobe params "" x'),
    "no params": Case("dosprobe params"),
    "type raw": Case("dosprobe type RAW.BIN"),
    "type missing": Case("dosprobe type NOPE.TXT"),
    "exit 0": Case("dosprobe exit 0"),
    "exit 1": Case("dosprobe exit 1"),
    "exit 3": Case("dosprobe exit 3"),
    "exit 255": Case("dosprobe exit 255"),
    "keys": Case("dosprobe keys 6",
                 keys=keys("a", "Up", "GreyUp", "GreyDel", "CtrlBreak", 0x00E0)),
    "keys after idle polls": Case("dosprobe keys 2", keys=keys(Idle(3), "x", "y")),
    "keys run out": Case("dosprobe keys 2", keys=keys("z")),
    "video": Case("dosprobe video HELLO", keys=keys("SNAP", "Esc"), setup=["cls"]),
    "dir files": Case("dosprobe dir *.* 0"),
    "dir with directories": Case("dosprobe dir *.* 10"),
    "dir in subdirectory": Case("dosprobe dir SUB\\*.TXT 0"),
    "dir no match": Case("dosprobe dir *.XYZ 0"),
    "cwd at root": Case("dosprobe cwd 0"),
    "cd into": Case("dosprobe cd SUB"),
    "cd up": Case("dosprobe cd ..", setup=["cd SUB"]),
    "cd root": Case("dosprobe cd \\", setup=["cd SUB"]),
    "cd missing": Case("dosprobe cd NOPE"),
    "cd on other drive": Case("dosprobe cd D:\\DDIR"),
    "cwd of other drive": Case("dosprobe cwd 4"),
    "select drive": Case("dosprobe drive 3"),
    "delete wildcard": Case("dosprobe del *.ME"),
    "delete one": Case("dosprobe del GONE.ME"),
    "delete missing": Case("dosprobe del GONE.ME"),
    "heap": Case("dosprobe heap"),
    "clock": Case("dosprobe clock"),
    "big output": Case("dosprobe big"),
    "console": Case("dosprobe console", keys=keys("SNAP", "Up", "GreyDown"), setup=["cls"]),
    "ctrl-break": Case("dosprobe break", keys=keys("a", "CtrlBreak", "b", "c"), setup=["cls"]),
    "after ctrl-break": Case("dosprobe keys 1", keys=keys("SNAP", "x")),
    "bios break in a key read": Case("dosprobe break", keys=keys("a", "Break"), setup=["cls"]),
    "after bios break": Case("dosprobe keys 1", keys=keys("SNAP", "x")),
    "bios break, then dos work": Case("dosprobe breakwork", keys=keys("Break")),
    "no break, then dos work": Case("dosprobe breakwork", keys=keys("x")),
}
NAMES = list(CASES)


def lines(data: bytes):
    return data.decode("cp437").split("\r\n")[:-1]


class DosHostTest(ScenarioTest):
    @classmethod
    def scenario(cls):
        return Scenario(
            programs=[program("tests/dos/dosprobe.com")],
            c_files={"A.TXT": b"a", "B.TXT": b"b", "RAW.BIN": RAW_FILE, "SUB/C.TXT": b"c",
                     "GONE.ME": b"x", "STAYS.ME": b"y"},
            d_files={"DDIR/E.TXT": b"e"},
            cases=list(CASES.values()))

    def case(self, name):
        return self.result.cases[NAMES.index(name)]

    def out(self, name):
        return lines(self.case(name).stdout)

    def test_parameters_split_at_blanks_and_tabs_with_quotes(self):
        self.assertEqual(self.out("params"), ["4", "[a]", "[b c]", "[d]", "[E]", "[]"])
        self.assertEqual(self.out("empty quoted param"), ["2", "[]", "[x]", "[]"])
        self.assertEqual(self.out("no params"), ["0", "[]"])

    def test_file_is_read_raw_in_several_chunks(self):
        self.assertEqual(self.case("type raw").stdout, RAW_FILE)
        self.assertEqual(self.case("type raw").exit_code, 0)
        self.assertEqual(self.out("type missing"), ["open failed: file not found"])

    def test_exit_codes_reach_the_batch_file(self):
        for code in (0, 1, 3, 255):
            self.assertEqual(self.case(f"exit {code}").exit_code, code)

    def test_keys_come_as_the_bios_gives_them_grey_keys_plain(self):
        self.assertEqual(self.out("keys"),
                         ["w 1E61", "w 4800", "w 4800", "w 5300", "w 0000", "w 00E0"])
        self.assertEqual(self.out("keys after idle polls"), ["- 2D78", "w 1579"])
        self.assertEqual(self.case("keys run out").exit_code, STARVED_EXIT_CODE)

    def test_video_memory_and_bios_bytes(self):
        case = self.case("video")
        self.assertEqual(self.out("video"), ["mode 3 columns 80 first H001E", "011B"])
        self.assertEqual(len(case.snapshots), 1)
        shot = case.snapshots[0]
        self.assertEqual(shot.video_mode, 3)
        self.assertEqual(shot.row_text(0)[:6], "HELLO ")
        self.assertEqual([shot.attr(c, 0) for c in range(5)], [0x1E] * 5)
        self.assertEqual(shot.row_text(1)[:12], "*" * 10 + "! ")
        self.assertEqual([shot.attr(c, 1) for c in range(10)], [0x2F] * 10)
        # A lone byte store leaves the attribute beside it alone.
        self.assertEqual(shot.attr(10, 1), 0x07)

    def test_directory_search(self):
        def names(case):
            # The emulator's root directory holds "." and ".." too.
            return [n for n in self.out(case)[:-1] if not n.startswith(".")]

        self.assertEqual(sorted(names("dir files")),
                         ["A.TXT", "B.TXT", "GONE.ME", "RAW.BIN", "STAYS.ME"])
        self.assertEqual(self.out("dir files")[-1], "status 18")
        self.assertIn("SUB <DIR>", names("dir with directories"))
        self.assertEqual(self.out("dir in subdirectory"), ["C.TXT", "status 18"])
        self.assertNotEqual(self.out("dir no match"), ["status 0"])
        self.assertEqual(len(self.out("dir no match")), 1)

    def test_current_directory_and_change(self):
        self.assertEqual(self.out("cwd at root"), ["C:\\||0"])
        self.assertEqual(self.out("cd into"), ["0", "C:\\SUB|SUB|0"])
        self.assertEqual(self.out("cd up"), ["0", "C:\\||0"])
        self.assertEqual(self.out("cd root"), ["0", "C:\\||0"])
        self.assertEqual(self.out("cd missing"), ["3", "C:\\||0"])
        # Another drive's directory changes, the current drive does not.
        self.assertEqual(self.out("cd on other drive"), ["0", "C:\\||0"])
        self.assertEqual(self.out("cwd of other drive"), ["D:\\DDIR|DDIR|0"])
        self.assertEqual(self.out("select drive"), ["3"])

    def test_erase_one_file_never_a_wildcard(self):
        self.assertEqual(self.out("delete wildcard"), ["2"])
        self.assertEqual(self.out("delete one"), ["0"])
        self.assertNotEqual(self.out("delete missing"), ["0"])
        self.assertFalse((self.result.c_dir / "GONE.ME").exists())
        self.assertTrue((self.result.c_dir / "STAYS.ME").exists())

    def test_heap_gives_back_and_joins_blocks(self):
        self.assertEqual(self.out("heap"), ["heap ok"])
        self.assertEqual(self.case("heap").exit_code, 0)

    def test_calendar_seconds_count_from_1980_local_time(self):
        seconds = int(self.out("clock")[0])
        now = datetime.datetime.now()
        expected = (now - datetime.datetime(1980, 1, 1)).total_seconds()
        # The emulator takes its clock from the host at start; a wrong
        # conversion is off by days, not minutes.
        self.assertLess(abs(seconds - expected), 3600)

    def test_output_larger_than_the_buffer_arrives_whole(self):
        data = self.case("big output").stdout
        self.assertEqual(len(data), 40000)
        self.assertEqual(data[:80], bytes(b"ABCDEFGHIJKLMNOPQRSTUVWXYZ" * 3)[:78] + b"\r\n")
        self.assertEqual(self.case("big output").exit_code, 0)


    def test_console_over_the_real_bios(self):
        case = self.case("console")
        self.assertEqual(self.out("console"), ["1 1 0 72 0 80"])
        shot = case.snapshots[0]
        self.assertEqual([shot.row_text(r)[10:16] for r in range(5, 9)],
                         [" " * 6, "one   ", "two   ", " " * 6])
        self.assertEqual({shot.attr(c, r) for c in range(10, 40) for r in range(5, 10)}, {0x1F})
        self.assertEqual(shot.attr(9, 5), 0x07)
        self.assertEqual(shot.attr(40, 9), 0x07)
        self.assertEqual((shot.cursor_column, shot.cursor_row), (10, 5))

    def test_ctrl_break_writes_caret_c_and_ends_with_255(self):
        self.assertEqual(self.case("ctrl-break").exit_code, 255)
        shot = self.case("after ctrl-break").snapshots[0]
        self.assertEqual(shot.row_text(0)[:3], "^C ")
        self.assertEqual((shot.cursor_column, shot.cursor_row), (0, 1))

    def test_bios_ctrl_break_through_int_1b(self):
        # In a key read: the same "^C" and 255 as the break word alone.
        self.assertEqual(self.case("bios break in a key read").exit_code, 255)
        shot = self.case("after bios break").snapshots[0]
        self.assertEqual(shot.row_text(0)[:3], "^C ")
        # Seen by nobody's key read, the break ends the program at its next
        # DOS call, before the buffered text gets out.
        self.assertEqual(self.case("bios break, then dos work").exit_code, 255)
        self.assertEqual(self.case("bios break, then dos work").stdout, b"")
        self.assertEqual(self.out("no break, then dos work"), ["key", "after"])
        self.assertEqual(self.case("no break, then dos work").exit_code, 0)


class MonochromeTest(ScenarioTest):
    """Mode 7: video memory at B000."""

    @classmethod
    def scenario(cls):
        return Scenario(programs=[program("tests/dos/dosprobe.com")], machine="hercules",
                        cases=[Case("dosprobe video MONO", keys=keys("SNAP", "Enter"))])

    def test_cells_go_to_the_monochrome_segment(self):
        case = self.result.cases[0]
        self.assertEqual(lines(case.stdout)[0], "mode 7 columns 80 first M001E")
        shot = case.snapshots[0]
        self.assertEqual(shot.video_mode, 7)
        self.assertEqual(shot.row_text(0)[:4], "MONO")


if __name__ == "__main__":
    unittest.main()
