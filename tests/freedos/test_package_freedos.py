"""The FreeDOS package: its layout, and its programs installed on C: and run
on the FreeDOS kernel and FreeCOM as a user would, from batch files."""
import io
import os
import sys
import time
import unittest
import zipfile
from pathlib import Path

from freedos import Machine

DIST_DIR = Path(os.environ.get("DIST_DIR", Path(__file__).resolve().parents[2] / "dist"))
PACKAGE = DIST_DIR / "tamarlin.zip"
PROGRAMS = ("TAMARLIN", "BLANKER", "PREFIXER", "SKORVI")


def read_package():
    if not PACKAGE.is_file():
        raise AssertionError(f"{PACKAGE} is missing: `make dospkg` writes it")
    with zipfile.ZipFile(PACKAGE) as package:
        return {info.filename: package.read(info) for info in package.infolist()}


def is_dos_name(name):
    base, dot, extension = name.partition(".")
    allowed = set("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-!#$%&'()@^`{}~")
    return (0 < len(base) <= 8 and len(extension) <= 3 and (extension or not dot)
            and set(base + extension) <= allowed)


class PackageLayout(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.files = read_package()

    def test_holds_exactly_the_record_the_programs_and_the_documents(self):
        expected = {"APPINFO/TAMARLIN.LSM", "DOC/TAMARLIN/TAMARLIN.DOC",
                    "DOC/TAMARLIN/README.TXT", "DOC/TAMARLIN/LICENSE.TXT"}
        expected |= {f"BIN/{p}.COM" for p in PROGRAMS}
        self.assertEqual(set(self.files), expected)
        for path in self.files:
            for part in path.split("/"):
                self.assertTrue(is_dos_name(part), path)

    def test_text_files_are_dos_text(self):
        for path in ("APPINFO/TAMARLIN.LSM", "DOC/TAMARLIN/TAMARLIN.DOC",
                     "DOC/TAMARLIN/README.TXT", "DOC/TAMARLIN/LICENSE.TXT"):
            data = self.files[path]
            with self.subTest(path=path):
                self.assertTrue(data.endswith(b"\r\n"))
                self.assertNotIn(b"\n", data.replace(b"\r\n", b""), "a line end without CR")
                self.assertTrue(all(32 <= b < 127 for b in data.replace(b"\r\n", b"")),
                                "a byte that is no printable ASCII")
                longest = max(len(line) for line in data.split(b"\r\n"))
                self.assertLessEqual(longest, 80)

    def test_lsm_record_has_every_field(self):
        lines = self.files["APPINFO/TAMARLIN.LSM"].decode("ascii").split("\r\n")
        self.assertEqual(lines[0], "Begin3")
        self.assertEqual(lines[-2:], ["End", ""])
        fields = dict(line.split(":", 1) for line in lines[1:-2])
        for field in ("Title", "Version", "Entered-date", "Description", "Keywords",
                      "Author", "Maintained-by", "Platforms", "Copying-policy"):
            with self.subTest(field=field):
                self.assertTrue(fields.get(field, "").strip(), field)
        self.assertRegex(fields["Entered-date"].strip(), r"^\d{4}-\d\d-\d\d$")
        self.assertIn("DOS", fields["Platforms"])

    def test_documentation_covers_every_program_and_exit_codes(self):
        doc = self.files["DOC/TAMARLIN/TAMARLIN.DOC"].decode("ascii")
        for program in PROGRAMS:
            self.assertIn(f"{program}(1)", doc)
        for text in ("EXIT STATUS", "/c=set+MAIN=[]", "Runtime error 203", "ESCDELAY"):
            self.assertIn(text, doc)


def ladder(file):
    """Batch lines that leave the exit code (0 to 4, or 255) in the last line
    of file. FreeCOM opens a line's redirection before it tests the if, so
    a false test with "> file" would empty the file: each line appends."""
    return [f"if errorlevel {code} echo {code}>> {file}" for code in (0, 1, 2, 3, 4, 255)]


NOTES = b"100% sure\r\n\r\nsecond line\r\n"
FONT_TREE = {
    "FONTS/PIXEL.LJ/300DPI/PIC.PK": b"a",
    "FONTS/PIXEL.LJ/600DPI/PIC.PK": b"b",
    "FONTS/PIXEL.LJ/600DPI/OTHER.PK": b"c",
    "FONTS/PIXEL.LJ/PIC.PK": b"one level too high",
    "FONTS/PIXEL.DJ/360DPI/PIC.PK": b"d",
    "FONTS/VECTOR/X/PIC.PK": b"another mask",
}

BATCH = [
    "@echo off",
    "set PATH=C:\\TAMARLIN\\BIN;A:\\",
    "cd \\WORK",
    "set MAIN=b",
    "cls",
    "echo STEP 1",
    "tamarlin *.tex /c=set+MAIN=[] /i=%MAIN% > env.bat",
    *ladder("C:\\OUT\\PICK.ERR"),
    "call env.bat",
    "echo %MAIN%> C:\\OUT\\MAIN.TXT",
    "cls",
    "echo STEP 2",
    # The last name holds "%": FreeCOM would expand "%b%" in a batch line.
    "set B=XX",
    "tamarlin *.tex /c=echo+chosen+[n];echo+in+[dp];set+PICKED=[dpne] > multi.bat",
    *ladder("C:\\OUT\\MULTI.ERR"),
    "cls",
    "echo STEP 3",
    "call multi.bat",
    "echo %PICKED%> C:\\OUT\\PICKED.TXT",
    "pause",
    "cls",
    "echo STEP 4",
    "prefixer notes.txt echo > show.bat",
    *ladder("C:\\OUT\\PREFIX.ERR"),
    "call show.bat",
    "pause",
    "skorvi c:\\fonts pixel.* pic.pk > C:\\OUT\\SKORVI.TXT",
    *ladder("C:\\OUT\\SKORVI.ERR"),
    "cls",
    "echo before the blanker",
    "echo second line",
    "blanker",
    *ladder("C:\\OUT\\BLANKER.ERR"),
    "echo after",
    "pause",
]


def menu_open(marker):
    # The menu's single-line frame corner at column 40, row 10, under the
    # step's marker line.
    return lambda s: s.row_text(0).startswith(marker) and s.char(39, 9) == 0xDA


class ProgramsOnFreeDos(unittest.TestCase):
    """One boot runs every step of BATCH; the tests read what it left."""

    @classmethod
    def setUpClass(cls):
        files = {"TAMARLIN/BIN/" + name.split("/")[-1]: data
                 for name, data in read_package().items() if name.startswith("BIN/")}
        files.update({
            "WORK/ALPHA.TEX": b"", "WORK/BETA.TEX": b"", "WORK/THESIS.TEX": b"",
            "WORK/Z%B%C.TEX": b"",
            "WORK/NOTES.TXT": NOTES, "OUT/": b"",
        })
        files.update(FONT_TREE)
        started = time.monotonic()
        with Machine(BATCH, files, timeout=180) as machine:
            cls.first_menu = machine.wait_for(menu_open("STEP 1"), "the first menu")
            machine.press("Down", "Enter")
            cls.second_menu = machine.wait_for(menu_open("STEP 2"), "the second menu")
            machine.press("End", "Enter")
            cls.template_screen = machine.wait_for(
                lambda s: s.row_text(0).startswith("STEP 3") and "Press any" in s.text(),
                "the template's lines")
            machine.press(" ")
            cls.prefixer_screen = machine.wait_for(
                lambda s: s.row_text(0).startswith("STEP 4") and "Press any" in s.text(),
                "the prefixer's batch file run")
            machine.press(" ")
            cls.blanked = machine.wait_for(
                lambda s: "ZOV" in s.text() and "before" not in s.text(), "the blanker")
            machine.press("x")
            cls.after_blanker = machine.wait_for(
                lambda s: "after" in s.text() and "Press any" in s.text(), "the screen back")
            machine.press(" ")
            cls.c = machine.finish()
            cls.seconds = machine.seconds
            cls.c_copy = {p.relative_to(cls.c).as_posix(): p.read_bytes()
                          for p in cls.c.rglob("*") if p.is_file()}
        print(f"FreeDOS run: {cls.seconds:.1f} s in qemu, "
              f"{time.monotonic() - started:.1f} s with the disk images", file=sys.stderr)

    def result(self, name):
        return self.c_copy[name]

    def exit_code(self, name):
        return int(self.result(name).split(b"\r\n")[-2])

    def test_typical_batch_run_sets_the_variable(self):
        screen = self.first_menu
        rows = [screen.row_text(r)[40:54] for r in (10, 11, 12)]
        self.assertEqual(rows, [" alpha   .tex ", " beta    .tex ", " thesis  .tex "])
        self.assertEqual(screen.attr(40, 11), 0x30, "beta, named by %MAIN%, is current")
        self.assertEqual(screen.attr(40, 10), 0x70)
        self.assertEqual(self.exit_code("OUT/PICK.ERR"), 0)
        self.assertEqual(self.result("WORK/ENV.BAT"), b"set MAIN=thesis.tex\r\n")
        self.assertEqual(self.result("OUT/MAIN.TXT"), b"thesis.tex\r\n")

    def test_template_of_several_lines(self):
        self.assertEqual(self.exit_code("OUT/MULTI.ERR"), 0)
        # The name's "%" written "%%" comes back single from the shell.
        self.assertEqual(self.result("WORK/MULTI.BAT"),
                         b"echo chosen z%%b%%c\r\n"
                         b"echo in C:\\WORK\\\r\n"
                         b"set PICKED=C:\\WORK\\z%%b%%c.tex\r\n")
        self.assertEqual([self.template_screen.row_text(r).rstrip() for r in (1, 2)],
                         ["chosen z%b%c", "in C:\\WORK\\"])
        self.assertEqual(self.result("OUT/PICKED.TXT"), b"C:\\WORK\\z%b%c.tex\r\n")

    def test_prefixer_round_trip_through_the_shell(self):
        self.assertEqual(self.exit_code("OUT/PREFIX.ERR"), 0)
        self.assertEqual(self.result("WORK/SHOW.BAT"),
                         b"echo 100%% sure\r\n\r\necho second line\r\n\r\n")
        self.assertEqual([self.prefixer_screen.row_text(r).rstrip() for r in (1, 2)],
                         ["100% sure", "second line"])

    def test_skorvi_on_a_font_tree(self):
        self.assertEqual(self.exit_code("OUT/SKORVI.ERR"), 0)
        report = sorted(self.result("OUT/SKORVI.TXT").split(b"\r\n")[:-1])
        self.assertEqual(report, [b"/FONTS\\PIXEL.DJ\\360DPI\\pic.pk removed",
                                  b"/FONTS\\PIXEL.LJ\\300DPI\\pic.pk removed",
                                  b"/FONTS\\PIXEL.LJ\\600DPI\\pic.pk removed"])
        left = {name for name in self.c_copy if name.startswith("FONTS/")}
        self.assertEqual(left, {"FONTS/PIXEL.LJ/600DPI/OTHER.PK", "FONTS/PIXEL.LJ/PIC.PK",
                                "FONTS/VECTOR/X/PIC.PK"})

    def test_blanker_gives_the_screen_back(self):
        self.assertEqual(self.exit_code("OUT/BLANKER.ERR"), 0)
        blanked = self.blanked.text()
        self.assertEqual(blanked.replace("ZOV", "").strip(), "", "only the text on a dark screen")
        rows = [self.after_blanker.row_text(r).rstrip() for r in range(3)]
        self.assertEqual(rows, ["before the blanker", "second line", "after"])


if __name__ == "__main__":
    unittest.main()
