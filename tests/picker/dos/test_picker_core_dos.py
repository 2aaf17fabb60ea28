"""tamarlin.com in DOSBox: the command lines written for a chosen name on real
DOS directories, a bad template piece after earlier lines (exit code 3 as the
batch file's "if errorlevel" reads it), and the number errors with an empty
item."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "dos"))

from dos_tests import ScenarioTest, program  # noqa: E402
from dosrun import Case, Scenario, keys  # noqa: E402


class PickerCoreDosTest(ScenarioTest):
    @classmethod
    def scenario(cls):
        return Scenario(
            programs=[program("picker/tamarlin.com")],
            c_files={"ALPHA.TXT": b"a", "BETA.TXT": b"b", "SUB/": b"", "SUB/GAMMA.TXT": b"g"},
            cases=[
                # 0: the earlier pieces are written, then the error line; cls
                # is never reached.
                Case("tamarlin *.TXT /c=dir;echo+[n;cls", keys=keys("Enter")),
                # 1: the root directory gives two backslashes; letters in
                # their fixed order.
                Case("tamarlin *.TXT /c=echo+[dp];echo+[dpne];echo+[ed]", keys=keys("Down", "Enter")),
                # 2: a subdirectory.
                Case("tamarlin *.TXT /c=[dp];[ne]", keys=keys("Enter"), setup=["cd SUB"]),
                # 3: a path typed in the editor keeps its case (a field of 30:
                # the default 12 would take only "c:\tex\Foo.T").
                Case("tamarlin *.TXT /e=1;5;30 /c=[d];[p];[n];[e]",
                     keys=keys("c:\\tex\\Foo.TeX", "Enter")),
                # 4: the editor starts from the normalised initial name.
                Case("tamarlin *.TXT /e=1;5 /i=Foo.Tex /c=echo+[ne]", keys=keys("Enter")),
                # 5, 6: empty items in a number list.
                Case("tamarlin *.TXT /p=5;;6"),
                Case("tamarlin *.TXT /p=;5"),
                # 7: parameter 1 is the mask, whatever it looks like.
                Case("tamarlin /p=1", keys=keys("Enter")),
                # 8: an empty template writes nothing and still ends with 0.
                Case("tamarlin *.TXT", keys=keys("Enter")),
                # 9: the long-name letters mean nothing on DOS: the DOS form
                # (lower case, blanks removed, drive and backslashes, CR LF).
                Case("tamarlin *.TXT /m=lu /i=BETA /c=echo+[dpne];echo+[n]", keys=keys("Enter")),
            ])

    def case(self, i):
        return self.result.cases[i]

    def test_bad_piece_after_earlier_lines_ends_with_3(self):
        self.assertEqual(self.case(0).stdout, b"dir\r\nError in command: echo [n\r\n")
        self.assertEqual(self.case(0).exit_code, 3)

    def test_root_directory_and_fixed_order(self):
        self.assertEqual(self.case(1).stdout,
                         b"echo C:\\\\\r\necho C:\\\\beta.txt\r\necho C:.txt\r\n")
        self.assertEqual(self.case(1).exit_code, 0)

    def test_subdirectory(self):
        self.assertEqual(self.case(2).stdout, b"C:\\SUB\\\r\ngamma.txt\r\n")
        self.assertEqual(self.case(2).exit_code, 0)

    def test_typed_path(self):
        self.assertEqual(self.case(3).stdout, b"c:\r\n\\tex\\\r\nFoo\r\n.TeX\r\n")
        self.assertEqual(self.case(3).exit_code, 0)

    def test_initial_name_in_the_editor(self):
        self.assertEqual(self.case(4).stdout, b"echo foo\r\n")
        self.assertEqual(self.case(4).exit_code, 0)

    def test_empty_number_items(self):
        for i in (5, 6):
            with self.subTest(i):
                self.assertEqual(self.case(i).stdout, b"Invalid number: \r\n")
                self.assertEqual(self.case(i).exit_code, 3)

    def test_option_as_mask_matches_nothing(self):
        self.assertEqual(self.case(7).stdout, b"")
        self.assertEqual(self.case(7).exit_code, 1)

    def test_empty_template(self):
        self.assertEqual(self.case(8).stdout, b"")
        self.assertEqual(self.case(8).exit_code, 0)

    def test_long_name_letters_are_ignored(self):
        self.assertEqual(self.case(9).stdout, b"echo C:\\\\beta.txt\r\necho beta\r\n")
        self.assertEqual(self.case(9).exit_code, 0)


if __name__ == "__main__":
    unittest.main()
