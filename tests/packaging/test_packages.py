"""The documentation and the packages: the manual pages as mandoc sees
them, `cmake --install` into a fresh prefix, the Debian package checked by
lintian, installed with dpkg into a root of its own, read with man and
removed again, and the Windows zip.

Environment: SOURCE_DIR, BUILD_DIR (a configured build whose programs and
documents are built: the Unix build, or the Windows build for WindowsZip)
and DIST_DIR (where `make deb` and `make winzip` left the packages).
"""
import gzip
import os
import re
import shutil
import subprocess
import tempfile
import unittest
import zipfile
from pathlib import Path

SOURCE_DIR = Path(os.environ["SOURCE_DIR"])
BUILD_DIR = Path(os.environ["BUILD_DIR"])
DIST_DIR = Path(os.environ["DIST_DIR"])
PROGRAMS = ("tamarlin", "blanker", "prefixer", "skorvi")
PAGES = [SOURCE_DIR / "docs" / "man" / f"{p}.1" for p in PROGRAMS]


def run(*command, **options):
    return subprocess.run(command, capture_output=True, text=True, **options)


class ManualPages(unittest.TestCase):
    def test_mandoc_lint_finds_nothing(self):
        for page in PAGES:
            with self.subTest(page=page.name):
                result = run("mandoc", "-Tlint", "-W", "all", str(page))
                self.assertEqual((result.returncode, result.stdout + result.stderr), (0, ""))

    def test_every_page_has_the_sections_a_user_looks_for(self):
        sections = ("NAME", "SYNOPSIS", "DESCRIPTION", "EXIT STATUS", "ENVIRONMENT",
                    "EXAMPLES", "SEE ALSO")
        for page in PAGES:
            text = page.read_text(encoding="ascii")
            for section in sections:
                with self.subTest(page=page.name, section=section):
                    self.assertRegex(text, rf'(?m)^\.SH "?{section}"?$')

    def test_tamarlin_page_names_every_option_and_exit_code(self):
        # mandoc marks bold and underline by overstriking: "x\bx", "_\bx".
        text = re.sub(".\b", "", run("mandoc", "-Tascii", str(PAGES[0])).stdout)
        for option in ("/i=", "/m=", "/c=", "/p=", "/e="):
            self.assertIn(option, text)
        for code in ("0", "1", "2", "3", "4", "203", "255"):
            self.assertRegex(text, rf"(?m)^\s+{code}\s")


class CmakeInstall(unittest.TestCase):
    def test_installs_programs_pages_and_documents(self):
        with tempfile.TemporaryDirectory() as prefix:
            result = run("cmake", "--install", str(BUILD_DIR), "--prefix", prefix)
            self.assertEqual(result.returncode, 0, result.stderr)
            root = Path(prefix)
            installed = {p.relative_to(root).as_posix() for p in root.rglob("*") if p.is_file()}
            expected = {f"bin/{p}" for p in PROGRAMS}
            expected |= {f"share/man/man1/{p}.1.gz" for p in PROGRAMS}
            expected |= {f"share/doc/tamarlin/{d}" for d in
                         ("README.md", "tamarlin.doc", "copyright", "changelog.gz")}
            self.assertEqual(installed, expected)
            for program in PROGRAMS:
                self.assertTrue(os.access(root / "bin" / program, os.X_OK))
            for page in PAGES:
                packed = root / "share/man/man1" / (page.name + ".gz")
                self.assertEqual(gzip.decompress(packed.read_bytes()), page.read_bytes())
            # The installed prefixer runs: a percent sign comes out doubled.
            sample = root / "sample.txt"
            sample.write_bytes(b"100%")
            out = subprocess.run([root / "bin/prefixer", sample, "echo"], capture_output=True)
            self.assertEqual(out.stdout, b"echo 100%%\r\n")


def debian_package():
    arch = run("dpkg", "--print-architecture").stdout.strip()
    found = sorted(DIST_DIR.glob(f"tamarlin_*_{arch}.deb"))
    if not found:
        raise AssertionError(f"no tamarlin_*_{arch}.deb in {DIST_DIR}: `make deb` writes it")
    return found[-1]


@unittest.skipIf(shutil.which("dpkg") is None, "dpkg is absent: no Debian package to check")
class DebianPackage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.deb = debian_package()

    def field(self, name):
        return run("dpkg-deb", "-f", str(self.deb), name).stdout.strip()

    def test_lintian_reports_no_error(self):
        result = run("lintian", "--fail-on", "error", str(self.deb))
        errors = [line for line in result.stdout.splitlines() if line.startswith("E:")]
        self.assertEqual(errors, [])
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_programs_are_dynamic_with_found_dependencies(self):
        depends = self.field("Depends")
        for library in ("libc6", "libncursesw6", "libtinfo6"):
            self.assertIn(library, depends)
        with tempfile.TemporaryDirectory() as tree:
            subprocess.run(["dpkg-deb", "-x", str(self.deb), tree], check=True)
            for program in PROGRAMS:
                headers = run("readelf", "-l", f"{tree}/usr/bin/{program}").stdout
                self.assertIn("Requesting program interpreter", headers, program)

    @unittest.skipIf(os.geteuid() != 0, "dpkg installs only as root")
    def test_installs_shows_its_page_and_removes_cleanly(self):
        # A root of its own, whose package database is a copy of this
        # machine's, so that the dependencies are checked against what is
        # installed while nothing outside the folder changes.
        with tempfile.TemporaryDirectory() as folder:
            root = Path(folder)
            admin = root / "var/lib/dpkg"
            for sub in ("info", "updates", "triggers"):
                (admin / sub).mkdir(parents=True)
            shutil.copy("/var/lib/dpkg/status", admin / "status")
            dpkg = ["dpkg", f"--root={root}", "--log=/dev/null"]
            result = run(*dpkg, "-i", str(self.deb))
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
            self.assertTrue((root / "usr/bin/tamarlin").is_file())

            page = run("man", "-M", str(root / "usr/share/man"), "-P", "cat", "tamarlin",
                       env=dict(os.environ, MANWIDTH="80", LANG="C.UTF-8"))
            self.assertEqual(page.returncode, 0, page.stderr)
            words = " ".join(page.stdout.split())
            self.assertIn("tamarlin - choose a file from a menu", words[:200])

            result = run(*dpkg, "-r", "tamarlin")
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
            state = run("dpkg-query", f"--admindir={admin}", "-s", "tamarlin")
            self.assertIn("is not installed", state.stderr)
            left = [p.relative_to(root).as_posix() for p in root.rglob("*")
                    if not p.is_relative_to(admin)]
            self.assertEqual(left, ["var", "var/lib"])


class WindowsZip(unittest.TestCase):
    """dist/tamarlin-windows.zip, written by the Windows build beside it."""
    PACKAGE = DIST_DIR / "tamarlin-windows.zip"
    # Where the Windows build leaves each program.
    BUILT = {"tamarlin": "picker", "blanker": "blanker", "prefixer": "prefixer",
             "skorvi": "remover"}

    @classmethod
    def setUpClass(cls):
        if not cls.PACKAGE.is_file():
            raise AssertionError(f"{cls.PACKAGE} is missing: `make winzip` writes it")
        with zipfile.ZipFile(cls.PACKAGE) as package:
            cls.files = {info.filename: package.read(info) for info in package.infolist()}

    def test_holds_exactly_the_programs_and_the_documents(self):
        expected = {f"{p}.exe" for p in PROGRAMS} | {"tamarlin.doc", "README.TXT", "LICENSE.TXT"}
        self.assertEqual(set(self.files), expected)

    def test_programs_are_the_built_64_bit_console_programs(self):
        for program, folder in self.BUILT.items():
            with self.subTest(program=program):
                data = self.files[f"{program}.exe"]
                # The PE header: machine x86-64, subsystem console (3).
                pe = int.from_bytes(data[0x3C:0x40], "little")
                self.assertEqual((data[:2], data[pe:pe + 4]), (b"MZ", b"PE\0\0"))
                self.assertEqual(int.from_bytes(data[pe + 4:pe + 6], "little"), 0x8664)
                self.assertEqual(int.from_bytes(data[pe + 24 + 68:pe + 24 + 70], "little"), 3)
                built = BUILD_DIR / folder / f"{program}.exe"
                self.assertEqual(data, built.read_bytes(), f"{built} differs from the zip's")

    def test_documents_are_dos_text(self):
        self.assertEqual(self.files["tamarlin.doc"],
                         (BUILD_DIR / "docs" / "tamarlin.doc").read_bytes())
        for name in ("tamarlin.doc", "README.TXT", "LICENSE.TXT"):
            with self.subTest(document=name):
                data = self.files[name]
                self.assertTrue(data.endswith(b"\r\n"))
                lines = data[:-2].split(b"\r\n")
                self.assertNotIn(b"\n", b"".join(lines), "a line ends in LF alone")
                self.assertNotIn(b"\r", b"".join(lines), "a CR without LF")
                text = data.decode("ascii")
                self.assertLessEqual(max(len(line) for line in lines), 80)
                self.assertNotIn("\t", text)
        readme = self.files["README.TXT"].decode("ascii")
        for program in PROGRAMS:
            self.assertIn(f"{program}.exe", readme)
        self.assertIn("MIT License", self.files["LICENSE.TXT"].decode("ascii"))
        # The documentation file tells what the Windows host brings.
        self.assertIn("Windows", self.files["tamarlin.doc"].decode("ascii"))


if __name__ == "__main__":
    unittest.main()
