"""tamarlin.exe under wine, in cmd.exe batch files shown in a tmux pane: the
typical run that sets a variable, a template of several lines, Esc read by
"if errorlevel", the help, the golden screens (menu, no-file box, line
editor) drawn in the console, keys typed ahead, short aliases, another
drive's current directory, consoles smaller and larger than the screen, a
directory too deep for DOS, the mask's folder in [d] and [p], Ctrl-C, and no
console at all."""
import os
import re
import shlex
import shutil
import tempfile
import unittest

from wine_run import (WinePaneTest, cell, program, run, run_batch, short_folder, text_at,
                      windows_path, write_batch)


class TamarlinInCmd(WinePaneTest):

    def tamarlin(self):
        return windows_path(program("tamarlin"))

    def wait_for_menu(self, pane, rows):
        """The menu's frame with its corner at column 40, row 10."""
        return pane.wait_for(
            lambda lines: cell(lines, 40, 10) == "┌" and cell(lines, 40, 11 + rows) == "└",
            "the menu's frame")

    def test_typical_batch_file_sets_the_chosen_name(self):
        self.add_files("alpha.tex", "beta.tex", "thesis.tex", "zeta.tex", "other.txt")
        pane = self.start_batch([
            "@echo off",
            "set MAIN=beta.tex",
            self.tamarlin() + " *.tex /c=set+MAIN=[] /i=%MAIN% > env.bat",
            "call env.bat",
            "echo %MAIN%> main.txt",
        ], "PICK.BAT")
        lines = self.wait_for_menu(pane, 4)
        self.assertEqual(text_at(lines, 40, 10, 16), "┌" + "─" * 14 + "┐")
        self.assertEqual(text_at(lines, 40, 11, 16), "│ alpha   .tex │")
        self.assertEqual(text_at(lines, 40, 12, 16), "│ beta    .tex │")
        self.assertEqual(text_at(lines, 40, 14, 16), "│ zeta    .tex │")
        self.assertNotIn("other", "\n".join(lines))
        # PC attributes are console attributes: black on grey for the menu,
        # the current name (the initial one) on cyan.
        coloured = pane.tmux("capture-pane", "-p", "-e", "-t", "0").split("\n")
        self.assertIn("\x1b[30m\x1b[47m┌", coloured[9])
        self.assertIn("\x1b[46m beta    .tex \x1b[47m│", coloured[11])
        self.assertNotIn("\x1b[46m", coloured[10])
        pane.send("Down")
        pane.send("Enter")
        lines = self.wait_for_end(pane)
        self.assertIn("WINE-EXIT=0", "\n".join(lines))
        self.assertEqual(self.read("env.bat"), b"set MAIN=thesis.tex\r\n")
        self.assertEqual(self.read("main.txt"), b"thesis.tex\r\n")
        # The screen is the person's again: nothing of the menu is left.
        self.assertNotIn("┌", "\n".join(lines))

    def test_keys_typed_ahead_are_read_in_order_and_the_rest_left_to_cmd(self):
        # Keys typed at once wait in the console's queue: the picker takes
        # Down, Down, Up and Enter, and what it never read is there for the
        # next command of the batch file. (Under wine, keys typed before any
        # program reads the console go to the terminal's own line editing.)
        self.add_files("alpha.tex", "beta.tex", "gamma.tex")
        pane = self.start_batch([
            "@echo off",
            self.tamarlin() + " *.tex /c=set+MAIN=[] > env.bat",
            "set /p REST=",
            ">rest.txt echo %REST%",
        ])
        self.wait_for_menu(pane, 3)
        pane.send("Down", "Down", "Up", "Enter", "l", "e", "f", "t", "Enter")
        self.wait_for_end(pane)
        self.assertEqual(self.read("env.bat"), b"set MAIN=beta.tex\r\n")
        self.assertEqual(self.read("rest.txt"), b"left\r\n")

    def test_long_name_is_listed_and_chosen_by_its_short_alias(self):
        with open(os.path.join(self.folder, "Long Thesis Name.tex"), "w") as f:
            f.write("thesis text\n")
        self.add_files("alpha.tex")
        pane = self.start_batch([
            "@echo off",
            self.tamarlin() + " *.tex /c=set+MAIN=[] > env.bat",
            "call env.bat",
            "type %MAIN% > copy.txt",
        ])
        lines = self.wait_for_menu(pane, 2)
        self.assertEqual(text_at(lines, 40, 11, 16), "│ alpha   .tex │")
        self.assertRegex(text_at(lines, 40, 12, 16), r"^│ long~\w{3}\.tex │$")
        pane.send("Down")
        pane.send("Enter")
        self.wait_for_end(pane)
        self.assertRegex(self.read("env.bat"), rb"^set MAIN=long~\w{3}\.tex\r\n$")
        # The alias names the file for cmd.exe too.
        self.assertEqual(self.read("copy.txt"), b"thesis text\n")

    def test_template_of_several_lines_with_drive_and_path(self):
        self.add_files("alpha.tex", "beta.tex")
        pane = self.start_batch([
            "@echo off",
            self.tamarlin() + " *.tex /c=set+MAIN=[];set+WHERE=[dp];echo+[n] > env.bat",
        ])
        self.wait_for_menu(pane, 2)
        # Wine reads End from ESC[F only (tmux's own End is ESC[4~).
        pane.type("\x1b[F")
        pane.send("Enter")
        self.wait_for_end(pane)
        lines = self.read("env.bat").split(b"\r\n")
        self.assertEqual(lines[0], b"set MAIN=beta.tex")
        # The real drive letter and the directory in its DOS form.
        self.assertRegex(lines[1], rb"^set WHERE=Z:\\TMP\\[A-Z0-9_~]{1,8}\\$")
        self.assertEqual(lines[2:], [b"echo beta", b""])

    def test_esc_is_read_by_if_errorlevel(self):
        self.add_files("alpha.tex", "beta.tex")
        pane = self.start_batch([
            "@echo off",
            self.tamarlin() + " *.tex /c=set+MAIN=[] > env.bat",
            "if errorlevel 2 goto other",
            "if errorlevel 1 echo NOTHING> result.txt",
            ":other",
        ])
        self.wait_for_menu(pane, 2)
        pane.send("Escape")
        self.wait_for_end(pane)
        self.assertEqual(self.read("result.txt"), b"NOTHING\r\n")
        self.assertEqual(self.read("env.bat"), b"")

    def test_help_exits_with_3(self):
        pane = self.start_batch([
            "@echo off",
            self.tamarlin() + " > help.txt",
            # In front, so that cmd.exe does not read "3>" as a redirection.
            ">code.txt echo %errorlevel%",
        ])
        self.wait_for_end(pane)
        self.assertEqual(self.read("code.txt"), b"3\r\n")
        help_text = self.read("help.txt")
        self.assertTrue(help_text.startswith(b"Tamarlin "))
        self.assertTrue(help_text.endswith(b"\r\n"))
        self.assertNotIn(b"\n", help_text.replace(b"\r\n", b""))

    def test_help_options_write_the_english_usage_and_end_with_0(self):
        # --help, /? (cmd.exe's own way) and --version, each in the first
        # place; CR LF as Windows text files end their lines.
        cases = [("--help", b"Usage: tamarlin mask"), ("/?", b"Usage: tamarlin mask"),
                 ("--version", b"tamarlin 1.0\r\n")]
        lines = ["@echo off"]
        for i, (option, _) in enumerate(cases):
            lines += [self.tamarlin() + " %s /m=u > out%d.txt" % (option, i),
                      ">code%d.txt echo %%errorlevel%%" % i]
        pane = self.start_batch(lines)
        self.wait_for_end(pane)
        for i, (option, start) in enumerate(cases):
            with self.subTest(option=option):
                self.assertEqual(self.read("code%d.txt" % i), b"0\r\n")
                text = self.read("out%d.txt" % i)
                self.assertTrue(text.startswith(start), text)
                self.assertTrue(text.endswith(b"\r\n"))
                self.assertNotIn(b"\n", text.replace(b"\r\n", b""))
        self.assertIn(b"tamarlin.doc", self.read("out0.txt"))

    def test_unredirected_command_lines_stay_on_the_screen(self):
        self.add_files("alpha.tex", "beta.tex")
        pane = self.start_batch([
            "@echo off",
            "echo BEFORE-MARKER",
            self.tamarlin() + " *.tex /c=echo+[ne];rem+[n]",
            "echo CODE=%errorlevel%",
        ])
        self.wait_for_menu(pane, 2)
        pane.send("Down")
        pane.send("Enter")
        lines = self.wait_for_end(pane)
        self.assertEqual(lines[0:4], ["BEFORE-MARKER", "echo beta.tex", "rem beta", "CODE=0"])

    def test_typed_prefix_and_page_keys_find_the_entry(self):
        self.add_files(*["file%02d.tex" % i for i in range(1, 31)], "report.tex")
        pane = self.start_batch(["@" + self.tamarlin() + " *.tex /c=edit+[n] > env.bat"])
        self.wait_for_menu(pane, 10)
        pane.send("NPage")
        pane.send("NPage")
        pane.wait_for(lambda lines: text_at(lines, 42, 20, 6) == "file19", "the second page")
        pane.type("R")
        pane.wait_for(lambda lines: text_at(lines, 42, 20, 6) == "report", "the search")
        pane.send("Enter")
        self.wait_for_end(pane)
        self.assertEqual(self.read("env.bat"), b"edit report\r\n")

    def test_no_matching_file_shows_the_box_until_a_key(self):
        self.add_files("alpha.tex")
        pane = self.start_batch([
            "@" + self.tamarlin() + " *.zip /c=set+MAIN=[] > env.bat",
            "@echo CODE=%errorlevel%",
        ])
        lines = pane.wait_for(lambda lines: cell(lines, 40, 10) == "╔", "the no-file box")
        self.assertEqual(text_at(lines, 40, 11, 29), "║ Není žádný soubor  *.zip  ║")
        self.assertEqual(cell(lines, 68, 12), "╝")
        pane.type("x")
        lines = self.wait_for_end(pane)
        self.assertIn("CODE=1", "\n".join(lines))
        self.assertNotIn("╔", "\n".join(lines))
        self.assertEqual(self.read("env.bat"), b"")

    def test_line_editor_takes_a_typed_path(self):
        self.add_files("alpha.tex")
        pane = self.start_batch([
            "@" + self.tamarlin() + " *.tex /c=echo+[dpne] /e=5;20;30;$1F;Name:+ /i=alpha > env.bat",
        ])
        lines = pane.wait_for(lambda lines: cell(lines, 5, 20) == "┌" and cell(lines, 45, 22) == "┘",
                              "the edit field")
        self.assertEqual(text_at(lines, 5, 21, 17), "│ Name:  alpha   ")
        pane.type("c:\\tex\\Foo.TeX")
        pane.wait_for(lambda lines: text_at(lines, 14, 21, 14) == "c:\\tex\\Foo.TeX", "the typed path")
        pane.send("Enter")
        self.wait_for_end(pane)
        self.assertEqual(self.read("env.bat"), b"echo c:\\tex\\Foo.TeX\r\n")

    def test_another_drive_is_searched_in_its_own_current_directory(self):
        # cmd.exe keeps the current directory of C: while Z: is current;
        # a mask on C: lists that directory.
        folder = tempfile.mkdtemp(prefix="tam", dir=os.path.join(os.environ["WINEPREFIX"], "drive_c"))
        self.addCleanup(shutil.rmtree, folder)
        for name in ("onc.tex", "twoc.tex"):
            open(os.path.join(folder, name), "w").close()
        self.add_files("onz.tex")
        pane = self.start_batch([
            "@echo off",
            "cd /d C:\\" + os.path.basename(folder),
            "cd /d " + windows_path(self.folder),
            self.tamarlin() + " C:*.tex /c=echo+[ne] > env.bat",
        ])
        lines = self.wait_for_menu(pane, 2)
        self.assertEqual(text_at(lines, 40, 11, 16), "│ onc     .tex │")
        self.assertEqual(text_at(lines, 40, 12, 16), "│ twoc    .tex │")
        pane.send("Enter")
        self.wait_for_end(pane)
        self.assertEqual(self.read("env.bat"), b"echo onc.tex\r\n")

    def test_menu_stays_in_view_in_a_window_of_24_rows(self):
        # The menu's frame reaches row 25; the view of the screen moves up a
        # row to hold it, so the last name is seen when End chooses it.
        self.add_files(*["file%02d.tex" % i for i in range(1, 31)])
        pane = self.start_batch(["@" + self.tamarlin() + " *.tex /c=set+MAIN=[] /p=40;14;10 > env.bat"],
                                rows=24)
        lines = pane.wait_for(lambda lines: cell(lines, 40, 13) == "┌" and cell(lines, 40, 24) == "└",
                              "the whole menu")
        self.assertEqual(text_at(lines, 42, 14, 6), "file01")
        pane.type("\x1b[F")
        pane.wait_for(lambda lines: text_at(lines, 42, 23, 6) == "file30", "the last name")
        pane.send("Enter")
        self.wait_for_end(pane)
        self.assertEqual(self.read("env.bat"), b"set MAIN=file30.tex\r\n")

    def test_larger_window_holds_the_screen_where_the_cursor_is(self):
        # 100x30 with the cursor on row 28: the screen is the 25 rows that
        # end there, at the left; the rows above it and the columns right of
        # it are never touched.
        self.add_files("alpha.tex", "beta.tex")
        pane = self.start_batch(["@echo off"] + ["echo " + ("line%02d " % i) * 12
                                                  for i in range(1, 28)]
                                + [self.tamarlin() + " *.tex /c=set+MAIN=[] > env.bat"],
                                rows=30, columns=100)
        lines = pane.wait_for(lambda lines: cell(lines, 40, 13) == "┌", "the menu, three rows down")
        self.assertEqual(text_at(lines, 40, 14, 16), "│ alpha   .tex │")
        self.assertTrue(lines[0].startswith("line01 line01"))
        self.assertEqual(text_at(lines, 71, 13, 16), "line13 line13   ")
        pane.send("Enter")
        lines = self.wait_for_end(pane)
        self.assertEqual(lines[12], ("line13 " * 12).rstrip())
        self.assertEqual(self.read("env.bat"), b"set MAIN=alpha.tex\r\n")

    def test_without_a_console_the_screen_programs_end_with_2(self):
        # Started with pipes only, wine gives the process no console.
        self.add_files("alpha.tex")
        for name, args in (("tamarlin", ["*.tex"]), ("blanker", [])):
            with self.subTest(name):
                code, out, err = run(name, args, cwd=self.folder)
                self.assertEqual(code, 2)
                self.assertEqual(out, b"")
                self.assertEqual(err, name.encode() + b": no console to show the screen on "
                                 b"(the process has no console)\r\n")

    def test_a_deep_folder_ends_with_5_only_for_a_drive_or_path_and_before_the_menu(self):
        # Z:\TMP\W...\AAAAAAAA\...: the short form is longer than 63
        # characters, so no DOS path names the chosen file. Only a template
        # that inserts [d] or [p] needs one, and learns it before the menu
        # opens; /m=l reaches as far as Windows' own path limit.
        top = short_folder()
        self.addCleanup(shutil.rmtree, top)
        letters = "abcdefg"
        deep = os.path.join(top, *[letter * 8 for letter in letters])
        os.makedirs(deep)
        open(os.path.join(deep, "alpha.tex"), "w").close()
        self.folder = deep
        folders = re.escape("".join("\\" + letter.upper() * 8 for letter in letters))
        # (options, whether the menu opens, the last line shown, env.bat)
        runs = [
            ("/c=set+MAIN=[dpne]", False, "CODE=5", rb"^$"),
            ("/c=set+MAIN=[]", True, "CODE=0", rb"^set MAIN=alpha\.tex\r\n$"),
            ("", True, "CODE=0", rb"^$"),
            ("/m=l /c=echo+[dpne]", True, "CODE=0",
             rb"^echo Z:\\TMP\\W\d{7}" + folders.encode() + rb"\\alpha\.tex\r\n$"),
        ]
        for i, (options, menu, code, written) in enumerate(runs):
            with self.subTest(options):
                pane = self.start_batch([
                    "@echo off",
                    "echo BEFORE-MARKER",
                    self.tamarlin() + " *.tex " + options + " > env%d.bat" % i,
                    "echo CODE=%errorlevel%",
                ], name="DEEP%d.BAT" % i)
                if menu:
                    self.wait_for_menu(pane, 1)
                    pane.send("Enter")
                lines = self.wait_for_end(pane)
                if not menu:
                    # No key was typed: the run ended before any screen. The
                    # message is at the cursor, as DOS writes it.
                    self.assertEqual(lines[0:3], ["BEFORE-MARKER",
                                                  "tamarlin: the folder is too deep for a DOS path",
                                                  "CODE=5"])
                    self.assertNotIn("┌", "\n".join(lines))
                self.assertIn(code, lines)
                self.assertRegex(self.read("env%d.bat" % i), written)

    def test_a_name_from_the_menu_lies_in_the_masks_folder(self):
        # Run from another folder, [dpne] names the listed file, never the
        # file of the same name in the current directory.
        self.add_files("alpha.tex")
        thesis = os.path.join(self.folder, "work", "thesis")
        os.makedirs(thesis)
        open(os.path.join(thesis, "alpha.tex"), "w").close()
        masks = [windows_path(thesis) + "\\*.tex", "work\\thesis\\*.tex"]
        for i, options in enumerate(["", "/m=l", ""]):
            mask = masks[1] if i == 2 else masks[0]
            with self.subTest(mask=mask, options=options):
                pane = self.start_batch([
                    "@echo off",
                    self.tamarlin() + " " + mask + " " + options + " /c=echo+[dpne] > where%d.bat" % i,
                ], name="MASK%d.BAT" % i)
                self.wait_for_menu(pane, 1)
                pane.send("Enter")
                self.wait_for_end(pane)
                self.assertRegex(self.read("where%d.bat" % i),
                                 rb"^echo Z:\\TMP\\[A-Z0-9_~]{1,8}\\WORK\\THESIS\\alpha\.tex\r\n$")

    def test_long_names_are_written_safe_for_cmd(self):
        # /m=l lists names as the volume holds them; each chosen one is one
        # line that cmd.exe reads back as exactly that name, its characters
        # never redirecting, piping or starting anything.
        # Each name with the typed prefix that makes it current (tmux takes a
        # ";" for its own, so that name is the one after "a&b.tex").
        names = [("My Thesis (final).tex", "M"), ("100%.tex", "1"), ("a&b.tex", "a&"),
                 ("x^y.tex", "x"), ("a;b,c=d.tex", "a&"), ("Chapter1.tex", "C")]
        self.add_files(*[name for name, _ in names])
        lines = []
        for i, (name, prefix) in enumerate(names):
            pane = self.start_batch(["@" + self.tamarlin() +
                                     " *.tex /m=l /c=echo+[ne] > line%d.bat" % i],
                                    name="PICK%d.BAT" % i)
            pane.wait_for_text("┌", "the menu")
            pane.type(prefix)
            if name.startswith("a;"):
                pane.send("Down")
            pane.send("Enter")
            self.wait_for_end(pane)
            lines.append(self.read("line%d.bat" % i))
        self.assertEqual(lines[0], b'echo "My Thesis (final).tex"\r\n')
        with open(os.path.join(self.folder, "NAMES.BAT"), "wb") as f:
            f.write(b"@echo off\r\n" + b"".join(lines))
        before = sorted(os.listdir(self.folder))
        run_batch(self.folder, "NAMES.BAT > shown.txt")
        shown = self.read("shown.txt").decode("ascii").split("\r\n")[:-1]
        self.assertEqual(shown, ['"%s"' % name for name, _ in names[:-1]] + ["Chapter1.tex"])
        self.assertEqual(sorted(os.listdir(self.folder)), sorted(before + ["shown.txt"]))

    def test_short_names_are_written_safe_for_cmd(self):
        # "&", "^", "(", ")" and "%" are legal in an 8.3 name, and cmd.exe
        # reads each as syntax: "set MAIN=x&ver" would run ver. The DOS form
        # quotes such a name as the long-name form does, "%" as "%%".
        names = [("x&ver", "x", b'"x&ver"'), ("a%b.tex", "a", b'"a%%b.tex"'),
                 ("(c)^d.tex", "(", b'"(c)^d.tex"')]
        self.add_files(*[name for name, _, _ in names])
        for i, (name, prefix, written) in enumerate(names):
            with self.subTest(name):
                pane = self.start_batch(["@" + self.tamarlin() +
                                         " *.* /c=set+MAIN=[] > env%d.bat" % i],
                                        name="PICK%d.BAT" % i)
                pane.wait_for_text("┌", "the menu")
                pane.type(prefix)
                pane.send("Enter")
                self.wait_for_end(pane)
                self.assertEqual(self.read("env%d.bat" % i), b"set MAIN=" + written + b"\r\n")
        # Called, each sets MAIN to the quoted name and runs nothing.
        calls = ["@echo off"]
        for i in range(len(names)):
            # "set MAIN" shows the value as it is (wine's cmd.exe expands
            # "%" once more in what "echo %MAIN%" gives it).
            calls += ["call env%d.bat > ran%d.txt" % (i, i), "set MAIN> main%d.txt" % i]
        write_batch(self.folder, "CALLS.BAT", calls)
        run_batch(self.folder, "CALLS.BAT")
        for i, (name, _, _) in enumerate(names):
            with self.subTest(name):
                self.assertEqual(self.read("ran%d.txt" % i), b"")
                self.assertEqual(self.read("main%d.txt" % i), b'MAIN="%s"\r\n' % name.encode())

    def test_ctrl_c_takes_the_break_path(self):
        # Ctrl-C typed on the terminal reaches wine as SIGINT, and every
        # process of the terminal's foreground group gets it: cmd.exe ends
        # the batch file there, so the program runs straight from a shell
        # that survives the signal.
        self.add_files("alpha.tex", "beta.tex")
        pane = self.start_wine(shlex.quote(program("tamarlin")) + " '*.tex' /c=set+MAIN=[] > env.bat",
                               shell_first="trap : INT;")
        self.wait_for_menu(pane, 2)
        pane.send("C-c")
        lines = self.wait_for_end(pane)
        self.assertIn("WINE-EXIT=255", "\n".join(lines))
        # The person's screen is back, the menu gone from it (DOS leaves it
        # drawn), and "^C" follows at the person's own cursor.
        shown = "\n".join(lines)
        self.assertNotIn("alpha.tex", shown)
        self.assertNotIn("│", shown)
        self.assertIn("^C", shown)
        self.assertEqual(self.read("env.bat"), b"")


if __name__ == "__main__":
    unittest.main()
