#!/usr/bin/env python3
"""The person's terminal, end to end: the key-echo program runs in a real
terminal (a private tmux server) and every key of the PC's key table, Esc,
a resize, Ctrl-C and signals are checked on the screen, along with the exit
code and a sane terminal afterwards.

Usage: terminal_tmux_test.py PATH_TO_terminal_key_echo
"""
import os
import re
import shlex
import signal
import subprocess
import sys
import tempfile
import time
import unittest

PROGRAM = None
WAIT_SECONDS = 20  # generous bound for anything to show up on the screen

# tmux key name, the KeyCode the program must report.
KEY_TABLE = [
    ("Up", -72), ("Down", -80), ("PPage", -73), ("NPage", -81),
    ("Home", -71), ("End", -79), ("Left", -75), ("Right", -77),
    ("DC", -83), ("IC", -82),
    ("Enter", 13), ("Escape", 27), ("BSpace", 8), ("C-h", 8), ("Tab", 9),
    ("F1", -59), ("F2", -60), ("F3", -61), ("F4", -62), ("F5", -63),
    ("F6", -64), ("F7", -65), ("F8", -66), ("F9", -67), ("F10", -68),
    # Alt with a letter: character 0 and the letter key's scan code.
    ("M-x", -45), ("M-a", -30),
    ("a", 97), ("Z", 90), ("7", 55), ("%", 37),
]

# The keypad in application mode, whether or not the terminal's description
# names its keys: the characters a PC's keypad gives.
KEYPAD_TABLE = [
    ("KPEnter", 13), ("KP7", 55), ("KP0", 48), ("KP+", 43), ("KP-", 45),
    ("KP*", 42), ("KP/", 47), ("KP.", 46),
]


class Pane:
    """One tmux server of our own with one 80x25 window running a shell
    command."""

    count = 0

    def __init__(self, command, env=None):
        Pane.count += 1
        self.socket = "termtest%d_%d" % (os.getpid(), Pane.count)
        environment = {"LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"}
        environment.update(env or {})
        exports = " ".join("%s=%s" % (k, shlex.quote(v)) for k, v in environment.items())
        self.tmux("new-session", "-d", "-x", "80", "-y", "25",
                  "env %s sh -c %s" % (exports, shlex.quote(command)))
        self.tmux("set-option", "-g", "remain-on-exit", "on")

    def tmux(self, *args):
        return subprocess.run(["tmux", "-L", self.socket, "-f", "/dev/null"] + list(args),
                              check=True, capture_output=True, text=True).stdout

    def send(self, *keys):
        self.tmux("send-keys", "-t", "0", *keys)

    def screen(self):
        return self.tmux("capture-pane", "-p", "-J", "-t", "0")

    def wait_for(self, pattern, what=None):
        deadline = time.monotonic() + WAIT_SECONDS
        text = ""
        while time.monotonic() < deadline:
            text = self.screen()
            match = re.search(pattern, text)
            if match:
                return match
            time.sleep(0.05)
        raise AssertionError("%s did not show up; the screen was:\n%s" % (what or pattern, text))

    def resize(self, columns, rows):
        self.tmux("resize-window", "-t", "0", "-x", str(columns), "-y", str(rows))

    def close(self):
        subprocess.run(["tmux", "-L", self.socket, "kill-server"], capture_output=True)
        # The server leaves its socket behind.
        folder = os.path.join(os.environ.get("TMUX_TMPDIR", "/tmp"), "tmux-%d" % os.getuid())
        try:
            os.unlink(os.path.join(folder, self.socket))
        except OSError:
            pass


def shell_line(program_part):
    """The pane's script: a marker on the person's screen, the program, its
    exit code, and the terminal's modes afterwards."""
    return ("printf 'BEFORE-MARKER\\n'; %s; echo EXIT=$?; stty -a; echo STTY-DONE; "
            "exec sleep 600" % program_part)


class TerminalTest(unittest.TestCase):

    def setUp(self):
        self.workdir = tempfile.TemporaryDirectory()
        self.out = os.path.join(self.workdir.name, "out.txt")
        self.panes = []

    def tearDown(self):
        for pane in self.panes:
            pane.close()
        self.workdir.cleanup()

    def start(self, redirect=True, env=None):
        command = shlex.quote(PROGRAM)
        if redirect:
            command += " > " + shlex.quote(self.out)
        pane = Pane(shell_line(command), env)
        self.panes.append(pane)
        match = pane.wait_for(r"PID=(\d+) READY", "the program's screen")
        return pane, int(match.group(1))

    def assert_ended_sane(self, pane, code):
        pane.wait_for(r"STTY-DONE", "the end of the run")
        text = pane.screen()
        self.assertIn("EXIT=%d" % code, text)
        words = text.split()
        # Canonical input and echo are back (stty marks them off with '-').
        self.assertIn("icanon", words)
        self.assertIn("echo", words)
        self.assertNotIn("-icanon", words)
        self.assertNotIn("-echo", words)
        # The person's screen is back: the marker written before the program
        # is there and the program's frame is gone.
        self.assertIn("BEFORE-MARKER", text)
        self.assertNotIn("READY", text)
        self.assertNotIn("╔", text)
        return text

    def type_key_table(self, pane, table=KEY_TABLE):
        count = 0
        for key, code in table:
            count += 1
            pane.send(key)
            pane.wait_for(r"#%d KEY=%d\b" % (count, code), "key %s as %d" % (key, code))
        return count

    def test_key_table_under_other_terminal_types(self):
        # Terminals name the same keys by different sequences (a VT220 has
        # Find and Select where the PC has Home and End).
        for term in ("xterm", "rxvt", "vt220", "linux"):
            with self.subTest(term=term):
                pane, _ = self.start(env={"TERM": term})
                self.type_key_table(pane)
                pane.send("q")
                pane.wait_for(r"STTY-DONE", "the end of the run")
                self.assertIn("EXIT=0", pane.screen())

    def test_keypad_under_terminals_that_put_it_in_application_mode(self):
        # screen and tmux have no keypad entries (no kent): its Enter then
        # arrives as ESC O M all the same.
        for term in ("screen", "screen-256color", "tmux-256color", "xterm", "rxvt"):
            with self.subTest(term=term):
                pane, _ = self.start(env={"TERM": term})
                self.type_key_table(pane, KEYPAD_TABLE)
                pane.send("q")
                pane.wait_for(r"STTY-DONE", "the end of the run")
                self.assertIn("EXIT=0", pane.screen())

    def test_screen_keys_and_a_clean_end(self):
        pane, _ = self.start()
        text = pane.screen()
        # The frame and the Czech message from the screen's code page.
        self.assertIn("╔" + "═" * 58 + "╗", text)
        self.assertIn("║  Není žádný soubor  ", text)
        self.assertIn("╚" + "═" * 58 + "╝", text)

        count = self.type_key_table(pane)

        # Esc straight after another key, and a letter after Esc once Esc
        # has been seen: neither is swallowed nor merged into a sequence.
        pane.send("x", "Escape")
        pane.wait_for(r"#%d KEY=27\b" % (count + 2), "Esc after x")
        pane.send("Escape")
        pane.wait_for(r"#%d KEY=27\b" % (count + 3), "Esc alone")
        pane.send("y")
        pane.wait_for(r"#%d KEY=121\b" % (count + 4), "y after Esc")
        count += 4

        # A typed Czech letter comes back as its code-page byte.
        count += 1
        pane.send("-l", "í")
        pane.wait_for(r"#%d KEY=161\b" % count, "í as byte 161")

        # The console window (rows 7-13) scrolled up with every echoed code:
        # it shows the last six in order, the cursor's row blank below.
        rows = pane.screen().splitlines()[6:13]
        self.assertEqual([row[4:61].strip() for row in rows],
                         ["37", "120", "27", "27", "121", "161", ""])

        count += 1
        pane.send("q")
        pane.wait_for(r"STTY-DONE", "the end of the run")
        self.assert_ended_sane(pane, 0)
        with open(self.out) as out:
            self.assertEqual(out.read(), "")

    def test_resize_redraws_at_once(self):
        pane, _ = self.start()
        pane.resize(100, 30)
        # Shown again without a key: the frame is still whole.
        pane.wait_for(r"╚═{58}╝", "the frame after growing")
        pane.resize(40, 10)
        # Smaller than 80x25: what fits, and the program still runs.
        pane.wait_for(r"╔═{37}", "the frame's left part after shrinking")
        pane.send("a")
        pane.wait_for(r"#1 KEY=97\b", "a key after shrinking")
        pane.resize(80, 25)
        pane.wait_for(r"╚═{58}╝", "the frame after growing back")
        self.assertIn("#1 KEY=97", pane.screen())
        pane.send("q")
        self.assert_ended_sane(pane, 0)

    def test_ctrl_c_is_ctrl_break(self):
        pane, _ = self.start()
        pane.send("C-c")
        text = self.assert_ended_sane(pane, 255)
        self.assertIn("^C", text)

    def test_signals_end_the_run_sanely(self):
        for number, code in ((signal.SIGTERM, 143), (signal.SIGHUP, 129), (signal.SIGINT, 255)):
            with self.subTest(signal=number):
                pane, pid = self.start()
                os.kill(pid, number)
                self.assert_ended_sane(pane, code)
                with open(self.out) as out:
                    self.assertEqual(out.read(), "")

    def test_crash_gives_the_terminal_back(self):
        pane, pid = self.start()
        os.kill(pid, signal.SIGSEGV)
        pane.wait_for(r"STTY-DONE", "the end of the run")
        text = pane.screen()
        # The crash still ends the run as a crash: 139 (128 + SIGSEGV) from
        # the shell, or 1 when a sanitizer's handler takes it over.
        code = int(re.search(r"EXIT=(\d+)", text).group(1))
        self.assertIn(code, (139, 1))
        words = text.split()
        self.assertIn("icanon", words)
        self.assertIn("echo", words)
        self.assertNotIn("READY", text)

    def test_standard_output_on_the_screen(self):
        pane, _ = self.start(redirect=False)
        pane.send("o")
        pane.wait_for(r"#1 KEY=111\b", "the key o")
        # Written at the console window's cursor, after the echoed code.
        pane.wait_for(r"║ 111 +║ *\n *║ OUT +║", "OUT on the screen")
        pane.send("q")
        self.assert_ended_sane(pane, 0)

    def test_idle_waits_end_on_a_key_or_the_clock(self):
        pane, _ = self.start()
        # An hour's idle wait ends when a key comes; the key is still there
        # for the program to read.
        pane.send("w")
        pane.wait_for(r"#1 KEY=119\b", "the key w")
        pane.send("a")
        pane.wait_for(r"WOKE-1", "the end of the wait for a key")
        pane.wait_for(r"#2 KEY=97\b", "the key that ended the wait")
        # A short wait ends by the clock alone.
        pane.send("d")
        pane.wait_for(r"WOKE-2", "the end of the wait for the clock")
        pane.send("q")
        self.assert_ended_sane(pane, 0)

    def test_without_a_terminal(self):
        # A new session has no controlling terminal.
        result = subprocess.run([PROGRAM], stdin=subprocess.DEVNULL, capture_output=True,
                                text=True, start_new_session=True, timeout=WAIT_SECONDS)
        self.assertEqual(result.returncode, 2)
        self.assertEqual(result.stdout, "")
        lines = result.stderr.splitlines()
        self.assertEqual(len(lines), 1, result.stderr)
        self.assertIn("terminal", lines[0])

    def test_text_output_never_needs_the_terminal(self):
        # Without a terminal, and on a terminal that could not show the
        # screen: output alone never opens it.
        result = subprocess.run([PROGRAM, "plain"], stdin=subprocess.DEVNULL, capture_output=True,
                                text=True, start_new_session=True, timeout=WAIT_SECONDS)
        self.assertEqual((result.returncode, result.stdout, result.stderr), (0, "PLAIN\n", ""))
        pane = Pane(shell_line(shlex.quote(PROGRAM) + " plain"), {"TERM": "dumb"})
        self.panes.append(pane)
        pane.wait_for(r"STTY-DONE", "the end of the run")
        text = pane.screen()
        self.assertIn("PLAIN\nEXIT=0", text)
        self.assertNotIn("no terminal", text)

    def test_terminal_that_cannot_show_the_screen(self):
        # A terminal without cursor addressing counts as none: one line on
        # standard error, code 2, and the terminal left as it was.
        pane = Pane(shell_line(shlex.quote(PROGRAM) + " > " + shlex.quote(self.out)),
                    {"TERM": "dumb"})
        self.panes.append(pane)
        pane.wait_for(r"STTY-DONE", "the end of the run")
        text = pane.screen()
        self.assertIn("EXIT=2", text)
        self.assertRegex(text, r"terminal_key_echo: no terminal to show the screen on")
        self.assertIn("icanon", text.split())
        with open(self.out) as out:
            self.assertEqual(out.read(), "")

    def test_plain_terminal_without_unicode(self):
        pane, _ = self.start(env={"LANG": "C", "LC_ALL": "C"})
        text = pane.screen()
        # The frame in the terminal's alternate character set (tmux keeps its
        # letters: l q k corners and line, x sides, m j bottom corners) and
        # the Czech letters without their accents.
        self.assertRegex(text, r"lq{58}k")
        self.assertIn("x  Neni zadny soubor   ", text)
        self.assertRegex(text, r"mq{58}j")
        pane.send("q")
        self.assert_ended_sane(pane, 0)


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
