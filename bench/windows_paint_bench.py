#!/usr/bin/env python3
"""tamarlin.exe under wine: the time from the command typed into a shell in
an 80x25 tmux pane to the complete menu on the screen, with the build
folder's wine prefix and a persistent wineserver (warm starts, as in a
command prompt that has run a program before). The folder holds `total`
files, `matching` of them .tex. Prints the median of `runs` runs after a
warm-up run, and the probe's own delay (how long the pane takes to show a
shell's echo the same way).

  bench/windows_paint_bench.py [build/windows] [runs] [total] [matching]
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build/windows"))
RUNS = int(sys.argv[2]) if len(sys.argv) > 2 else 11
TOTAL = int(sys.argv[3]) if len(sys.argv) > 3 else 2000
MATCHING = int(sys.argv[4]) if len(sys.argv) > 4 else 100
TAMARLIN = os.path.join(BUILD, "picker", "tamarlin.exe")
PREFIX = os.path.join(BUILD, "wineprefix")
ENV = dict(os.environ, WINEPREFIX=PREFIX, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
SOCKET = "winpaint%d" % os.getpid()


def tmux(*args):
    return subprocess.run(["tmux", "-L", SOCKET, "-f", "/dev/null"] + list(args), env=ENV,
                          check=True, capture_output=True, text=True).stdout


def screen():
    return tmux("capture-pane", "-p", "-t", "0")


def wait_for(test, bound=60):
    deadline = time.monotonic() + bound
    while time.monotonic() < deadline:
        text = screen()
        if test(text):
            return time.monotonic()
        time.sleep(0.002)
    raise SystemExit("the screen did not come:\n" + screen())


def menu_complete(text):
    lines = text.split("\n")
    return len(lines) > 21 and lines[20][39:40] == "└"  # 10 rows: frame ends on row 21


def timed(command, complete):
    tmux("send-keys", "-t", "0", "clear", "Enter")
    wait_for(lambda text: text.strip() == "$")
    start = time.monotonic()
    tmux("send-keys", "-t", "0", command, "Enter")
    return wait_for(complete) - start


def main():
    if not os.path.exists(TAMARLIN):
        raise SystemExit("no %s (cmake --preset windows && cmake --build --preset windows)" % TAMARLIN)
    folder = tempfile.mkdtemp()
    try:
        for i in range(TOTAL):
            name = "f%05d.%s" % (i, "tex" if i < MATCHING else "dat")
            open(os.path.join(folder, name), "w").close()
        subprocess.run(["sh", os.path.join(ROOT, "tests/windows/wine_prefix.sh"), "start", PREFIX],
                       check=True)
        tmux("new-session", "-d", "-x", "80", "-y", "25", "-c", folder, "env PS1='$ ' sh")
        probe = statistics.median(
            # The typed line shows MAR''KER; only the output shows MARKER.
            timed("echo MAR''KER", lambda text: "MARKER" in text)
            for _ in range(RUNS))
        command = "wine %s '*.tex' > /dev/null; echo END''ED" % TAMARLIN
        times = []
        for run in range(RUNS + 1):
            took = timed(command, menu_complete)
            tmux("send-keys", "-t", "0", "Escape")
            wait_for(lambda text: "ENDED" in text)
            if run > 0:
                times.append(took)
        print("tamarlin.exe under wine, %d files, %d matching, median of %d runs:" %
              (TOTAL, MATCHING, RUNS))
        print("  start to complete menu  %6.1f ms" % (statistics.median(times) * 1000))
        print("  probe (shell echo)      %6.1f ms" % (probe * 1000))
    finally:
        subprocess.run(["tmux", "-L", SOCKET, "kill-server"], capture_output=True)
        subprocess.run(["sh", os.path.join(ROOT, "tests/windows/wine_prefix.sh"), "stop", PREFIX])
        shutil.rmtree(folder)


if __name__ == "__main__":
    main()
