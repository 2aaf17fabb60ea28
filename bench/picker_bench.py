#!/usr/bin/env python3
"""The measurements of picker_bench.sh (see there). Both programs run in the
same kind of pane and are driven the same way; fzf lists the same names with
--layout=reverse, so that Down walks down the list as in the menu."""
import os
import shlex
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

TAMARLIN = sys.argv[1]
RUNS = int(sys.argv[2])
FZF = shutil.which("fzf")
QUIET_SECONDS = 0.05   # no new output for this long: the screen is done
KEY_BOUND = 5.0        # generous bound for one key's repaint


class Pane:
    def __init__(self, cwd, command, pipe_to=None):
        self.socket = "pickerbench%d_%d" % (os.getpid(), time.monotonic_ns() % 1000000)
        # The pane waits for a line before starting the program, so that the
        # clock starts after tmux and the shell are up.
        script = "read go; exec %s" % command
        self.tmux("new-session", "-d", "-x", "80", "-y", "25", "-c", cwd,
                  "env LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=screen sh -c %s" % shlex.quote(script))
        if pipe_to:
            self.tmux("pipe-pane", "-o", "-t", "0", "cat >> %s" % pipe_to)

    def tmux(self, *args):
        return subprocess.run(["tmux", "-L", self.socket, "-f", "/dev/null"] + list(args),
                              check=True, capture_output=True, text=True).stdout

    def send(self, *keys):
        self.tmux("send-keys", "-t", "0", *keys)

    def lines(self):
        return self.tmux("capture-pane", "-p", "-t", "0").split("\n")

    def close(self):
        subprocess.run(["tmux", "-L", self.socket, "kill-server"], capture_output=True)


def wait_until(test, bound=30.0):
    deadline = time.monotonic() + bound
    while time.monotonic() < deadline:
        if test():
            return time.monotonic()
        time.sleep(0.002)
    raise SystemExit("timed out waiting for the screen")


def size(path):
    return os.path.getsize(path) if os.path.exists(path) else 0


def wait_quiet(path, before):
    """Waits for output beyond `before` bytes to start and then stop."""
    wait_until(lambda: size(path) > before, KEY_BOUND)
    last, since = size(path), time.monotonic()
    while time.monotonic() - since < QUIET_SECONDS:
        time.sleep(0.005)
        now = size(path)
        if now != last:
            last, since = now, time.monotonic()
    return last


def make_folder(total, matching):
    folder = tempfile.mkdtemp(prefix="picker_bench.")
    for i in range(1, matching + 1):
        open(os.path.join(folder, "f%04d.tex" % i), "w").close()
    for i in range(1, total - matching + 1):
        open(os.path.join(folder, "g%05d.txt" % i), "w").close()
    return folder


# ---- how each program is started and when its screen is complete ----------
def tamarlin_command(mask):
    return "%s %s > /dev/null" % (TAMARLIN, mask)


def tamarlin_menu_complete(lines):
    # Frame corner at column 40, row 10; ten rows; the last one f0010.
    return (len(lines) > 20 and lines[9][39:40] == "┌" and lines[20][39:40] == "└"
            and "f0010" in lines[19])


def tamarlin_on(entry):
    return lambda lines: any(entry in line for line in lines)


def fzf_command(mask):
    return "sh -c %s" % shlex.quote("ls %s | %s --layout=reverse > /dev/null" % (mask, FZF))


def fzf_list_complete(lines):
    return any("1000/1000" in line for line in lines) and any("f0020" in l for l in lines)


def bytes_for_downs(name, command, complete, folder):
    log = os.path.join(folder, "..", os.path.basename(folder) + "." + name + ".out")
    pane = Pane(folder, command, pipe_to=log)
    try:
        pane.send("Enter")  # starts the program
        wait_until(lambda: complete(pane.lines()))
        opening = wait_quiet(log, 0)
        before = opening
        for _ in range(100):
            pane.send("Down")
            before = wait_quiet(log, before)
        downs = before - opening
        pane.send("Escape")
        return opening, downs
    finally:
        pane.close()
        if os.path.exists(log):
            os.remove(log)


def time_to_screen(command, complete, folder):
    times = []
    for _ in range(RUNS):
        pane = Pane(folder, command)
        try:
            time.sleep(0.2)  # tmux and the shell up and waiting
            start = time.monotonic()
            pane.send("Enter")
            end = wait_until(lambda: complete(pane.lines()))
            times.append(end - start)
            pane.send("Escape")
        finally:
            pane.close()
    return statistics.median(times), min(times), max(times)


def main():
    small = make_folder(1000, 1000)
    big = make_folder(20000, 1000)
    try:
        print("Bytes sent to the terminal (80x25, TERM=screen), 1000 names:")
        opening, downs = bytes_for_downs("tamarlin", tamarlin_command("'*.*'"),
                                         tamarlin_menu_complete, small)
        print("  tamarlin: opening %6d bytes, 100 Down keys %6d bytes (%.1f per key)"
              % (opening, downs, downs / 100))
        if FZF:
            opening, downs = bytes_for_downs("fzf", fzf_command(""), fzf_list_complete, small)
            print("  fzf:      opening %6d bytes, 100 Down keys %6d bytes (%.1f per key)"
                  % (opening, downs, downs / 100))
        print("Start to first complete screen, 1000 of 20000 names match, %d runs:" % RUNS)
        med, lo, hi = time_to_screen(tamarlin_command("'*.tex'"), tamarlin_menu_complete, big)
        print("  tamarlin: median %.1f ms (min %.1f, max %.1f)" % (med * 1e3, lo * 1e3, hi * 1e3))
        if FZF:
            med, lo, hi = time_to_screen(fzf_command("*.tex"), fzf_list_complete, big)
            print("  fzf:      median %.1f ms (min %.1f, max %.1f)"
                  % (med * 1e3, lo * 1e3, hi * 1e3))
        else:
            print("  fzf is not installed; no comparison")
    finally:
        shutil.rmtree(small, ignore_errors=True)
        shutil.rmtree(big, ignore_errors=True)


if __name__ == "__main__":
    main()
