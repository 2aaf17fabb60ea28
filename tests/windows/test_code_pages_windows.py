"""tamarlin.exe's command lines in the code page cmd.exe reads them in, under
wine with two OEM code pages (852 and 437, which wine takes from the locale):
a name chosen in the l form and in the DOS form is written so that cmd.exe,
calling the batch file, finds that very file (by its own name where the code
page holds it, else by its short alias), and a name neither can give is
refused with exit code 3 rather than written as another name."""
import os
import re
import shlex
import shutil
import subprocess
import tempfile
import unittest

from wine_run import WinePaneTest, program, windows_path

# The locale wine takes each OEM code page from.
LOCALES = {852: "cs_CZ", 437: "en_US"}

# Each file holds its own ASCII stand-in, so that what cmd.exe types back
# tells which file it found.
CONTENTS = {"café.txt": b"cafe\r\n", "čeština.txt": b"cestina\r\n", "Łódź.txt": b"lodz\r\n"}

ALIAS = None  # the name comes back as its short alias
# (code page, mode letters, file, how the name is written). 852 holds all
# three names; 437 only café. The DOS form lists a name by its alias also
# when the screen's code page has no place for a character of it (Ł).
CASES = [
    (852, "/m=l", "café.txt", "café.txt"),
    (852, "/m=l", "čeština.txt", "čeština.txt"),
    (852, "/m=l", "Łódź.txt", "Łódź.txt"),
    (852, "", "café.txt", "café.txt"),
    (852, "", "čeština.txt", "čeština.txt"),
    (852, "", "Łódź.txt", ALIAS),
    (437, "/m=l", "café.txt", "café.txt"),
    (437, "/m=l", "čeština.txt", ALIAS),
    (437, "/m=l", "Łódź.txt", ALIAS),
    (437, "", "café.txt", "café.txt"),
    (437, "", "čeština.txt", ALIAS),
    (437, "", "Łódź.txt", ALIAS),
]


def build_locales(folder):
    """The UTF-8 locales of LOCALES compiled into folder, for LOCPATH: the
    machine need not have them generated (localedef and the locale sources
    come with Debian's locales package)."""
    localedef = shutil.which("localedef")
    if localedef is None:
        raise AssertionError("localedef is missing (Debian package locales)")
    for locale in LOCALES.values():
        done = subprocess.run([localedef, "-i", locale, "-f", "UTF-8",
                               os.path.join(folder, locale + ".UTF-8")],
                              capture_output=True, text=True)
        # localedef warns (exit code 1) on harmless points of the sources.
        if not os.path.isdir(os.path.join(folder, locale + ".UTF-8")):
            raise AssertionError("localedef made no %s: %s" % (locale, done.stderr))


class CodePagesInCmd(WinePaneTest):

    @classmethod
    def setUpClass(cls):
        cls.locales = tempfile.TemporaryDirectory()
        build_locales(cls.locales.name)

    @classmethod
    def tearDownClass(cls):
        cls.locales.cleanup()

    def in_code_page(self, code_page):
        """The shell command that gives wine's console that OEM code page."""
        locale = LOCALES[code_page] + ".UTF-8"
        return "export LOCPATH=%s LC_ALL=%s LANG=%s;" % (shlex.quote(self.locales.name),
                                                        locale, locale)

    def test_chosen_name_is_found_by_cmd(self):
        tamarlin = windows_path(program("tamarlin"))
        for i, (code_page, mode, name, written) in enumerate(CASES):
            with self.subTest(code_page=code_page, mode=mode or "DOS", name=name):
                # A folder of its own, so that the one name is the menu.
                folder = "case%d" % i
                os.mkdir(os.path.join(self.folder, folder))
                with open(os.path.join(self.folder, folder, name), "wb") as f:
                    f.write(CONTENTS[name])
                pane = self.start_batch([
                    "@echo off",
                    "cd " + folder,
                    "chcp > ..\\cp%d.txt" % i,
                    "%s *.txt %s /c=set+MAIN=[] > env.bat" % (tamarlin, mode),
                    "call env.bat",
                    "type %MAIN% > typed.txt",
                ], name="PICK%d.BAT" % i, shell_first=self.in_code_page(code_page))
                pane.wait_for_text("┌", "the menu")
                pane.send("Enter")
                self.wait_for_end(pane)
                self.assertIn(b": %d" % code_page, self.read("cp%d.txt" % i))
                line = self.read(os.path.join(folder, "env.bat"))
                if written is ALIAS:
                    self.assertRegex(line, re.compile(rb"^set MAIN=[_A-Z0-9]+~[_A-Z0-9]+\.TXT\r\n$",
                                                      re.IGNORECASE))
                else:
                    self.assertEqual(line, b"set MAIN=" + written.encode("cp%d" % code_page) +
                                     b"\r\n")
                self.assertEqual(self.read(os.path.join(folder, "typed.txt")), CONTENTS[name])

    def test_name_without_code_page_place_or_alias_is_refused(self):
        # A typed name is no file's, so it has no alias; Ω is in the
        # screen's code page but not in 852. The line is never written with
        # a stand-in, which would name another file.
        tamarlin = shlex.quote(program("tamarlin"))
        for i, mode in enumerate(["/m=l", ""]):
            with self.subTest(mode=mode or "DOS"):
                pane = self.start_wine(
                    "%s '*.txt' %s '/e=5;20;30;$1F;Name:+' /i=Ω.txt /c=set+MAIN=[] > env%d.bat"
                    % (tamarlin, mode, i), shell_first=self.in_code_page(852))
                pane.wait_for_text("Name:", "the edit field")
                pane.send("Enter")
                lines = self.wait_for_end(pane)
                self.assertIn("WINE-EXIT=3", "\n".join(lines))
                self.assertEqual(self.read("env%d.bat" % i), b"Name not in code page 852\r\n")


if __name__ == "__main__":
    unittest.main()
