"""blanker.exe under wine in a tmux pane: the screen goes dark with "ZOV" on
it, a key ends it, and what an earlier command wrote in the same console is
back, with the cursor where it was."""
import os
import unittest

from wine_run import WinePaneTest, program, windows_path


class BlankerInCmd(WinePaneTest):

    def test_blanks_the_console_and_gives_the_screen_back(self):
        pane = self.start_batch([
            "@echo off",
            "echo EARLIER-TEXT",
            windows_path(program("blanker")),
            "echo CODE=%errorlevel%",
        ])
        pane.wait_for(lambda lines: "ZOV" in "\n".join(lines)
                      and "EARLIER-TEXT" not in "\n".join(lines), "the blanked screen")
        pane.type("x")
        lines = self.wait_for_end(pane)
        self.assertEqual(lines[0:2], ["EARLIER-TEXT", "CODE=0"])
        self.assertNotIn("ZOV", "\n".join(lines))

    def test_redirected_text_goes_to_the_file(self):
        pane = self.start_batch([
            "@echo off",
            "echo EARLIER-TEXT",
            windows_path(program("blanker")) + " > zov.txt",
            "echo CODE=%errorlevel%",
        ])
        # cmd.exe makes the file before it starts the blanker, after the echo.
        zov = os.path.join(self.folder, "zov.txt")
        pane.wait_for(lambda lines: os.path.exists(zov) and "EARLIER-TEXT" not in "\n".join(lines),
                      "the blanked screen")
        # The screen stays dark: the text goes to the file instead.
        self.assertNotIn("ZOV", "\n".join(pane.lines()))
        pane.wait_for(lambda lines: self.read("zov.txt").startswith(b"ZOV"), "text in the file")
        pane.type("x")
        lines = self.wait_for_end(pane)
        self.assertEqual(lines[0:2], ["EARLIER-TEXT", "CODE=0"])
        self.assertTrue(self.read("zov.txt").startswith(b"ZOV"))


if __name__ == "__main__":
    unittest.main()
