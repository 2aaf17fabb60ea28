#!/usr/bin/env python3
"""The measurements of long_names_bench.sh (see there), taken as
picker_bench.py takes them, in its panes and with its probes.

Two folders of 20 000 files each (or of each count given): one of long
names with blanks and mixed case ("f00001 - Chapter of My Thesis,
draft.tex"), and one of names with an 8.3 form ("f00001.tex"). The DOS form
sees only the second, and lists the first 1000 it finds; the long-name mode
lists every one of them.
"""
import os
import re
import shlex
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

# The panes run in the folders measured: the binary's path must be absolute.
if len(sys.argv) not in (3, 4) or not os.access(sys.argv[1], os.X_OK):
    sys.exit("usage: long_names_bench.py TAMARLIN_BINARY RUNS [COUNT,...] (no tamarlin binary "
             "at %s)" % (sys.argv[1:2] or ["?"])[0])
COUNTS = [int(c) for c in (sys.argv.pop(3) if len(sys.argv) == 4 else "20000").split(",")]
if not shutil.which("tmux"):
    sys.exit("tmux is needed")
sys.argv[1] = os.path.abspath(sys.argv[1])
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import picker_bench as bench  # noqa: E402  (reads the same two arguments)

COUNT = COUNTS[0]
DIGITS = 5


def use_count(count):
    """Names of the count's digits, the first shown one found by them."""
    global COUNT, DIGITS
    COUNT = count
    DIGITS = max(5, len(str(count)))
    bench.NAME = re.compile(r"f\d{%d}" % DIGITS)


def make_folder(pattern):
    folder = tempfile.mkdtemp(prefix="long_names_bench.")
    for i in range(1, COUNT + 1):
        open(os.path.join(folder, pattern % i), "w").close()
    os.sync()
    return folder


def menu_complete(lines):
    # Frame corner at column 40, row 10; ten rows, the last one filled. (The
    # DOS form's first ten are not f00001 to f00010: it sorts the first 1000
    # names the directory gives.)
    return (len(lines) > 20 and lines[9][39:40] == "┌" and lines[20][39:40] == "└"
            and bench.NAME.search(lines[19]) is not None and lines[19].rstrip().endswith("│"))


def fzf_complete(lines):
    text = "\n".join(lines)
    return "%d/%d" % (COUNT, COUNT) in text and "f%s10" % ("0" * (DIGITS - 2)) in text


def listing_ms(folder):
    """How long `ls -f` (no sort) takes to read the folder: what its names
    cost the kernel before any picker sees them."""
    times = []
    for _ in range(bench.RUNS + 1):
        start = time.monotonic()
        subprocess.run(["ls", "-f", folder], stdout=subprocess.DEVNULL, check=True)
        times.append(time.monotonic() - start)
    return statistics.median(times[1:]) * 1e3


def main():
    config = tempfile.NamedTemporaryFile("w", prefix="long_names_bench.", suffix=".conf",
                                         delete=False)
    config.write(bench.TMUX_CONFIG)
    config.close()
    try:
        for count in COUNTS:
            measure(count, config.name)
    finally:
        os.remove(config.name)


def measure(count, config_path):
    use_count(count)
    long_folder = make_folder("f%%0%dd - Chapter of My Thesis, draft.tex" % DIGITS)
    short_folder = make_folder("f%%0%dd.tex" % DIGITS)
    tamarlin = shlex.quote(bench.TAMARLIN)
    process = os.path.basename(bench.TAMARLIN)[:15]
    runs = [
        ("/m=u, long names", long_folder,
         bench.Program("", "%s '*.tex' /m=u > /dev/null" % tamarlin, menu_complete, process)),
        ("/m=u, 8.3 names", short_folder,
         bench.Program("", "%s '*.tex' /m=u > /dev/null" % tamarlin, menu_complete, process)),
        ("DOS form, 8.3", short_folder,
         bench.Program("", "%s '*.tex' > /dev/null" % tamarlin, menu_complete, process)),
    ]
    fzf = shutil.which("fzf")
    if fzf:
        command = "sh -c %s" % shlex.quote("ls | grep '[.]tex$' | %s --layout=reverse > /dev/null" % fzf)
        runs.append(("fzf, long names", long_folder,
                     bench.Program("", command, fzf_complete, "fzf")))
    try:
        print("tamarlin over %d names in tmux %s, 80x25, TERM=tmux-256color; timings are "
              "medians of %d runs after a warm-up"
              % (COUNT, subprocess.run(["tmux", "-V"], capture_output=True,
                                       text=True).stdout.split()[-1], bench.RUNS))
        print()
        print("%-18s %9s %9s %9s %10s %18s" % ("program", "start ms", "Esc ms", "RSS MB",
                                               "bytes/Down", "(inside / scrolling)"))
        for label, folder, program in runs:
            start = bench.measure_start(program.command, program.complete, folder, config_path)
            esc, rss = bench.measure_exit_and_memory(program.command, program.complete,
                                                     program.process, folder, config_path)
            _, inside, scrolling = bench.measure_bytes(program, folder, config_path)
            per_key = (sum(inside) + sum(scrolling)) / bench.DOWNS

            def average(values):
                return "%.0f" % (sum(values) / len(values)) if values else "-"

            print("%-18s %9.1f %9.1f %9.2f %10.1f %18s" % (
                label, start, esc, rss, per_key,
                "(%s / %s)" % (average(inside), average(scrolling))))
            sys.stdout.flush()
        print()
        print("reading each folder alone (ls -f): long names %.1f ms, 8.3 names %.1f ms"
              % (listing_ms(long_folder), listing_ms(short_folder)))
        print()
    finally:
        shutil.rmtree(long_folder, ignore_errors=True)
        shutil.rmtree(short_folder, ignore_errors=True)


if __name__ == "__main__":
    main()
