// The whole run on the test machine with the real screens: a real folder,
// parameters and keys in, the command lines and exit code out, and the
// screen as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chosen_name.h"
#include "screens/key_codes.h"
#include "main_sequence.h"
#include "picker_test_support.h"
#include "screen_test_support.h"

namespace {

using pickertest::TempFolder;

// One end-to-end run: the parameters, the keys typed, the exit code, the text written to standard
// output, and ChosenName.Name as screentest::Str shows it. In these cases a name taken from the
// folder shows its base padded to eight cells before the extension ("thesis  .tex"), and a run
// that chooses nothing leaves it empty.
struct RunCase {
  const char* what;
  std::vector<std::string> params;
  std::vector<int> keys;
  int code;
  std::string stdoutText;
  std::string selected;
};

// Each case reruns the whole program from a fresh machine, so no case sees the keys, screen or
// heap of the one before it.
TEST(ChooseName, RunsFromParametersToExitCode) {
  const RunCase cases[] = {
      {"the typical run",
       {"*.tex", "/c=set+MAIN=[]", "/i=beta"},
       {kKeyDown, kKeyEnter},
       0,
       "set MAIN=thesis.tex\r\n",
       "thesis  .tex"},
      {"Enter without a template", {"*.tex"}, {kKeyEnter}, 0, "", "alpha   .tex"},
      {"Esc in the menu", {"*.tex", "/c=set+MAIN=[]"}, {kKeyDown, kKeyEsc}, 1, "", ""},
      {"no matching file, Enter", {"*.zip", "/c=echo+[]"}, {kKeyEnter}, 1, "", ""},
      {"the editor keeps the normalised initial name",
       {"*.tex", "/e=1;5", "/i=Foo.Tex", "/c=echo+[ne]"},
       {kKeyEnter},
       0,
       "echo foo\r\n",
       "foo     "},
      {"an emptied field chooses nothing",
       {"*.tex", "/e=1;5", "/i=abc", "/c=echo+[]"},
       {kKeyEnd, kKeyBackspace, kKeyBackspace, kKeyBackspace, kKeyEnter},
       1,
       "",
       ""},
      {"the menu from the editor",
       {"*.tex", "/e=1;5", "/c=echo+[ne]"},
       {kKeyDown, kKeyDown, kKeyEnter},
       0,
       "echo beta.tex\r\n",
       "beta    .tex"},
      {"typed into the editor",
       {"*.tex", "/e=10;3;20", "/c=echo+[dpne]"},
       {'\\', 't', '\\', 'a', '.', 'b', kKeyEnter},
       0,
       "echo \\t\\a.b\r\n",
       "\\t\\a.b"},
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    // Upper-case files: the cases show them matched by "*.tex" and listed lower-case in name
    // order, so the menu opens on alpha, and Down from /i=beta reaches thesis.
    folder.AddFiles({"THESIS.TEX", "ALPHA.TEX", "BETA.TEX", "README.TXT"});
    testmachine::Reset();
    // A patterned screen and a cursor away from the corner make it visible whether the run puts
    // both back exactly as they were.
    screentest::PatternScreen();
    testmachine::SetCursor(12, 4);
    screentest::ConsoleState before = screentest::ConsoleState::Now();
    testmachine::SetParams(c.params);
    for (int key : c.keys) testmachine::TypeKey(key);
    EXPECT_EQ(RunPicker(), c.code);
    EXPECT_EQ(testmachine::Stdout(), c.stdoutText);
    EXPECT_EQ(screentest::Str(ChosenName.Name), c.selected);
    // Every key must be read, and none beyond them, or the case did not end where its keys say.
    EXPECT_EQ(testmachine::KeysLeft(), 0u);
    EXPECT_FALSE(testmachine::ScriptRanDry());
    // The table's block is held to the end; every window's block is back.
    EXPECT_EQ(testmachine::HeapBlocksOutstanding(), 1u);
    EXPECT_EQ(testmachine::HeapFreeMismatches(), 0u);
    // The screen bytes and the cursor at column 12, row 4 must be what they were before the run.
    EXPECT_TRUE(testmachine::ScreenBytes() == before.screen);
    EXPECT_EQ(testmachine::CursorCol(), 12);
    EXPECT_EQ(testmachine::CursorRow(), 4);
  }
}

// A break after one key ends the run without a command line; the exit code comes through
// testmachine::RunProgram rather than RunPicker.
TEST(ChooseName, CtrlBreakEndsTheRunWith255AndNoOutput) {
  TempFolder folder;
  folder.AddFiles({"A.TEX", "B.TEX"});
  testmachine::Reset();
  testmachine::SetParams({"*.tex", "/c=echo+[]"});
  testmachine::TypeKey(kKeyDown);
  testmachine::TypeBreak();
  EXPECT_EQ(testmachine::RunProgram(), 255);
  EXPECT_EQ(testmachine::Stdout(), "");
}

TEST(ChooseName, NoHeapForTheMenuEndsTheRunWith203) {
  TempFolder folder;
  folder.AddFiles({"A.TEX", "B.TEX"});
  testmachine::Reset();
  testmachine::SetParams({"*.tex", "/c=echo+[]"});
  testmachine::SetHeapLimit(13000);  // the table fits, the menu's window does not
  testmachine::TypeKey(kKeyEnter);
  // With the menu's window refused, the run ends with code 203 and its message on standard error,
  // and no command line is written.
  EXPECT_EQ(RunPicker(), 203);
  EXPECT_EQ(testmachine::Stdout(), "");
  EXPECT_EQ(testmachine::Stderr(), "Runtime error 203\n");
}

}  // namespace
