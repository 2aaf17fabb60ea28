"""skorvi.com in DOSBox: the real DOS file services walking a font tree on
another drive, the usage text, a missing base directory, the drive and
directory given back at the end, "." and ".." never entered, and double
quotes on the command line."""

import unittest

from dos_tests import ScenarioTest, program
from dosrun import Case, Scenario

USAGE = (b"skorvi: program needs three parameters\r\n"
         b"    1. the base path\r\n"
         b"    2. the directories in base path\r\n"
         b"    3. the file name to be removed\r\n"
         b"  example:  skorvi c:\\vardo\\fonts pixel.* pic.pk\r\n"
         b"  this command removes all files c:\\vardo\\fonts\\pixel.*\\*.*\\pic.pk\r\n")

TREE = {
    "TEX/FONTS/PIXEL.LJ/300DPI/PIC.PK": b"1",
    "TEX/FONTS/PIXEL.LJ/600DPI/PIC.PK": b"2",
    "TEX/FONTS/PIXEL.LJ/600DPI/KEEP.PK": b"k",
    "TEX/FONTS/PIXEL.LJ/150DPI/": b"",
    "TEX/FONTS/PIXEL.HP/300DPI/PIC.PK": b"3",
    "TEX/FONTS/PIXEL.HP/PIC.PK": b"first level: stays",
    "TEX/FONTS/PIXEL.TXT": b"a file matching the mask",
    "TEX/FONTS/OTHER/300DPI/PIC.PK": b"not matching: stays",
    "TEX/UPPER/PIXEL.CX/118DPI/PIC.PK": b"4",
    "TEX/QUOTED/PIXEL.Q/1/PIC.PK": b"6",
    "PATHS/PIXEL.A/1/": b"",
    "PATHS/PIXEL.A/2/": b"",
    "PATHS/PIXEL.A/PIC.PK": b"7",
    # "*.*" finds "." and ".." too: entering either at any level would delete
    # one of the decoys around the one file two levels down.
    "PIC.PK": b"root: stays",
    "DOTS/PIC.PK": b"base: stays",
    "DOTS/A/PIC.PK": b"first level: stays",
    "DOTS/A/B/PIC.PK": b"5",
    "DOTS/A/B/C/PIC.PK": b"third level: stays",
    "BARE/PIXEL.B/1/PIC.PK": b"8",
    "REL/PIXEL.R/1/PIC.PK": b"9",
    "ALONE/PIXEL.C/1/PIC.PK": b"10",
}


class SkorviTest(ScenarioTest):
    @classmethod
    def scenario(cls):
        return Scenario(
            programs=[program("remover/skorvi.com"), program("tests/dos/dosprobe.com")],
            c_files=TREE,
            d_files={"WORK/": b""},
            cases=[
                Case("skorvi"),
                Case("skorvi c:\\tex pixel.*"),
                # Started on D:\WORK; the base path is on C:.
                Case("skorvi c:\\tex\\fonts pixel.* pic.pk extra", setup=["d:", "cd \\WORK"],
                     after=["dosprobe cwd 0 > h:\\where.txt", "dosprobe cwd 3 >> h:\\where.txt"]),
                Case("skorvi c:\\tex\\fonts pixel.* pic.pk"),
                Case("skorvi c:\\nope;c:\\tex pixel.* pic.pk"),
                # An upper-case drive letter selects the drive just the same.
                Case("skorvi C:\\TEX\\UPPER PIXEL.* PIC.PK", setup=["d:", "cd \\WORK"],
                     after=["dosprobe cwd 0 > h:\\upper.txt", "dosprobe cwd 3 >> h:\\upper.txt"]),
                Case("skorvi \\dots *.* pic.pk"),
                # Quotes are taken away, and a quoted stretch is one parameter.
                Case('skorvi "c:\\tex\\quoted" "pixel.*" "pic.pk"'),
                Case('skorvi "c:\\tex\\fonts pixel.* pic.pk"'),
                # A name holding a path or a drive could name a file outside
                # the two levels: refused before anything is deleted.
                Case("skorvi c:\\paths pixel.* ..\\pic.pk"),
                # A base given as a bare name, after a drive, or a drive alone.
                Case("skorvi bare pixel.* pic.pk", setup=["c:", "cd \\"]),
                Case("skorvi c:rel pixel.* pic.pk", setup=["c:", "cd \\"]),
                Case("skorvi c: pixel.* pic.pk", setup=["c:", "cd \\ALONE"]),
                Case("skorvi c:\\paths pixel.* c:pic.pk"),
                Case("skorvi c:\\paths pixel.* 1/pic.pk"),
            ])

    def test_usage_with_too_few_parameters(self):
        for case in self.result.cases[:2]:
            self.assertEqual(case.stdout, USAGE)
            self.assertEqual(case.exit_code, 1)

    def test_deletes_in_every_second_level_directory_of_matching_ones(self):
        walk = self.result.cases[2]
        self.assertEqual(walk.exit_code, 0)
        self.assertEqual(sorted(walk.stdout.split(b"\r\n")[:-1]), [
            b"/TEX\\FONTS\\PIXEL.HP\\300DPI\\pic.pk removed",
            b"/TEX\\FONTS\\PIXEL.LJ\\300DPI\\pic.pk removed",
            b"/TEX\\FONTS\\PIXEL.LJ\\600DPI\\pic.pk removed",
        ])
        left = sorted(str(p.relative_to(self.result.c_dir)) for p in self.result.c_dir.rglob("*")
                      if p.is_file())
        self.assertEqual(left, [
            "DOTS/A/B/C/PIC.PK",
            "DOTS/A/PIC.PK",
            "DOTS/PIC.PK",
            "PATHS/PIXEL.A/PIC.PK",
            "PIC.PK",
            "TEX/FONTS/OTHER/300DPI/PIC.PK",
            "TEX/FONTS/PIXEL.HP/PIC.PK",
            "TEX/FONTS/PIXEL.LJ/600DPI/KEEP.PK",
            "TEX/FONTS/PIXEL.TXT",
        ])

    def test_start_drive_and_directory_come_back(self):
        where = (self.result.h_dir / "WHERE.TXT").read_bytes()
        # Still on D:\WORK; drive C: is left at the base path.
        self.assertEqual(where, b"D:\\WORK|WORK|0\r\nC:\\TEX\\FONTS|TEX\\FONTS|0\r\n")

    def test_nothing_left_to_delete_is_quiet(self):
        self.assertEqual(self.result.cases[3].stdout, b"")
        self.assertEqual(self.result.cases[3].exit_code, 0)

    def test_base_path_cut_at_semicolon_and_missing(self):
        case = self.result.cases[4]
        self.assertEqual(case.stdout, b"skorvi: There is no directory c:\\nope\r\n")
        self.assertEqual(case.exit_code, 2)

    def test_upper_case_drive_letter(self):
        case = self.result.cases[5]
        self.assertEqual(case.stdout, b"/TEX\\UPPER\\PIXEL.CX\\118DPI\\PIC.PK removed\r\n")
        self.assertEqual(case.exit_code, 0)
        where = (self.result.h_dir / "UPPER.TXT").read_bytes()
        self.assertEqual(where, b"D:\\WORK|WORK|0\r\nC:\\TEX\\UPPER|TEX\\UPPER|0\r\n")

    def test_dot_entries_never_entered(self):
        case = self.result.cases[6]
        self.assertEqual(case.stdout, b"/DOTS\\A\\B\\pic.pk removed\r\n")
        self.assertEqual(case.exit_code, 0)

    def test_quotes_removed_and_holding_blanks(self):
        quoted, one_word = self.result.cases[7], self.result.cases[8]
        self.assertEqual(quoted.stdout, b"/TEX\\QUOTED\\PIXEL.Q\\1\\pic.pk removed\r\n")
        self.assertEqual(quoted.exit_code, 0)
        self.assertEqual(one_word.stdout, USAGE)
        self.assertEqual(one_word.exit_code, 1)

    def test_a_name_holding_a_path_or_a_drive_is_refused(self):
        for index, name in [(9, b"..\\pic.pk"), (13, b"c:pic.pk"), (14, b"1/pic.pk")]:
            case = self.result.cases[index]
            self.assertEqual(case.stdout,
                             b"skorvi: The file name must not hold a path or a drive: " + name +
                             b"\r\n")
            self.assertEqual(case.exit_code, 3)
        self.assertTrue((self.result.c_dir / "PATHS/PIXEL.A/PIC.PK").exists())

    def test_a_bare_name_a_drive_and_name_and_a_drive_alone(self):
        lines = [case.stdout for case in self.result.cases[10:13]]
        self.assertEqual(lines, [b"/BARE\\PIXEL.B\\1\\pic.pk removed\r\n",
                                 b"/REL\\PIXEL.R\\1\\pic.pk removed\r\n",
                                 b"/ALONE\\PIXEL.C\\1\\pic.pk removed\r\n"])
        self.assertEqual([case.exit_code for case in self.result.cases[10:13]], [0, 0, 0])


if __name__ == "__main__":
    unittest.main()
