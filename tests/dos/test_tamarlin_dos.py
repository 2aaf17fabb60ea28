"""tamarlin.com in DOSBox: the help text byte for byte and the command-line
errors, each with exit code 3; one choice made in the menu on the real
BIOS, with the screen given back afterwards; and a name holding "%" set
through the batch file it wrote."""

import unittest

from dos_tests import ScenarioTest, program
from dosrun import Case, Scenario, keys

HELP_LINES = [
    "Tamarlin                               (c) tamarlin authors",
    "",
    "Program  Tamarlin  umoznuje pomoci menu nebo primou editaci",
    "vybrat soubor. Vysledne jmeno souboru bude zapsano na",
    "standardni vystup (lze presmerovat do souboru). Urceno pro",
    "pouziti v davkovych souborech (.bat).  Priklad pouziti:",
    "...",
    "tamarlin  *.tex  /c=set+MAIN=[]  /i=%MAIN%    > env.bat",
    "call env.bat",
    "...",
    '(Do souboru  env.bat  se zapise prikaz  "set MAIN=jmSoub"',
    "a ten se potom vykona. Jako default se pouzije dosavadni",
    "hodnota environmentove promenne %MAIN%.)",
    "",
    "Podrobneji viz dokumentace v souboru  tamarlin.doc .",
]
HELP = b"".join(line.ljust(59).encode("ascii") + b"\r\n" for line in HELP_LINES)

# (what, parameters, the one line written). The picker takes no quotes: a
# quote is part of the parameter and a blank always ends one.
ERRORS = [
    ("unrecognised option", "*.TXT /z=1", b"Unrecognized Parm z"),
    ("upper-case option letter", "*.TXT /Q=1", b"Unrecognized Parm q"),
    ("bad number", "*.TXT /p=12;x", b"Invalid number: x"),
    ("missing equals sign", "*.TXT /p", b"Missing ="),
    # Taken with its quote, the option's letter is "/" and "=" is not second.
    ("quotes do not join parameters", '*.TXT "/z=a b"', b"Missing ="),
]


class TamarlinCommandLineTest(ScenarioTest):
    @classmethod
    def scenario(cls):
        cases = [Case("tamarlin")]
        cases += [Case(f"tamarlin {params}") for _, params, _ in ERRORS]
        return Scenario(programs=[program("picker/tamarlin.com")],
                        c_files={"A.TXT": b"a"}, cases=cases)

    def test_no_parameter_gives_the_help_and_code_3(self):
        case = self.result.cases[0]
        self.assertEqual(case.stdout, HELP)
        self.assertEqual(case.exit_code, 3)

    def test_errors_are_one_line_and_code_3(self):
        for i, (what, _, line) in enumerate(ERRORS, 1):
            with self.subTest(what):
                self.assertEqual(self.result.cases[i].stdout, line + b"\r\n")
                self.assertEqual(self.result.cases[i].exit_code, 3)


class TamarlinMenuTest(ScenarioTest):
    @classmethod
    def scenario(cls):
        return Scenario(
            programs=[program("picker/tamarlin.com"), program("tests/dos/dosprobe.com")],
            c_files={"ALPHA.TXT": b"a", "BETA.TXT": b"b", "GAMMA.TXT": b"", "OTHER.DAT": b""},
            cases=[
                Case("tamarlin *.TXT /c=echo+[]", keys=keys("SNAP", "Down", "SNAP", "Enter"),
                     setup=["cls"]),
                Case("tamarlin *.TXT", keys=keys("Esc")),
                # Only asks for a key, so that the screen the picker left is saved.
                Case("dosprobe keys 1", keys=keys("SNAP", "x")),
            ])

    def test_chosen_name_becomes_the_command_line(self):
        chose, gave_up = self.result.cases[0], self.result.cases[1]
        self.assertEqual(chose.stdout, b"echo beta.txt\r\n")
        self.assertEqual(chose.exit_code, 0)
        self.assertEqual(gave_up.stdout, b"")
        self.assertEqual(gave_up.exit_code, 1)

    def test_menu_lists_the_names_and_moves_the_bar(self):
        before, after = self.result.cases[0].snapshots
        screen = "\n".join(before.text())
        for name in ("alpha", "beta", "gamma"):
            self.assertIn(name, screen)
        self.assertNotIn("other", screen)
        row = next(r for r in range(25) if "beta" in before.row_text(r))
        column = before.row_text(row).index("beta")
        self.assertNotEqual(before.attr(column, row), after.attr(column, row))

    def test_screen_is_given_back(self):
        shot = self.result.cases[2].snapshots[0]
        self.assertEqual(shot.text(), [" " * 80] * 25)


class TamarlinBatchTest(ScenarioTest):
    """The command line written to a batch file and run by the shell. A "%"
    is legal in a DOS name, and the shell expands it in a batch line: with
    B=XX, "echo a%b%c.tex" shows "aXXc.tex". Written as "%%", the name comes
    back whole. (The emulator's own "set" expands its value once more, so
    "echo" shows what the batch line held.)"""

    @classmethod
    def scenario(cls):
        return Scenario(
            programs=[program("picker/tamarlin.com")],
            c_files={"A%B%C.TEX": b"a",
                     "CALLENV.BAT": b"@echo off\r\nset B=XX\r\ncall ENV.BAT\r\n"},
            cases=[
                Case("tamarlin *.TEX /c=echo+[] > ENV.BAT", keys=keys("Enter"), redirect=False),
                Case("command /c CALLENV.BAT > OUT.TXT", redirect=False),
            ])

    def test_percent_signs_of_the_name_survive_the_batch_file(self):
        self.assertEqual(self.result.cases[0].exit_code, 0)
        self.assertEqual((self.result.c_dir / "ENV.BAT").read_bytes(), b"echo a%%b%%c.tex\r\n")
        self.assertEqual((self.result.c_dir / "OUT.TXT").read_bytes(), b"a%b%c.tex\r\n")


class TamarlinMaskFolderTest(ScenarioTest):
    """A name chosen from the menu lies in the mask's folder: [d] and [p]
    name it as DOS names the current directory there, whatever folder the
    batch file runs in; typed text without a folder stays in the current
    directory, and the current directories are as they were afterwards."""

    ECHO = "/c=echo+[dpne]"
    # (what, setup, command, keys, the line written)
    RUNS = [
        ("an absolute mask from another folder", ["cd DATA"],
         "tamarlin C:\\WORK\\THESIS\\*.TEX " + ECHO, ("Enter",),
         b"echo C:\\WORK\\THESIS\\appendix.tex"),
        ("a relative mask with ..", ["cd DATA"],
         "tamarlin ..\\work\\thesis\\*.tex " + ECHO, ("End", "Enter"),
         b"echo C:\\WORK\\THESIS\\main.tex"),
        ("a mask on another drive", ["cd DATA"],
         "tamarlin D:\\FONTS\\*.TFM " + ECHO, ("Enter",), b"echo D:\\FONTS\\x.tfm"),
        ("no folder: the current directory", ["cd DATA"],
         "tamarlin *.TEX " + ECHO, ("Enter",), b"echo C:\\DATA\\appendix.tex"),
        ("typed text: the current directory", ["cd DATA"],
         "tamarlin C:\\WORK\\THESIS\\*.TEX /e=1;5 " + ECHO, ("X.TEX", "Enter"),
         b"echo C:\\DATA\\X.TEX"),
    ]

    @classmethod
    def scenario(cls):
        cases = [Case(command, keys=keys(*typed), setup=setup,
                      after=[f"dosprobe cwd 0 > h:\\cwd{i}.txt", f"dosprobe cwd 4 > h:\\dcwd{i}.txt"])
                 for i, (_, setup, command, typed, _) in enumerate(cls.RUNS)]
        return Scenario(
            programs=[program("picker/tamarlin.com"), program("tests/dos/dosprobe.com")],
            # DATA holds an APPENDIX.TEX too: the wrong folder would name it.
            c_files={"WORK/THESIS/APPENDIX.TEX": b"a", "WORK/THESIS/MAIN.TEX": b"m",
                     "DATA/NOTES.TEX": b"n", "DATA/APPENDIX.TEX": b"other"},
            d_files={"FONTS/X.TFM": b""},
            cases=cases)

    def test_the_chosen_name_lies_in_the_masks_folder(self):
        for i, (what, _, _, _, line) in enumerate(self.RUNS):
            with self.subTest(what):
                case = self.result.cases[i]
                self.assertEqual(case.exit_code, 0)
                self.assertEqual(case.stdout, line + b"\r\n")
                # FullCurrentDir|BareCurrentDir|status, as before the run.
                self.assertTrue((self.result.h_dir / f"CWD{i}.TXT").read_bytes()
                                .startswith(b"C:\\DATA|DATA|0"))
                self.assertTrue((self.result.h_dir / f"DCWD{i}.TXT").read_bytes()
                                .startswith(b"D:\\||0"))


class TamarlinOnCgaTest(ScenarioTest):
    """Without EGA or VGA the window layer waits for the retrace before each
    video memory access; the menu must still come and go."""

    @classmethod
    def scenario(cls):
        return Scenario(
            programs=[program("picker/tamarlin.com")], machine="cga",
            c_files={"A.TXT": b"a", "B.TXT": b"b"},
            cases=[Case("tamarlin *.TXT /c=echo+[]", keys=keys("SNAP", "Down", "Enter"),
                        setup=["cls"])])

    def test_menu_works_with_retrace_waits(self):
        case = self.result.cases[0]
        self.assertEqual(case.stdout, b"echo b.txt\r\n")
        self.assertEqual(case.exit_code, 0)
        self.assertIn("a       .txt", "\n".join(case.snapshots[0].text()))


if __name__ == "__main__":
    unittest.main()
