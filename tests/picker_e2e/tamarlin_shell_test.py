#!/usr/bin/env python3
"""tamarlin for shell scripts, end to end in a real terminal: the long-name
menu over real folders of awkward names, and the Unix form of the output
sourced by sh and by bash. A file name must never add a word or a command
to a line: sourcing must set the variable to the exact path of the chosen
file and create nothing.

Usage: tamarlin_shell_test.py PATH_TO_tamarlin
"""
import os
import shlex
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from tmux_pane import Pane  # noqa: E402

PROGRAM = None

# Each hostile name with a typed prefix that makes it current in the menu.
HOSTILE = [
    ("a'b.tex", "a'"),
    ("$(touch PWNED).tex", "$"),
    ("x;rm y.tex", "x;"),
    ("new\nline.tex", "new"),
    ("tab\there.tex", "tab"),
    ("`touch PWNED` & echo.tex", "`"),
    ("my thesis.tex", "my"),
    ("café.tex", "caf"),
    # Shown as placeholders on a terminal, but a file gets every byte.
    ("e\x1b]2;T\x07\x9b.tex", "e"),
]


class TamarlinForShells(unittest.TestCase):

    def setUp(self):
        self.workdir = tempfile.TemporaryDirectory()
        self.folder = os.path.realpath(self.workdir.name)
        self.panes = []

    def tearDown(self):
        for pane in self.panes:
            pane.close()
        self.workdir.cleanup()

    def add_files(self, folder, *names):
        for name in names:
            with open(os.path.join(folder, name), "w") as f:
                f.write("x")

    def start(self, folder, args, out, term="screen", rows=25):
        """tamarlin with args in folder, standard output into out (an arg
        given as ("raw", text) is shell text, quoted here otherwise). The
        program waits for a go file, so that the pane can be resized first."""
        command = " ".join([shlex.quote(PROGRAM)] + [a[1] if isinstance(a, tuple)
                                                     else shlex.quote(a) for a in args])
        script = ("while [ ! -e %s ]; do sleep 0.05; done; TERM=%s %s > %s; echo EXIT=$?; "
                  "exec sleep 600" % (shlex.quote(out + ".go"), term, command, shlex.quote(out)))
        pane = Pane(script, folder)
        self.panes.append(pane)
        if rows != 25:
            pane.tmux("resize-window", "-t", "0", "-x", "80", "-y", str(rows))
        open(out + ".go", "w").close()
        return pane

    def choose(self, pane, keys):
        """Waits for the menu, types the keys and gives back the exit code
        the pane's script shows."""
        pane.wait_for_text(r"┌", "the menu")
        for key in keys:
            if key in ("Enter", "Escape", "Down", "Up"):
                pane.send(key)
            else:
                pane.type(key)
        lines = pane.wait_for_text(r"EXIT=\d+", "the end of the run")
        return int([l for l in lines if l.startswith("EXIT=")][0][5:])

    def run_choice(self, folder, args, keys, out=None, **kwargs):
        """Runs a choice and gives back the exit code and the output's bytes."""
        out = out or os.path.join(self.workdir.name, "out.sh")
        pane = self.start(folder, args, out, **kwargs)
        code = self.choose(pane, keys)
        with open(out, "rb") as f:
            return code, f.read(), pane

    def sourced(self, shell, script, variable="MAIN"):
        """The variable after sourcing script in a fresh shell run in an empty
        folder of its own, and what that folder holds afterwards."""
        with tempfile.TemporaryDirectory() as here:
            result = subprocess.run(
                [shell, "-c", '. "$1" && printf "%%s" "$%s"' % variable, shell, script],
                cwd=here, capture_output=True, check=True)
            return result.stdout.decode("utf-8", "surrogateescape"), os.listdir(here)

    def test_hostile_names_are_one_word_each_for_sh_and_bash(self):
        self.add_files(self.folder, *[name for name, _ in HOSTILE])
        out = os.path.join(self.workdir.name, "out.sh")
        for name, prefix in HOSTILE:
            with self.subTest(name=name):
                code, data, _ = self.run_choice(
                    self.folder, ["*.tex", "/m=u", "/c=MAIN=[dpne]"], [prefix, "Enter"], out)
                self.assertEqual(code, 0)
                self.assertTrue(data.endswith(b"\n") and not data.endswith(b"\r\n"), data)
                for shell in ("sh", "bash"):
                    value, created = self.sourced(shell, out)
                    self.assertEqual(value, os.path.join(self.folder, name), shell)
                    self.assertEqual(created, [], shell)
                self.assertNotIn("PWNED", os.listdir(self.folder))
                self.assertNotIn("PWNED", os.listdir(self.workdir.name))

    def test_long_path_and_long_name_reached_through_a_link(self):
        # A current directory of more than 300 characters, named through a
        # link as the shell's pwd shows it, and a name of over 200 bytes.
        deep = self.folder
        for i in range(8):
            deep = os.path.join(deep, "level %d of a deep folder tree" % i + "x" * 10)
        os.makedirs(deep)
        link = os.path.join(self.folder, "short cut")
        os.symlink(deep, link)
        long_name = "Very Long Name " + "é" * 100 + ".tex"
        self.assertGreater(len(long_name.encode()), 200)
        self.add_files(deep, long_name, "other.tex")
        code, data, _ = self.run_choice(
            link, ["*.tex", "/m=u", "/c=MAIN=[dpne];DIR=[dp]"], ["V", "Enter"],
            term="xterm-256color", rows=24)
        self.assertEqual(code, 0)
        out = os.path.join(self.workdir.name, "out.sh")
        self.assertGreater(len(link), 0)
        for shell in ("sh", "bash"):
            self.assertEqual(self.sourced(shell, out)[0], os.path.join(link, long_name))
            self.assertEqual(self.sourced(shell, out, "DIR")[0], link + "/")
        self.assertTrue(os.path.exists(self.sourced("sh", out)[0]))

        # Without $PWD naming the directory, the real path.
        code, data, _ = self.run_choice(
            deep, ["*.tex", "/m=u", "/c=MAIN=[dpne]"], ["o", "Enter"])
        self.assertEqual(self.sourced("sh", out)[0], os.path.join(deep, "other.tex"))

    def test_names_are_shown_as_the_directory_spells_them(self):
        self.add_files(self.folder, "café.tex", "Chapter1.tex", "THESIS.tex", "thesis.tex",
                       "a.b.tex", "verylongfilename.tex")
        out = os.path.join(self.workdir.name, "out.sh")
        pane = self.start(self.folder, ["*.tex", "/m=l"], out)
        lines = pane.wait_for_text(r"verylongfilename", "the names")
        rows = [l[39:65] for l in lines[9:17]]
        self.assertEqual(rows, [
            "┌──────────────────────┐",
            "│ a.b.tex              │",
            "│ café.tex             │",
            "│ Chapter1.tex         │",
            "│ THESIS.tex           │",
            "│ thesis.tex           │",
            "│ verylongfilename.tex │",
            "└──────────────────────┘",
        ])
        pane.send("Escape")
        pane.wait_for_text(r"EXIT=1", "the end of the run")

    def test_a_long_name_moves_the_menu_and_is_cut_in_its_middle(self):
        # 100 characters: even from column 1 the frame holds 76 of them, so
        # the row shows the start, the mark and the end; the script still
        # gets every byte. A 60-character name moves the menu to column 17.
        long_name = ("Café report of the project number 150, final version with all "
                     "appendices and the notes of May 10.tex")
        self.assertEqual(len(long_name), 100)
        middle = "m" * 56 + ".tex"
        cases = [
            (long_name, 1, long_name[:38] + "∙" + long_name[-37:]),
            (middle, 17, middle),
        ]
        out = os.path.join(self.workdir.name, "out.sh")
        for name, left, shown in cases:
            for rows in (25, 24):
                with self.subTest(name=name[:4], rows=rows):
                    folder = tempfile.mkdtemp(dir=self.workdir.name)
                    self.add_files(folder, "a.tex", name)
                    pane = self.start(folder, ["*.tex", "/m=u", "/c=MAIN=[ne]"], out,
                                      term="xterm-256color", rows=rows)
                    lines = pane.wait_for_text(r"└", "the menu")
                    width = len(shown) + 4
                    self.assertEqual(lines[9][left - 1:left - 1 + width],
                                     "┌" + "─" * (width - 2) + "┐")
                    self.assertEqual(lines[10][left - 1:left - 1 + width],
                                     "│ a.tex" + " " * (width - 9) + " │")
                    self.assertEqual(lines[11][left - 1:left - 1 + width], "│ " + shown + " │")
                    self.assertEqual(lines[9][:left - 1].strip(), "")
                    pane.type(name[:3])
                    pane.send("Enter")
                    lines = pane.wait_for_text(r"EXIT=\d+", "the end of the run")
                    self.assertIn("EXIT=0", lines)
                    with open(out, "rb") as f:
                        data = f.read()
                    self.assertEqual(self.sourced("sh", out)[0], name, data)

    def test_dos_form_with_long_names_keeps_crlf_and_quotes_for_batch_files(self):
        self.add_files(self.folder, "My Thesis (final).tex", "100%.tex")
        code, data, _ = self.run_choice(
            self.folder, ["*.tex", "/m=l", "/c=set+MAIN=[ne]"], ["M", "Enter"])
        self.assertEqual((code, data), (0, b'set MAIN="My Thesis (final).tex"\r\n'))
        code, data, _ = self.run_choice(
            self.folder, ["*.tex", "/m=l", "/c=set+MAIN=[ne]"], ["1", "Enter"])
        self.assertEqual((code, data), (0, b'set MAIN="100%%.tex"\r\n'))

    def test_editor_makes_a_typed_relative_path_absolute(self):
        os.mkdir(os.path.join(self.folder, "sub dir"))
        self.add_files(self.folder, "a.tex")
        out = os.path.join(self.workdir.name, "out.sh")
        pane = self.start(self.folder, ["*.tex", "/m=u", "/e=1;5;40;$1E;Name:",
                                        "/c=MAIN=[dpne]"], out)
        pane.wait_for_text(r"Name:", "the edit field")
        pane.type("sub dir/x\\y.tex")
        pane.wait_for_text(r"sub dir/x\\y\.tex", "the typed path")
        pane.send("Enter")
        pane.wait_for_text(r"EXIT=0", "the end of the run")
        self.assertEqual(self.sourced("sh", out)[0],
                         os.path.join(self.folder, "sub dir", "x\\y.tex"))

    def test_editor_gives_back_an_untouched_name_the_code_page_lacks(self):
        # The code page has no €: the host screen of the long-name forms shows
        # it all the same, and Enter without a change still names the file
        # that /i named, not the one with the placeholder.
        self.add_files(self.folder, "z€z.txt", "z■z.txt")
        out = os.path.join(self.workdir.name, "out.sh")
        pane = self.start(self.folder, ["*", "/m=u", "/e=1;1;60;7;File", "/c=N=[dpne]",
                                        "/i=z€z.txt"], out)
        pane.wait_for_text(r"File z€z\.txt", "the edit field")
        pane.send("Enter")
        pane.wait_for_text(r"EXIT=0", "the end of the run")
        self.assertEqual(self.sourced("sh", out, "N")[0], os.path.join(self.folder, "z€z.txt"))

    def test_editor_gives_back_an_untouched_name_the_screen_cannot_show(self):
        # A byte that is no UTF-8 shows as the placeholder, as the real ■
        # does, and Enter without a change still names the file that /i
        # named.
        with open(os.path.join(os.fsencode(self.folder), b"z\xffz.txt"), "w") as f:
            f.write("x")
        self.add_files(self.folder, "z■z.txt")
        out = os.path.join(self.workdir.name, "out.sh")
        pane = self.start(self.folder, ["*", "/m=u", "/e=1;1;60;7;File", "/c=N=[dpne]",
                                        ("raw", '"/i=$(printf \'z\\377z.txt\')"')], out)
        pane.wait_for_text(r"File z■z\.txt", "the edit field")
        pane.send("Enter")
        pane.wait_for_text(r"EXIT=0", "the end of the run")
        self.assertEqual(self.sourced("sh", out, "N")[0],
                         os.path.join(self.folder, "z\udcffz.txt"))

    def capture(self, args, keys):
        """Runs f=$(tamarlin args) in a shell in a pane, as the manual's
        capture idiom does, and gives back the exit code, the captured value
        (its bytes, which $(...) has cut of trailing line ends) and standard
        error."""
        result = os.path.join(self.workdir.name, "captured")
        err = os.path.join(self.workdir.name, "err")
        command = " ".join([shlex.quote(PROGRAM)] + [shlex.quote(a) for a in args])
        script = ('f=$(%s 2> %s); code=$?; printf %%s "$f" > %s; echo EXIT=$code; exec sleep 600'
                  % (command, shlex.quote(err), shlex.quote(result)))
        pane = Pane(script, self.folder)
        self.panes.append(pane)
        code = self.choose(pane, keys)
        with open(result, "rb") as f, open(err, "rb") as e:
            return code, f.read(), e.read()

    def test_raw_form_gives_the_path_as_it_is_to_a_capture(self):
        # The value is the path itself: no quotes to take off, nothing run.
        names = [("a'b.tex", "a'"), ("$(touch PWNED).tex", "$"), ("my thesis.tex", "my"),
                 ("`touch PWNED` & echo.tex", "`"), ("café.tex", "caf")]
        self.add_files(self.folder, *[name for name, _ in names])
        for name, prefix in names:
            with self.subTest(name=name):
                code, value, err = self.capture(["*.tex", "/m=ur", "/c=[dpne]"], [prefix, "Enter"])
                self.assertEqual((code, err), (0, b""))
                self.assertEqual(value, os.path.join(self.folder, name).encode())
                self.assertTrue(os.path.exists(value))
        self.assertNotIn("PWNED", os.listdir(self.folder))

    def test_raw_form_refuses_a_name_holding_a_line_end(self):
        # Unquoted, one name would come back as two lines.
        self.add_files(self.folder, "new\nline.tex")
        code, value, err = self.capture(["*.tex", "/m=ur", "/c=[dpne]"], ["new", "Enter"])
        self.assertEqual((code, value, err), (3, b"", b"Name holds a line end\n"))

    def test_unix_form_messages_go_to_standard_error_before_any_screen(self):
        # Run without a terminal at all: an error found only once the screen
        # was wanted would end with 2 ("no terminal") instead of its own line.
        self.add_files(self.folder, "a.tex")
        cases = [
            (["*.tex", "/m=u", "/c=echo+[dpne];echo+[n"], b"Error in command: echo [n\n"),
            (["*.tex", "/m=ur", "/c=]x["], b"Error in command: ]x[\n"),
            # The mode letters are read before the options that fail.
            (["*.tex", "/p=1;x", "/m=u"], b"Invalid number: x\n"),
            (["*.tex", "/z=1", "-m=ru"], b"Unrecognized Parm z\n"),
            (["*.tex", "/m=u", "/p5"], b"Missing =\n"),
        ]
        for args, line in cases:
            with self.subTest(args=args):
                result = subprocess.run([PROGRAM] + args, cwd=self.folder, capture_output=True,
                                        stdin=subprocess.DEVNULL, start_new_session=True,
                                        env=dict(os.environ, TERM="screen"))
                self.assertEqual((result.returncode, result.stdout, result.stderr), (3, b"", line))
        # Without a terminal a good run's message is on standard error too;
        # the DOS form's errors stay on standard output.
        result = subprocess.run([PROGRAM, "*.tex", "/m=u", "/c=[dpne]"], cwd=self.folder,
                                capture_output=True, stdin=subprocess.DEVNULL,
                                start_new_session=True)
        self.assertEqual((result.returncode, result.stdout), (2, b""))
        self.assertIn(b"no terminal", result.stderr)
        for mode in ("/m=l", "/m=s"):
            result = subprocess.run([PROGRAM, "*.tex", mode, "/p=1;x"], cwd=self.folder,
                                    capture_output=True, stdin=subprocess.DEVNULL,
                                    start_new_session=True)
            self.assertEqual((result.returncode, result.stdout, result.stderr),
                             (3, b"Invalid number: x\r\n", b""))


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main()
