"""prefixer.com in DOSBox: the same table of cases as on Unix, and the batch
interpreter running the batch file that prefixer writes."""

import unittest

from dos_tests import ScenarioTest, program
from dosrun import Case, Scenario

X126 = b"x" * 126
X127 = b"x" * 127

# (what, file contents, parameters after the file name as a batch line
# spells them, expected standard output). In a batch line "%%" is one "%".
TABLE = [
    ("empty file", b"", "P", b"\r\n"),
    ("last line without line feed", b"a\nb", "P", b"P a\r\nP b\r\n"),
    ("last line with line feed", b"a\nb\n", "P", b"P a\r\nP b\r\n\r\n"),
    ("percent doubled, prefix in front", b"100% sure\n", "echo", b"echo 100%% sure\r\n\r\n"),
    ("percent doubled, no prefix", b"%a%%\n", "", b"%%a%%%%\r\n\r\n"),
    ("empty line has no prefix", b"a\n\nb", "P", b"P a\r\n\r\nP b\r\n"),
    ("no prefix", b"a\n\nb", "", b"a\r\n\r\nb\r\n"),
    ("empty prefix still gives its blank", b"a\n\n", '""', b" a\r\n\r\n\r\n"),
    ("prefix of several words, percent kept single", b"a", '"echo 5%% off"',
     b"echo 5% off a\r\n"),
    ("parameters beyond the second ignored", b"a\n", "P extra more", b"P a\r\n\r\n"),
    ("200 characters give 127 and 73", b"y" * 200, "P",
     b"P " + b"y" * 127 + b"\r\nP " + b"y" * 73 + b"\r\n"),
    ("127 characters and a line feed add an empty line", X127 + b"\nb", "P",
     b"P " + X127 + b"\r\n\r\nP b\r\n"),
    ("127 characters at the end add an empty line", X127, "P", b"P " + X127 + b"\r\n\r\n"),
    ("128 characters", X127 + b"z", "P", b"P " + X127 + b"\r\nP z\r\n"),
    ("percent at 126 opens the next line", X126 + b"%b\n", "P",
     b"P " + X126 + b"\r\nP %%b\r\n\r\n"),
    ("percent at 125 fills the line", b"x" * 125 + b"%\nb", "P",
     b"P " + b"x" * 125 + b"%%\r\n\r\nP b\r\n"),
    ("percent after a split", X127 + b"%", "P", b"P " + X127 + b"\r\nP %%\r\n"),
    ("carriage returns dropped", b"a\r\n\rb\rc\r\n\r", "P", b"P a\r\nP bc\r\n\r\n"),
    ("carriage returns do not count", b"x" * 100 + b"\r" * 50 + b"y", "",
     b"x" * 100 + b"y\r\n"),
    ("Ctrl-Z ends the data", b"a\nb\x1ac\nd", "P", b"P a\r\nP b\r\n"),
    ("Ctrl-Z after a line feed", b"a\n\x1ab", "P", b"P a\r\n\r\n"),
    ("Ctrl-Z first", b"\x1aabc", "P", b"\r\n"),
    ("byte 0xFF copied, also last", b"\xffa\n\xff", "P", b"P \xffa\r\nP \xff\r\n"),
    ("NUL byte copied", b"a\0b", "", b"a\0b\r\n"),
    ("a file over several reads", b"line %d\n" * 400, "rem",
     b"rem line %%d\r\n" * 400 + b"\r\n"),
]

QUIET_RUNS = [("no parameter", "prefixer"), ("missing file", "prefixer NOPE.TXT P")]

# Lines that echo writes back unchanged; the empty ones vanish from the
# output of the batch file.
LINES = [b"Hello, world", b"100% sure", b"", b"%PATH% stays as it is", b"two %% signs",
         b"", b"%1 and %%2", b"last"]


class PrefixerTableTest(ScenarioTest):
    @classmethod
    def scenario(cls):
        files = {f"F{i:02d}.TXT": data for i, (_, data, _, _) in enumerate(TABLE)}
        cases = [Case(f"prefixer F{i:02d}.TXT {params}".rstrip())
                 for i, (_, _, params, _) in enumerate(TABLE)]
        cases += [Case(command) for _, command in QUIET_RUNS]
        return Scenario(programs=[program("prefixer/prefixer.com")], c_files=files, cases=cases)

    def test_table(self):
        for i, (what, _, _, expected) in enumerate(TABLE):
            with self.subTest(what):
                self.assertEqual(self.result.cases[i].stdout, expected)
                self.assertEqual(self.result.cases[i].exit_code, 0)

    def test_missing_parameter_or_file_ends_quietly(self):
        for j, (what, _) in enumerate(QUIET_RUNS):
            with self.subTest(what):
                case = self.result.cases[len(TABLE) + j]
                self.assertEqual(case.stdout, b"")
                self.assertEqual(case.exit_code, 0)


class PrefixerBatchTest(ScenarioTest):
    """prefixer LINES.TXT echo > SHOW.BAT; then SHOW.BAT, called from a batch
    file with echo off, writes the lines back with single percent signs."""

    @classmethod
    def scenario(cls):
        return Scenario(
            programs=[program("prefixer/prefixer.com")],
            c_files={"LINES.TXT": b"\r\n".join(LINES) + b"\r\n",
                     "CALLSHOW.BAT": b"@echo off\r\ncall SHOW.BAT\r\n"},
            cases=[
                Case("prefixer LINES.TXT echo > SHOW.BAT", redirect=False),
                # The emulator's shell does not redirect a "call" itself, so
                # the batch file that calls SHOW.BAT runs in a shell whose
                # standard output is OUT.TXT.
                Case("command /c CALLSHOW.BAT > OUT.TXT", redirect=False),
            ])

    def test_batch_file_writes_every_non_empty_line_back(self):
        self.assertEqual(self.result.cases[0].exit_code, 0)
        show = (self.result.c_dir / "SHOW.BAT").read_bytes()
        self.assertIn(b"echo 100%% sure\r\n", show)
        out = (self.result.c_dir / "OUT.TXT").read_bytes()
        self.assertEqual(out, b"".join(line + b"\r\n" for line in LINES if line))


if __name__ == "__main__":
    unittest.main()
