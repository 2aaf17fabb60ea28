"""The documentation and the Unix packages: the manual pages as mandoc sees
them, `cmake --install` into a fresh prefix, and the Debian package checked
by lintian, installed with dpkg into a root of its own, read with man and
removed again.

Environment: SOURCE_DIR, BUILD_DIR (a configured Unix build whose programs
and documents are built) and DIST_DIR (where `make deb` left the package).
"""
import gzip
import os
import re
import shutil
import subprocess
import tempfile
import unittest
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


if __name__ == "__main__":
    unittest.main()
