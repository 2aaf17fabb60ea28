#!/usr/bin/env python3
"""The programs under `ulimit -v` in a folder of 100 000 files.

Each run is `sh -c 'ulimit -v N; exec program ...'` in a session of its own,
so that no terminal can be had: tamarlin and the blanker then end with 2
once they are past their start (tamarlin past its table), the prefixer and
skorvi do their work. Below the limit at which a program starts, a run may
end only cleanly: the heap-overflow error (203 and its one line), or the
dynamic loader's own refusal (127, a code no program of the suite ends
with) where the program never got to run; a signal is a crash. Further
down the kernel cannot even load the program; that is not looked at.

Usage: low_memory_test.py TAMARLIN BLANKER PREFIXER SKORVI
"""
import os
import shlex
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
from tmux_pane import Pane  # noqa: E402

TAMARLIN, BLANKER, PREFIXER, SKORVI = (None,) * 4
COUNT = 100000
STEP_KB = 128
# Below the start the limit goes down in finer steps: the band between the
# loader's refusal and the start is a few hundred KB at most.
FINE_STEP_KB = 8
HEAP_LINE = b"Runtime error 203\n"


def run_limited(limit_kb, argv, cwd):
    result = subprocess.run(["sh", "-c", 'ulimit -v %d; exec "$@"' % limit_kb, "sh"] + argv,
                            cwd=cwd, stdin=subprocess.DEVNULL, capture_output=True,
                            start_new_session=True)
    return result.returncode, result.stderr


def lowest_limit(started, argv, cwd, low=512, high=1 << 20):
    """The lowest limit in STEP_KB steps at which started(code, err) holds:
    a program that starts at some limit starts at every higher one."""
    if not started(*run_limited(high, argv, cwd)):
        raise AssertionError("%s does not start even with %d KB" % (argv, high))
    while high - low > STEP_KB:
        middle = (low + high) // 2 // STEP_KB * STEP_KB
        if middle <= low:
            break
        if started(*run_limited(middle, argv, cwd)):
            high = middle
        else:
            low = middle
    return high


def no_terminal(code, err):
    return code == 2 and b"no terminal" in err


def done(code, err):
    return code == 0 and err == b""


class LowMemory(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        cls.big = tempfile.mkdtemp(prefix="low_memory.")
        for i in range(COUNT):
            open(os.path.join(cls.big, "f%05d.txt" % i), "w").close()
        cls.small = tempfile.mkdtemp(prefix="low_memory.")
        for folder in (cls.big, cls.small):
            for name in ("a.txt", "b.txt"):
                open(os.path.join(folder, name), "w").close()
            with open(os.path.join(folder, "p.txt"), "w") as f:
                f.write("100 %\n")
            os.makedirs(os.path.join(folder, "d1", "s1"))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.big, ignore_errors=True)
        shutil.rmtree(cls.small, ignore_errors=True)

    def test_a_large_folder_needs_no_more_memory_where_only_a_part_is_used(self):
        # The DOS form lists 1000 names, skorvi looks at one entry at a time:
        # 100 000 files in the folder searched cost them nothing more than
        # two files do.
        cases = [
            ("tamarlin, DOS form", [TAMARLIN, "*.txt"], no_terminal),
            ("skorvi", [SKORVI, ".", "*.*", "pic.pk"], done),
        ]
        for what, argv, started in cases:
            with self.subTest(what):
                limit = lowest_limit(started, argv, self.small)
                code, err = run_limited(limit + STEP_KB, argv, self.big)
                self.assertTrue(started(code, err),
                                "at %d KB: exit %d, %r" % (limit + STEP_KB, code, err))

    def test_below_its_start_every_program_ends_cleanly(self):
        cases = [
            ("tamarlin, DOS form", [TAMARLIN, "*.txt"], no_terminal),
            ("tamarlin, long names", [TAMARLIN, "*.txt", "/m=l"], no_terminal),
            ("blanker", [BLANKER], no_terminal),
            ("prefixer", [PREFIXER, "p.txt", "echo"], done),
            ("skorvi", [SKORVI, ".", "d*", "pic.pk"], done),
        ]
        for what, argv, started in cases:
            with self.subTest(what):
                start = lowest_limit(started, argv, self.big)
                # Down from there until the loader refuses to load it: every
                # run in between ran the program, and must end cleanly.
                seen_heap_error = False
                limit = start
                while limit > 0:
                    limit -= FINE_STEP_KB
                    code, err = run_limited(limit, argv, self.big)
                    if code == 127:
                        break
                    if started(code, err):
                        continue
                    self.assertEqual((code, err), (203, HEAP_LINE), "at %d KB" % limit)
                    seen_heap_error = True
                if os.environ.get("LOW_MEMORY_VERBOSE"):
                    print("%s: starts at %d KB, the heap error below: %s, the loader "
                          "refuses at %d KB" % (what, start, seen_heap_error, limit),
                          file=sys.stderr)

    def test_a_terminal_without_memory_is_the_heap_error(self):
        # Where the table is just had, the terminal's own memory is not:
        # curses cannot start, which is the heap error, not "no terminal".
        argv = [TAMARLIN, "*.txt"]
        limit = lowest_limit(no_terminal, argv, self.big)
        status = os.path.join(self.small, "status")
        command = ('(ulimit -v %d; exec %s) 2> %s; echo "EXIT=$?" >> %s; exec sleep 600'
                   % (limit, " ".join(shlex.quote(a) for a in argv), shlex.quote(status),
                      shlex.quote(status)))
        pane = Pane(command, self.big)
        try:
            pane.wait_for(lambda lines: os.path.exists(status)
                          and b"EXIT=" in open(status, "rb").read(), "the end of the run")
        finally:
            pane.close()
        with open(status, "rb") as f:
            self.assertEqual(f.read(), HEAP_LINE + b"EXIT=203\n")


if __name__ == "__main__":
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    TAMARLIN, BLANKER, PREFIXER, SKORVI = (os.path.abspath(p) for p in sys.argv[1:5])
    unittest.main(argv=sys.argv[:1])
