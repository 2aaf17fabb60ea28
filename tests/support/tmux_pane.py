"""A private tmux server with one 80x25 pane running a shell command, for
end-to-end tests of the programs in a real terminal."""
import os
import re
import shlex
import subprocess
import tempfile
import time
import unittest

WAIT_SECONDS = 20  # generous bound for anything to show up on the screen


def children(pid):
    found = []
    for task in os.listdir("/proc/%d/task" % pid):
        with open("/proc/%d/task/%s/children" % (pid, task)) as f:
            found.extend(int(c) for c in f.read().split())
    return found


class Pane:
    def __init__(self, command, cwd, env=None, size=(80, 25)):
        """env: variables set for the command (TERM among them); size: the
        pane's columns and rows."""
        self.socket = "suitetest%d_%d" % (os.getpid(), time.monotonic_ns() % 1000000)
        environment = {"LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"}
        environment.update(env or {})
        exports = " ".join("%s=%s" % (k, shlex.quote(v)) for k, v in environment.items())
        self.tmux("new-session", "-d", "-x", str(size[0]), "-y", str(size[1]), "-c", cwd,
                  "env %s sh -c %s" % (exports, shlex.quote(command)))

    def tmux(self, *args):
        return subprocess.run(["tmux", "-L", self.socket, "-f", "/dev/null"] + list(args),
                              check=True, capture_output=True, text=True).stdout

    def send(self, *keys):
        self.tmux("send-keys", "-t", "0", *keys)

    def type(self, text):
        self.tmux("send-keys", "-t", "0", "-l", text)

    def lines(self):
        return self.tmux("capture-pane", "-p", "-t", "0").split("\n")

    def resize(self, columns, rows):
        """The pane's new size, as a person dragging the terminal's corner."""
        self.tmux("resize-window", "-t", "0", "-x", str(columns), "-y", str(rows))

    def log_output(self, path):
        """Everything the program sends from now on, byte for byte, into path."""
        self.tmux("pipe-pane", "-t", "0", "-o", "cat > %s" % shlex.quote(path))

    def cursor(self):
        """0-based column and row of the pane's cursor."""
        x, y = self.tmux("display-message", "-p", "-t", "0", "#{cursor_x} #{cursor_y}").split()
        return int(x), int(y)

    def wait_for(self, test, what):
        deadline = time.monotonic() + WAIT_SECONDS
        lines = []
        while time.monotonic() < deadline:
            lines = self.lines()
            if test(lines):
                return lines
            time.sleep(0.05)
        raise AssertionError("%s did not show up; the screen was:\n%s" % (what, "\n".join(lines)))

    def wait_for_text(self, pattern, what=None):
        return self.wait_for(lambda lines: re.search(pattern, "\n".join(lines)), what or pattern)

    def program_pid(self):
        """The process the pane's shell is running (its only child)."""
        shell = int(self.tmux("list-panes", "-F", "#{pane_pid}").split()[0])
        (program,) = children(shell)
        return program

    def close(self):
        subprocess.run(["tmux", "-L", self.socket, "kill-server"], capture_output=True)


class PanesInFolderTest(unittest.TestCase):
    """Each test gets a folder of its own (self.folder) and closes the panes
    it opened (self.panes), even when it fails."""

    def setUp(self):
        self.workdir = tempfile.TemporaryDirectory()
        self.folder = self.workdir.name
        self.panes = []

    def tearDown(self):
        for pane in self.panes:
            pane.close()
        self.workdir.cleanup()

    def add_files(self, *names):
        for name in names:
            with open(os.path.join(self.folder, name), "w") as f:
                f.write("x")


def assert_terminal_sane(test, text):
    """`stty -a` output in text shows a cooked terminal: canonical input and
    echo on."""
    words = text.split()
    for mode in ("icanon", "echo"):
        test.assertIn(mode, words)
        test.assertNotIn("-" + mode, words)


def cell(lines, column, row):
    """The character at 1-based screen column and row of captured lines."""
    line = lines[row - 1] if row - 1 < len(lines) else ""
    return line[column - 1] if column - 1 < len(line) else " "


def text_at(lines, column, row, count):
    """count characters from 1-based column and row, blank-padded."""
    line = lines[row - 1] if row - 1 < len(lines) else ""
    return line[column - 1:column - 1 + count].ljust(count)
