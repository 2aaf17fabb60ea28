#!/usr/bin/env python3
"""The README's shell function `pick`, taken from the README itself, run as a
person runs it: sourced by bash with failglob set and by zsh, where an
unquoted argument holding [, * or ? is a file-name pattern that stops the
command when it matches nothing. The function must open the editor on the
chosen file in both.

Usage: tamarlin_readme_test.py PATH_TO_tamarlin PATH_TO_README
"""
import os
import re
import shlex
import shutil
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from tmux_pane import PanesInFolderTest, Pane  # noqa: E402

PROGRAM = None
README = None

SHELLS = [
    ("bash with failglob", "bash --norc --noprofile -O failglob"),
    ("zsh", "zsh -f"),
]


def pick_function():
    """The README's sh block that defines pick(), with tamarlin's full path."""
    with open(README, encoding="utf-8") as f:
        text = f.read()
    (block,) = re.findall(r"```sh\n(pick\(\) \{.*?\n\})\n```", text, re.S)
    return block.replace("tamarlin ", shlex.quote(PROGRAM) + " ", 1)


class ReadmeFunctionInShells(PanesInFolderTest):

    def test_pick_opens_the_chosen_file_in_the_editor(self):
        self.add_files("notes.tex", "other.txt")
        with open(os.path.join(self.folder, "pick.sh"), "w") as f:
            f.write(pick_function() + "\n")
        editor = os.path.join(self.folder, "editor.sh")
        with open(editor, "w") as f:
            f.write('#!/bin/sh\nprintf "%s" "$1" > "$(dirname "$0")/edited"\n')
        os.chmod(editor, 0o755)
        for name, shell in SHELLS:
            if shutil.which(shell.split()[0]) is None:
                self.fail("%s is missing (tools/setup.sh installs it)" % shell.split()[0])
            with self.subTest(shell=name):
                edited = os.path.join(self.folder, "edited")
                if os.path.exists(edited):
                    os.remove(edited)
                script = ". ./pick.sh; EDITOR=%s; pick '*.tex'; echo EXIT=$?; exec sleep 600" % (
                    shlex.quote(editor))
                pane = Pane("exec %s -c %s" % (shell, shlex.quote(script)), self.folder,
                            env={"TERM": "screen"})
                self.panes.append(pane)
                pane.wait_for_text(r"notes\.tex", "the menu")
                pane.send("Enter")
                pane.wait_for_text(r"EXIT=0", "the end of pick")
                with open(edited) as f:
                    self.assertEqual(f.read(), os.path.join(os.path.realpath(self.folder),
                                                            "notes.tex"))


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    README = os.path.abspath(sys.argv.pop(1))
    unittest.main()
