"""Running the Windows programs under wine: the build folder's own wine
prefix (made once by wine_prefix.sh, kept warm by a persistent wineserver),
cmd.exe batch files in a private 80x25 tmux pane, and plain runs with pipes.

The environment comes from ctest: WINDOWS_BUILD_DIR and WINEPREFIX."""
import os
import random
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from tmux_pane import Pane, PanesInFolderTest, cell, text_at  # noqa: E402,F401 (cell and text_at for the tests)

WINE_SETTINGS = {"WINEDEBUG": "-all", "WINEDLLOVERRIDES": "mscoree,mshtml="}
FOLDERS = {"tamarlin": "picker", "blanker": "blanker", "prefixer": "prefixer", "skorvi": "remover"}
RUN_SECONDS = 60  # generous bound for one program's run under wine


def build_dir():
    value = os.environ.get("WINDOWS_BUILD_DIR")
    if not value or not os.environ.get("WINEPREFIX"):
        raise unittest.SkipTest("run through ctest --preset windows")
    return value


def program(name):
    """The Unix path of a program's .exe."""
    path = os.path.join(build_dir(), FOLDERS[name], name + ".exe")
    if not os.path.exists(path):
        raise unittest.SkipTest(name + ".exe is not built")
    return path


def windows_path(unix_path):
    """The same file as wine's Z: drive names it."""
    return "Z:" + os.path.abspath(unix_path).replace("/", "\\")


def wine_env():
    env = dict(os.environ)
    env.update(WINE_SETTINGS)
    return env


def short_folder():
    """A fresh folder whose name is its own 8.3 form, so that the paths the
    programs write can be told in advance."""
    for _ in range(100):
        path = os.path.join(tempfile.gettempdir(), "w%07d" % random.randrange(10000000))
        try:
            os.mkdir(path)
            return path
        except FileExistsError:
            continue
    raise RuntimeError("no free folder name")


def write_batch(folder, name, lines):
    """A batch file as cmd.exe expects it: CR LF line ends.

    Under wine, cmd.exe now and then fails to find a program while other wine
    processes start (rarely, about once in some hundred starts, and only
    alongside other tests): it answers "Can't recognize ..." with errorlevel
    9009, and the program never runs. Each line that starts a program (.exe)
    is therefore followed by the same line for that case alone; the programs
    themselves never end with 9009."""
    body = []
    for line in lines:
        body.append(line)
        if ".exe" in line:
            quiet = "@" if line.startswith("@") else ""
            body.append("%sif errorlevel 9009 %s" % (quiet, line.lstrip("@")))
    with open(os.path.join(folder, name), "wb") as f:
        f.write("".join(line + "\r\n" for line in body).encode("ascii"))


def run(name, args, cwd):
    """The program run directly with pipes: (exit code, stdout, stderr)."""
    done = subprocess.run(["wine", program(name)] + list(args), cwd=cwd, env=wine_env(),
                          stdin=subprocess.DEVNULL, capture_output=True, timeout=RUN_SECONDS)
    return done.returncode, done.stdout, done.stderr


def run_batch(folder, name):
    """A batch file run by cmd.exe with pipes; its exit code."""
    return subprocess.run(["wine", "cmd", "/c", name], cwd=folder, env=wine_env(),
                          stdin=subprocess.DEVNULL, capture_output=True,
                          timeout=RUN_SECONDS).returncode


class WinePaneTest(PanesInFolderTest):
    """Each test gets a folder of its own and may run batch files in panes;
    a pane shows wine's console, which starts empty, so the console's rows
    are the pane's."""

    def start_batch(self, lines, name="RUN.BAT", rows=25, columns=80, shell_first=""):
        """Runs the batch file in cmd.exe in a pane, after the shell command
        shell_first; "WINE-EXIT=n" follows on the pane once cmd.exe has
        ended."""
        write_batch(self.folder, name, lines)
        return self.start_wine("cmd /c " + name, shell_first=shell_first, rows=rows,
                               columns=columns)

    def start_wine(self, arguments, shell_first="", rows=25, columns=80):
        """Runs wine with the arguments (a shell command line's words) in a
        pane of that size, after the shell command shell_first."""
        exports = " ".join("%s=%s" % item for item in sorted(WINE_SETTINGS.items()))
        # Wine reads the pane's size when it starts: it waits for the go.
        command = ("while [ ! -f pane.go ]; do sleep 0.05; done; %s export WINEPREFIX=%s %s; "
                   "wine %s; echo WINE-EXIT=$?; exec sleep 600"
                   % (shell_first, os.environ["WINEPREFIX"], exports, arguments))
        pane = Pane(command, self.folder)
        self.panes.append(pane)
        if (rows, columns) != (25, 80):
            pane.tmux("resize-window", "-t", "0", "-x", str(columns), "-y", str(rows))
        open(os.path.join(self.folder, "pane.go"), "w").close()
        return pane

    def wait_for_end(self, pane):
        return pane.wait_for_text(r"WINE-EXIT=\d+", "the end of cmd.exe")

    def read(self, name):
        with open(os.path.join(self.folder, name), "rb") as f:
            return f.read()
