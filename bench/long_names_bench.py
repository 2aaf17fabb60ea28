#!/usr/bin/env python3
"""The measurements of long_names_bench.sh (see there), taken as
picker_bench.py takes them, in its panes and with its probes.

Three folders of 20 000 files each (or of each count given): one of long
names with blanks and mixed case ("f00001 - Chapter of My Thesis,
draft.tex"), one of names in mixed scripts (Latin with accents, Cyrillic,
CJK, emoji: "f00001 Łódź – zápis.tex", "f00002 日本語の資料.tex", 10 to 40
characters before the extension), and one of names with an 8.3 form
("f00001.tex"). The DOS form sees only the last, and lists the first 1000 it
finds; the long-name mode lists every one of them.
"""
import os
import random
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
    return make_named_folder(pattern % i for i in range(1, COUNT + 1))


def make_named_folder(names):
    folder = tempfile.mkdtemp(prefix="long_names_bench.")
    for name in names:
        open(os.path.join(folder, name), "w").close()
    os.sync()
    return folder


# Words of the mixed-script names, each script's names made of its own words
# (a Latin name may take an emoji too). Every word is precomposed (NFC), as
# names typed on today's systems mostly are.
SCRIPTS = [
    ("latin", 40, ["café", "crème", "naïve", "Łódź", "façade", "résumé", "Ångström", "Müller",
                   "señor", "São", "Dvořák", "škola", "zápis", "déjà", "vu", "Straße", "über",
                   "Øresund", "Kraków", "Ærø", "niño", "Québec", "Žižkov", "čtvrť", "–"]),
    ("cyrillic", 25, ["русский", "отчёт", "проект", "документ", "черновик", "глава", "Москва",
                      "письмо", "Київ", "ёлка", "заметки", "итоги", "план"]),
    ("cjk", 25, ["日本語", "ファイル", "資料", "報告書", "中文", "文件", "한국어", "보고서",
                 "の", "会議", "議事録", "写真", "東京", "설명서", "计划"]),
    ("emoji", 10, ["🎉", "📁", "🚀", "😀", "🌍", "party", "trip", "photos", "café", "notes"]),
]


def mixed_names(count):
    """count names "fNNNNN words.tex" of 10 to 40 characters before the
    extension, each in one script; the same names every run."""
    chooser = random.Random(23)
    pool = [(words, weight) for _, weight, words in SCRIPTS]
    names = []
    for i in range(1, count + 1):
        words = chooser.choices([w for w, _ in pool], [n for _, n in pool])[0]
        name = "f%0*d" % (DIGITS, i)
        length = chooser.randint(10, 40)
        while True:
            word = chooser.choice(words)
            if len(name) + 1 + len(word) > length and len(name) > DIGITS + 2:
                break
            name += " " + word
        names.append(name + ".tex")
    return names


def menu_complete(lines):
    """The menu's frame somewhere on the screen (where the longest name puts
    it), at least ten rows (or as many as fit) with the last one filled. (The
    DOS form's first ten are not f00001 to f00010: it sorts the first 1000
    names the directory gives.)"""
    for top, line in enumerate(lines):
        left = line.find("┌")
        if left < 0:
            continue
        for bottom in range(top + 1, len(lines)):
            if lines[bottom][left:left + 1] == "└":
                last = lines[bottom - 1]
                return ((bottom - top > 10 or bottom == len(lines) - 1)
                        and bench.NAME.search(last) is not None
                        and last.rstrip().endswith("│"))
        return False
    return False


def fzf_complete(lines):
    text = "\n".join(lines)
    return "%d/%d" % (COUNT, COUNT) in text and "f%s10" % ("0" * (DIGITS - 2)) in text


def resident_mb_at(size, folder, config_path, program):
    """The program's resident memory with its screen complete in a pane of
    that size (columns, rows): the long-name forms' screen is the
    terminal's, and what holds its cells grows with it. Median of 3 runs."""
    memory = []
    for _ in range(3):
        pane = bench.Pane(folder, program.command, None, config_path)
        try:
            pane.run("resize-window", "-t", "0", "-x", str(size[0]), "-y", str(size[1]))
            pane.lines()
            time.sleep(0.1)  # the shell is up and waiting for its line
            pane.send("Enter")
            pane.wait_for(program.complete)
            time.sleep(0.2)  # the program settles into waiting for a key
            memory.append(bench.resident_kib(pane.program_pid(program.process)))
        finally:
            pane.close()
    return statistics.median(memory) / 1024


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
    mixed_folder = make_named_folder(mixed_names(count))
    short_folder = make_folder("f%%0%dd.tex" % DIGITS)
    tamarlin = shlex.quote(bench.TAMARLIN)
    process = os.path.basename(bench.TAMARLIN)[:15]
    mixed = bench.Program("", "%s '*.tex' /m=u > /dev/null" % tamarlin, menu_complete, process)
    runs = [
        ("/m=u, long names", long_folder,
         bench.Program("", "%s '*.tex' /m=u > /dev/null" % tamarlin, menu_complete, process)),
        ("/m=u, mixed scripts", mixed_folder, mixed),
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
        runs.append(("fzf, mixed scripts", mixed_folder,
                     bench.Program("", command, fzf_complete, "fzf")))
    try:
        print("tamarlin over %d names in tmux %s, 80x25, TERM=tmux-256color; timings are "
              "medians of %d runs after a warm-up"
              % (COUNT, subprocess.run(["tmux", "-V"], capture_output=True,
                                       text=True).stdout.split()[-1], bench.RUNS))
        print()
        print("%-20s %9s %9s %9s %10s %18s" % ("program", "start ms", "Esc ms", "RSS MB",
                                               "bytes/Down", "(inside / scrolling)"))
        for label, folder, program in runs:
            start = bench.measure_start(program.command, program.complete, folder, config_path)
            esc, rss = bench.measure_exit_and_memory(program.command, program.complete,
                                                     program.process, folder, config_path)
            _, inside, scrolling = bench.measure_bytes(program, folder, config_path)
            per_key = (sum(inside) + sum(scrolling)) / bench.DOWNS

            def average(values):
                return "%.0f" % (sum(values) / len(values)) if values else "-"

            print("%-20s %9.1f %9.1f %9.2f %10.1f %18s" % (
                label, start, esc, rss, per_key,
                "(%s / %s)" % (average(inside), average(scrolling))))
            sys.stdout.flush()
        print()
        print("resident memory of /m=u over mixed scripts by terminal size: %s" % ", ".join(
            "%dx%d %.2f MB" % (size + (resident_mb_at(size, mixed_folder, config_path, mixed),))
            for size in ((80, 25), (120, 40), (200, 60))))
        print("reading each folder alone (ls -f): long names %.1f ms, mixed scripts %.1f ms, "
              "8.3 names %.1f ms" % (listing_ms(long_folder), listing_ms(mixed_folder),
                                     listing_ms(short_folder)))
        print()
    finally:
        shutil.rmtree(long_folder, ignore_errors=True)
        shutil.rmtree(mixed_folder, ignore_errors=True)
        shutil.rmtree(short_folder, ignore_errors=True)


if __name__ == "__main__":
    main()
