#!/usr/bin/env python3
"""tamarlin's screen as the terminal shows it after many small updates is the
screen a whole repaint gives: the characters and their colours cell for
cell. The terminal is sent only what changes (single cells, relative cursor
steps), so a wrong step or a stale colour would show here.

The whole repaint comes from resizing the pane and back, after which the
terminal is drawn afresh from the PC's screen.

Usage: tamarlin_repaint_test.py PATH_TO_tamarlin
"""
import os
import shlex
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from tmux_pane import Pane  # noqa: E402

PROGRAM = None


class RepaintMatchesUpdates(unittest.TestCase):

    def setUp(self):
        self.workdir = tempfile.TemporaryDirectory()
        folder = self.workdir.name
        # Names that share long prefixes (few cells change between rows) and
        # names that share none, with the menu's colours and a custom frame.
        names = ["chap%02d.tex" % i for i in range(1, 26)]
        names += ["%s.tex" % w for w in ("alpha", "zulu", "kilo", "x", "mmmmmmmm", "b1")]
        for name in names:
            with open(os.path.join(folder, name), "w") as f:
                f.write("x")
        self.panes = []

    def tearDown(self):
        for pane in self.panes:
            pane.close()
        self.workdir.cleanup()

    def start(self, term, *args):
        command = " ".join([shlex.quote(PROGRAM), "'*.tex'"] + [shlex.quote(a) for a in args])
        pane = Pane("TERM=%s %s > /dev/null; exec sleep 600" % (term, command),
                    self.workdir.name)
        self.panes.append(pane)
        pane.wait_for(lambda lines: len(lines) > 12 and "chap01" in "\n".join(lines),
                      "the menu")
        return pane

    def screen(self, pane):
        return pane.tmux("capture-pane", "-p", "-e", "-t", "0")

    def settled(self, pane):
        """The screen once two looks in a row agree."""
        last = None
        while True:
            now = self.screen(pane)
            if now == last:
                return now
            last = now
            pane.tmux("run-shell", "sleep 0.2")

    def test_moves_leave_the_screen_a_repaint_gives(self):
        keys = ["Down"] * 14 + ["Up"] * 12 + ["NPage", "NPage", "Down", "End", "Up", "Up"]
        keys += ["Home", "Down", "Down", "Down"]
        for term in ("tmux-256color", "xterm", "vt220"):
            with self.subTest(term=term):
                pane = self.start(term, "/p=5;3;12;2;$1F;$70;$4E")
                for key in keys:
                    pane.send(key)
                pane.type("k")
                pane.send("Up")
                updated = self.settled(pane)
                self.assertIn("kilo", updated)
                pane.tmux("resize-window", "-t", "0", "-x", "70", "-y", "20")
                pane.tmux("run-shell", "sleep 0.3")
                pane.tmux("resize-window", "-t", "0", "-x", "80", "-y", "25")
                pane.tmux("run-shell", "sleep 0.3")
                repainted = self.settled(pane)
                self.assertEqual(updated, repainted)

    def test_a_view_shrunk_below_the_menu_and_back_is_drawn_afresh(self):
        # In a view too small for the menu the view moves, so every row the
        # terminal holds afterwards is wrong until redrawn; screen has no
        # back-colour erase, so its clear writes blanks from the cursor.
        for term in ("screen", "xterm-256color", "tmux-256color"):
            with self.subTest(term=term):
                pane = self.start(term)
                pane.send("Down")
                before = self.settled(pane)
                pane.tmux("resize-window", "-t", "0", "-x", "30", "-y", "5")
                pane.tmux("run-shell", "sleep 0.3")
                pane.tmux("resize-window", "-t", "0", "-x", "80", "-y", "25")
                pane.tmux("run-shell", "sleep 0.3")
                self.assertEqual(before, self.settled(pane))


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main()
