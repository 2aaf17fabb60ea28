"""tamarlin.com in DOSBox: the help text byte for byte and the command-line
errors, each with exit code 3."""

import unittest

from dos_tests import ScenarioTest, program
from dosrun import Case, Scenario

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


if __name__ == "__main__":
    unittest.main()
