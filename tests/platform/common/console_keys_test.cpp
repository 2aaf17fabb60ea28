// Key input: character codes, extended keys, Ctrl-Break and the run's end.
#include <string>

#include "console_fixture.h"
#include "platform/process.h"

namespace {

using Keys = ConsoleTest;

// An extended key comes out as two bytes, 0 and then its scan code: Up (-72) gives 0, 72, and
// Del's word 0x5300 has a low byte of 0, so it gives 0, 0x53 = 83. Enter's word 0x1C0D gives its
// low byte 13. Ctrl-C's word 0x2E03 gives 3 and leaves RunEndCode at 0.
TEST_F(Keys, ReadKeyByteGivesCharactersAndExtendedKeysAsZeroThenScanCode) {
  testmachine::TypeText("a");
  testmachine::TypeKey(-72);          // Up
  testmachine::TypeBiosWord(0x1C0D);  // Enter
  testmachine::TypeBiosWord(0x5300);  // Del
  testmachine::TypeBiosWord(0x2E03);  // Ctrl-C is a character here
  testmachine::TypeKey(0xE9);         // a code page character
  const uint8_t expected[] = {'a', 0, 72, 13, 0, 83, 3, 0xE9};
  for (uint8_t byte : expected) EXPECT_EQ(ReadKeyByte(), byte);
  EXPECT_EQ(testmachine::KeysLeft(), 0u);
  EXPECT_EQ(RunEndCode(), 0);
}

// KeyWaiting only looks and takes nothing. After the 0 is read, the held scan code 80 keeps it
// true even though the script is empty.
TEST_F(Keys, KeyWaitingSeesScriptedKeysAndThePendingScanCode) {
  EXPECT_FALSE(KeyWaiting());
  testmachine::TypeKey(-80);  // Down
  EXPECT_TRUE(KeyWaiting());
  EXPECT_TRUE(KeyWaiting());  // asking again loses nothing
  EXPECT_EQ(ReadKeyByte(), 0);
  // The scan code waits in the console, not in the keyboard.
  EXPECT_EQ(testmachine::KeysLeft(), 0u);
  EXPECT_TRUE(KeyWaiting());
  EXPECT_EQ(ReadKeyByte(), 80);
  EXPECT_FALSE(KeyWaiting());
  EXPECT_EQ(RunEndCode(), 0);
}

// Break drops every key typed after it ("yz" and Up). It writes ^C over the cursor cell and the
// one after it, keeping each cell's attribute (0x1F and 0x4E). It then puts the cursor at column 0
// of the next row, and the read gives 0 with RunEndCode 255.
TEST_F(Keys, CtrlBreakWritesCaretCAtTheCursorEmptiesTheKeysAndEnds) {
  testmachine::FillScreen('.', 0x1F);
  testmachine::SetCell(6, 3, '.', 0x4E);
  testmachine::SetCursor(5, 3);
  testmachine::TypeText("x");
  testmachine::TypeBreak();
  testmachine::TypeText("yz");
  testmachine::TypeKey(-72);

  EXPECT_EQ(ReadKeyByte(), 'x');
  EXPECT_EQ(ReadKeyByte(), 0);
  EXPECT_EQ(RunEndCode(), 255);
  EXPECT_EQ(testmachine::KeysLeft(), 0u);
  EXPECT_EQ(testmachine::Cell(5, 3), 0x1F00 | '^');
  EXPECT_EQ(testmachine::Cell(6, 3), 0x4E00 | 'C');
  EXPECT_EQ(testmachine::Cell(7, 3), 0x1F00 | '.');
  EXPECT_EQ(testmachine::CursorCol(), 0);
  EXPECT_EQ(testmachine::CursorRow(), 4);

  // The run is ending: every key loop unwinds at once.
  testmachine::TypeText("q");
  EXPECT_EQ(ReadKeyByte(), 0);
  EXPECT_TRUE(KeyWaiting());
  EXPECT_EQ(testmachine::KeysLeft(), 1u);
}

// With the cursor on row 24, the line end after ^C scrolls the screen up one row. So ^C is found
// on row 23, "top" is gone from row 0, and the "k" typed after the break is dropped.
TEST_F(Keys, BreakSeenWhilePollingEndsTheRun) {
  struct Case {
    const char* name;
    uint16_t word;
  };
  const Case cases[] = {{"Ctrl-Break", 0x0000}, {"Ctrl-C", 0x2E03}};
  for (const Case& c : cases) {
    testmachine::Reset();
    testmachine::SetCursor(0, 24);
    testmachine::PutText(0, 0, "top", 0x07);
    testmachine::TypeBiosWord(c.word);
    testmachine::TypeText("k");
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(KeyWaiting());
    EXPECT_EQ(RunEndCode(), 255);
    EXPECT_EQ(testmachine::KeysLeft(), 0u);
    // "^C" on the bottom row, then the line end scrolls the screen.
    EXPECT_EQ(testmachine::ScreenRowText(23).substr(0, 3), "^C ");
    EXPECT_EQ(testmachine::ScreenRowText(0).substr(0, 3), "   ");
    EXPECT_EQ(ReadKeyByte(), 0);
  }
}

TEST_F(Keys, AScriptRunDryEndsTheRunInsteadOfHanging) {
  testmachine::TypeText("a");
  EXPECT_EQ(ReadKeyByte(), 'a');
  EXPECT_FALSE(testmachine::ScriptRanDry());
  EXPECT_EQ(ReadKeyByte(), 0);
  EXPECT_TRUE(testmachine::ScriptRanDry());
  EXPECT_EQ(RunEndCode(), testmachine::kScriptRanDryCode);
  EXPECT_TRUE(KeyWaiting());
}

// The hook runs on each of the 50 polls, and the fiftieth ends the run, so KeyWaiting returns true
// there: 49 passes, 50 hook runs.
TEST_F(Keys, PollingADryScriptEndsAfterTheLimitAndRunsTheHookEachTime) {
  testmachine::SetDryPollLimit(50);
  int hookRuns = 0;
  testmachine::SetPollHook([&] { ++hookRuns; });
  int passes = 0;
  while (!KeyWaiting()) ++passes;
  EXPECT_EQ(passes, 49);
  EXPECT_EQ(hookRuns, 50);
  EXPECT_TRUE(testmachine::ScriptRanDry());
  EXPECT_EQ(RunEndCode(), testmachine::kScriptRanDryCode);
}

// One clock tick per poll and Left typed on the seventh: six false polls, and the clock ends seven
// ticks past its start.
TEST_F(Keys, TheHookCanTypeAKeyAfterSomePolls) {
  int polls = 0;
  testmachine::SetPollHook([&] {
    testmachine::AdvanceClock(1);
    if (++polls == 7) testmachine::TypeKey(-75);  // Left
  });
  int passes = 0;
  while (!KeyWaiting()) ++passes;
  EXPECT_EQ(passes, 6);
  EXPECT_EQ(testmachine::Clock(), testmachine::kStartClock + 7);
  EXPECT_EQ(ReadKeyByte(), 0);
  EXPECT_EQ(ReadKeyByte(), 75);
  EXPECT_FALSE(testmachine::ScriptRanDry());
  EXPECT_EQ(RunEndCode(), 0);
}

// A read on an empty script keeps polling through the hook rather than running dry, until the
// hook's third call types "z".
TEST_F(Keys, AReadOnAnEmptyScriptWaitsThroughTheHook) {
  int calls = 0;
  testmachine::SetPollHook([&] {
    if (++calls == 3) testmachine::TypeText("z");
  });
  EXPECT_EQ(ReadKeyByte(), 'z');
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(RunEndCode(), 0);
}

}  // namespace
