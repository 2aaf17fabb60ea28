#!/usr/bin/env python3
"""The measurements of picker_bench.sh (see there).

Every program runs in the same kind of pane (a private tmux server, 80x25,
status line off, TERM=tmux-256color, UTF-8) and is driven the same way
through one tmux control-mode client, so that sending a key or looking at
the screen costs no new tmux process. The names are 1000 `.tex` files among
20 000 in one folder; each program gets them from the shell's glob (or `ls`
for fzf), so the glob is part of its start.

  bytes      what the program writes to the terminal (tmux pipe-pane) for
             100 Down keys sent one at a time, each key's output allowed to
             finish; split into moves inside the window and moves that
             scroll (the first visible name changed).
  start      from the key that starts the program to the first complete
             screen, median of several runs after a warm-up run. The screen
             is captured again each time the pane has new output (tmux tells
             its control client), not in a busy loop: on a machine with two
             cores a loop of captures takes a core from the program measured.
  esc        from sending Esc with the screen complete to the end of the
             program's process.
  memory     resident set (VmRSS) of the program's process with its screen
             complete.

The probe's own overhead is measured the same way on trivial commands: an
`echo` for start, and `dd` reading one raw byte for esc.
"""
import os
import queue
import re
import shlex
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

TAMARLIN = sys.argv[1]
RUNS = int(sys.argv[2])
QUIET_SECONDS = 0.05  # no new output for this long: the screen is done
BOUND = 10.0          # generous bound for anything to happen
DOWNS = 100
NAME = re.compile(r"f\d{4}")

TMUX_CONFIG = """\
set -g status off
set -g default-size 80x25
set -g default-terminal tmux-256color
set -wg remain-on-exit on
"""


class ScreenTimeout(Exception):
    pass


class Pane:
    """A private tmux server with one pane running `sh -c 'read go; exec
    COMMAND'`, and a control-mode client attached to it. The pane's process
    is the program itself once the start key (Enter) has been sent."""

    def __init__(self, folder, command, pipe_to=None, config=None):
        self.socket = "pickerbench%d_%d" % (os.getpid(), time.monotonic_ns() % 1000000)
        self.config = config
        script = "read go; exec %s" % command
        env = "env LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=tmux-256color"
        self.run("new-session", "-d", "-x", "80", "-y", "25", "-c", folder,
                 "%s sh -c %s" % (env, shlex.quote(script)))
        self.run("set", "-wg", "window-size", "manual")
        self.pid = int(self.run("list-panes", "-F", "#{pane_pid}").split()[0])
        if pipe_to:
            self.run("pipe-pane", "-o", "-t", "0", "cat >> %s" % shlex.quote(pipe_to))
        self.client = subprocess.Popen(
            ["tmux", "-L", self.socket, "-f", config, "-C", "attach"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, bufsize=0)
        self.replies = queue.Queue()
        self.output = threading.Event()
        threading.Thread(target=self._read_replies, daemon=True).start()
        self.marks = 0

    def run(self, *args):
        return subprocess.run(["tmux", "-L", self.socket, "-f", self.config] + list(args),
                              check=True, capture_output=True, text=True).stdout

    def _read_replies(self):
        # Keeps reading everything (the client is told all the pane's
        # output), handing on only the replies to our commands.
        block = None
        for raw in self.client.stdout:
            line = raw.decode("utf-8", "replace").rstrip("\n")
            if line.startswith("%begin"):
                block = []
            elif line.startswith("%end") or line.startswith("%error"):
                if block is not None:
                    self.replies.put(block)
                block = None
            elif block is not None:
                block.append(line)
            elif line.startswith("%output"):
                self.output.set()
        self.replies.put(None)

    def post(self, text):
        try:
            self.client.stdin.write((text + "\n").encode())
        except BrokenPipeError:
            pass

    def command(self, text):
        # A mark of our own follows each command, so that its reply is told
        # from any other block (such as the one for attaching): it is the
        # block just before the mark's.
        self.marks += 1
        mark = "pickerbench-mark-%d" % self.marks
        self.post(text)
        self.post("display-message -p %s" % mark)
        reply = []
        while True:
            block = self.replies.get(timeout=BOUND)
            if block is None:
                raise RuntimeError("tmux went away")
            if block == [mark]:
                return reply
            reply = block

    def send(self, key):
        self.command("send-keys -t 0 %s" % key)

    def lines(self):
        return self.command("capture-pane -p -t 0")

    def wait_for(self, test):
        # The screen is looked at again only when the pane has had new
        # output, so that looking does not load the machine being measured.
        deadline = time.monotonic() + BOUND
        while time.monotonic() < deadline:
            self.output.clear()
            if test(self.lines()):
                return time.monotonic()
            self.output.wait(max(0.0, deadline - time.monotonic()))
        raise ScreenTimeout("timed out waiting for the screen:\n" + "\n".join(self.lines()))

    def program_pid(self, name):
        """The pane's process or its descendant called name."""
        todo = [self.pid]
        while todo:
            pid = todo.pop()
            if comm(pid) == name:
                return pid
            todo.extend(children(pid))
        return self.pid

    def close(self):
        try:
            self.client.stdin.close()
        except OSError:
            pass
        subprocess.run(["tmux", "-L", self.socket, "kill-server"], capture_output=True)
        self.client.wait()
        socket = os.path.join(os.environ.get("TMUX_TMPDIR", "/tmp"), "tmux-%d" % os.getuid(),
                              self.socket)
        if os.path.exists(socket):
            os.remove(socket)


def comm(pid):
    try:
        with open("/proc/%d/comm" % pid) as f:
            return f.read().strip()
    except OSError:
        return None


def children(pid):
    found = []
    try:
        for task in os.listdir("/proc/%d/task" % pid):
            with open("/proc/%d/task/%s/children" % (pid, task)) as f:
                found.extend(int(c) for c in f.read().split())
    except OSError:
        pass
    return found


def alive(pid):
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


def resident_kib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def size(path):
    return os.path.getsize(path) if os.path.exists(path) else 0


def wait_quiet(path, before):
    """Waits for output beyond `before` bytes to start and then stop."""
    deadline = time.monotonic() + BOUND
    while size(path) <= before:
        if time.monotonic() > deadline:
            raise SystemExit("no output from a key")
        time.sleep(0.001)
    last, since = size(path), time.monotonic()
    while time.monotonic() - since < QUIET_SECONDS:
        time.sleep(0.002)
        now = size(path)
        if now != last:
            last, since = now, time.monotonic()
    return last


def first_name(lines):
    for line in lines:
        m = NAME.search(line)
        if m:
            return m.group(0)
    return None


# ---- the programs: how each is started and when its screen is complete ----
class Program:
    def __init__(self, label, command, complete, process):
        self.label, self.command, self.complete, self.process = label, command, complete, process


def tamarlin_complete(lines):
    # Frame corner at column 40, row 10; ten rows; the last one f0010.
    return (len(lines) > 20 and lines[9][39:40] == "┌" and lines[20][39:40] == "└"
            and "f0010" in lines[19])


def dialog_complete(lines):
    text = "\n".join(lines)
    return "f0010" in text and "Cancel" in text


def fzf_complete(lines):
    text = "\n".join(lines)
    return "1000/1000" in text and "f0010" in text


def programs():
    found = [Program("tamarlin", "%s '*.tex' > /dev/null" % shlex.quote(TAMARLIN),
                     tamarlin_complete, os.path.basename(TAMARLIN)[:15])]
    dialog = shutil.which("dialog")
    if dialog:
        # The choice goes to fd 3, as tamarlin's goes to a file.
        found.append(Program("dialog --menu",
                             "%s --output-fd 3 --no-items --menu Files 17 30 10 *.tex "
                             "3> /dev/null" % dialog, dialog_complete, "dialog"))
    fzf = shutil.which("fzf")
    if fzf:
        for label, extra in (("fzf", ""), ("fzf --height 12", " --height 12")):
            found.append(Program(label, "sh -c %s" % shlex.quote(
                "ls *.tex | %s --layout=reverse%s > /dev/null" % (fzf, extra)),
                fzf_complete, "fzf"))
    return found


# ---- the measurements -------------------------------------------------------
def make_folder(total, matching):
    folder = tempfile.mkdtemp(prefix="picker_bench.")
    for i in range(1, matching + 1):
        open(os.path.join(folder, "f%04d.tex" % i), "w").close()
    for i in range(1, total - matching + 1):
        open(os.path.join(folder, "g%05d.txt" % i), "w").close()
    # The new files are written out now rather than by the kernel's
    # writeback in the middle of the timings.
    os.sync()
    return folder


def started(folder, config, command, complete, pipe_to=None):
    """The pane with the program's screen complete, and the time that took.
    A run whose screen never came (tmux on a busy machine has lost the
    start key now and then) is run again."""
    for attempt in range(3):
        try:
            return start_once(folder, config, command, complete, pipe_to)
        except ScreenTimeout:
            if attempt == 2:
                raise
            if pipe_to and os.path.exists(pipe_to):
                os.remove(pipe_to)


def start_once(folder, config, command, complete, pipe_to):
    pane = Pane(folder, command, pipe_to, config)
    pane.lines()
    time.sleep(0.1)  # the shell is up and waiting for its line
    try:
        start = time.monotonic()
        pane.send("Enter")
        end = pane.wait_for(complete)
    except BaseException:
        pane.close()
        raise
    return pane, end - start


def measure_bytes(program, folder, config):
    log = folder + ".pipe"
    pane, _ = started(folder, config, program.command, program.complete, log)
    try:
        opening = wait_quiet(log, 0)
        before = opening
        inside, scrolling = [], []
        top = first_name(pane.lines())
        for _ in range(DOWNS):
            pane.send("Down")
            after = wait_quiet(log, before)
            now_top = first_name(pane.lines())
            (inside if now_top == top else scrolling).append(after - before)
            top, before = now_top, after
        return opening, inside, scrolling
    finally:
        pane.close()
        if os.path.exists(log):
            os.remove(log)


def measure_start(command, complete, folder, config):
    times = []
    for run in range(RUNS + 1):
        pane, took = started(folder, config, command, complete)
        pane.close()
        if run > 0:  # the first run warms the caches
            times.append(took)
    return statistics.median(times) * 1e3


def measure_exit_and_memory(command, complete, process, folder, config):
    times, memory = [], []
    for run in range(RUNS + 1):
        pane, _ = started(folder, config, command, complete)
        try:
            time.sleep(0.2)  # the program settles into waiting for a key
            memory.append(resident_kib(pane.program_pid(process)))
            pid = pane.pid
            start = time.monotonic()
            pane.post("send-keys -t 0 Escape")
            deadline = start + BOUND
            while alive(pid) and time.monotonic() < deadline:
                pass
            end = time.monotonic()
            if run > 0:
                times.append(end - start)
        finally:
            pane.close()
    return statistics.median(times) * 1e3, statistics.median(memory) / 1024


def echo_probe(lines):
    return any("probe-ready" in line for line in lines)


def main():
    config = tempfile.NamedTemporaryFile("w", prefix="picker_bench.", suffix=".conf",
                                         delete=False)
    config.write(TMUX_CONFIG)
    config.close()
    folder = make_folder(20000, 1000)
    try:
        print("tamarlin and its peers in tmux %s, 80x25, TERM=tmux-256color; 1000 .tex among "
              "20000 files; timings are medians of %d runs after a warm-up"
              % (subprocess.run(["tmux", "-V"], capture_output=True, text=True).stdout.split()[-1],
                 RUNS))
        start_probe = measure_start("echo probe-ready", echo_probe, folder, config.name)
        exit_probe, _ = measure_exit_and_memory(
            "sh -c 'stty raw -echo; echo probe-ready; exec dd bs=1 count=1 of=/dev/null "
            "status=none'", echo_probe, "dd", folder, config.name)
        print("probe overhead: an echo shows after %.1f ms; a process reading one byte ends "
              "%.1f ms after the key" % (start_probe, exit_probe))
        print()
        print("%-16s %9s %18s %9s %9s %9s" % ("program", "bytes/Down", "(inside / scrolling)",
                                              "start ms", "Esc ms", "RSS MB"))
        for program in programs():
            opening, inside, scrolling = measure_bytes(program, folder, config.name)
            per_key = (sum(inside) + sum(scrolling)) / DOWNS

            def average(values):
                return "%.0f" % (sum(values) / len(values)) if values else "-"

            start = measure_start(program.command, program.complete, folder, config.name)
            esc, rss = measure_exit_and_memory(program.command, program.complete,
                                               program.process, folder, config.name)
            print("%-16s %9.1f %18s %9.1f %9.1f %9.2f" % (
                program.label, per_key, "(%s / %s)" % (average(inside), average(scrolling)),
                start, esc, rss))
            sys.stdout.flush()
        print()
        print("bytes/Down: average of %d Down keys from the first name; RSS: VmRSS with the "
              "screen complete" % DOWNS)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
        os.remove(config.name)


if __name__ == "__main__":
    main()
