// The selection menu on the test machine: the frame and rows it draws, the
// row it picks for the current entry, moves and pages, the prefix search,
// the lasting changes to the settings, and the screen as it was afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/run_status.h"
#include "screens/key_codes.h"
#include "screen_test_support.h"
#include "screens/line_editor.h"
#include "screens/menu_layout.h"
#include "screens/selection_menu.h"

namespace {

using screentest::AttrIn;
using screentest::CharIn;
using screentest::ConsoleState;
using screentest::KeyFeeder;
using screentest::Seen;
using screentest::TextIn;

// With the defaults the frame's corner is at screen column 40, row 10
// (1-based): 0-based column 39, row 9; the rows start one cell further in.
const int kFrameColumn = 39;
const int kFrameRow = 9;

struct MenuRun {
  RunStatus status;
  KeyCode result;
  std::vector<Seen> seen;
};

// The feeder has to exist before RunMenu is called, because it records each state and types each
// key from the machine's poll hook. The result starts at 0, so the value checked afterwards comes
// from the run alone.
MenuRun RunMenuWith(const std::vector<int>& keys) {
  KeyFeeder feeder(keys);
  MenuRun run;
  run.result = 0;
  run.status = RunMenu(run.result);
  run.seen = feeder.seen();
  return run;
}

// Every visible row of the menu as it must be when entry `index` is current
// on window row `row`: the entries around it in order, the current one in
// CurrentAttr, the others in ItemAttr.
void ExpectMenuShows(const Seen& seen, int16_t index, int16_t row,
                     const std::vector<std::string>& entries, int rows, int nameWidth = 12) {
  // Checks a recorded state, not the live screen: every row's text and its attribute, cell by
  // cell.
  EXPECT_EQ(seen.currentIndex, index);
  EXPECT_EQ(seen.currentRow, row);
  for (int r = 1; r <= rows; ++r) {
    // The window's first entry is index - row + 1. For example, entry 13 on row 10 puts entry 4 on
    // row 1 and entry 13 on row 10.
    int entry = index - row + r;
    int screenRow = kFrameRow + r;
    std::string expected =
        " " + entries[static_cast<size_t>(entry - 1)].substr(0, static_cast<size_t>(nameWidth)) + " ";
    EXPECT_EQ(TextIn(seen.screen, kFrameColumn + 1, screenRow, nameWidth + 2), expected)
        << "row " << r;
    uint8_t attr = r == row ? PickerOptions.CurrentAttr : PickerOptions.ItemAttr;
    for (int c = 0; c < nameWidth + 2; ++c) {
      ASSERT_EQ(AttrIn(seen.screen, kFrameColumn + 1 + c, screenRow), attr) << "row " << r;
    }
  }
}

class Menu : public ::testing::Test {
 protected:
  void SetUp() override { screentest::FreshPicker(); }
};

// Twelve Down keys from entry 1: row 10 is reached at entry 10, and the last three keys scroll the
// window, leaving entries 4-13 shown. seen[12] is the state after the twelfth Down, before Enter
// is read.
TEST_F(Menu, GoldenScreenAfterTwelveDownKeys) {
  std::vector<std::string> names = screentest::NumberedNames(30);
  screentest::FillTable(names);
  std::vector<int> keys(12, kKeyDown);
  keys.push_back(kKeyEnter);
  MenuRun run = RunMenuWith(keys);

  const std::vector<uint8_t>& screen = run.seen[12].screen;
  const char* golden[] = {
      "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF",
      "\xB3 name04  .tex \xB3",
      "\xB3 name05  .tex \xB3",
      "\xB3 name06  .tex \xB3",
      "\xB3 name07  .tex \xB3",
      "\xB3 name08  .tex \xB3",
      "\xB3 name09  .tex \xB3",
      "\xB3 name10  .tex \xB3",
      "\xB3 name11  .tex \xB3",
      "\xB3 name12  .tex \xB3",
      "\xB3 name13  .tex \xB3",
      "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9",
  };
  // High nibbles of the attributes: 7 for 0x70, 3 for 0x30.
  const char* attrs[] = {
      "7777777777777777", "7777777777777777", "7777777777777777", "7777777777777777",
      "7777777777777777", "7777777777777777", "7777777777777777", "7777777777777777",
      "7777777777777777", "7777777777777777", "7333333333333337", "7777777777777777",
  };
  // Every cell outside the 16 by 12 frame must still hold PatternScreen's character. Only
  // characters are checked there, not attributes.
  for (int row = 0; row < 25; ++row) {
    for (int column = 0; column < 80; ++column) {
      int r = row - kFrameRow;
      int c = column - kFrameColumn;
      // 16 columns are the two frame columns, two blanks and the 12-character name. 12 rows are
      // the ten menu rows and two frame rows.
      if (r >= 0 && r < 12 && c >= 0 && c < 16) {
        ASSERT_EQ(CharIn(screen, column, row), static_cast<uint8_t>(golden[r][c]))
            << "column " << column << " row " << row;
        ASSERT_EQ(AttrIn(screen, column, row), (attrs[r][c] - '0') << 4)
            << "column " << column << " row " << row;
      } else {
        uint8_t character = static_cast<uint8_t>('a' + (row + column) % 26);
        ASSERT_EQ(CharIn(screen, column, row), character) << column << "," << row;
      }
    }
  }
  EXPECT_TRUE(run.seen[12].cursorHidden);
  EXPECT_EQ(run.result, kKeyEnter);
  EXPECT_EQ(CurrentIndex, 13);
}

// On 30 entries the 31st Down finds entry 30 already current and changes nothing, and so does the
// 31st Up at entry 1. The model below must step past those keys the same way.
TEST_F(Menu, EveryStepRepaintsTheRightRowsWhileScrolling) {
  std::vector<std::string> names = screentest::NumberedNames(30);
  screentest::FillTable(names);
  std::vector<int> keys(31, kKeyDown);
  for (int i = 0; i < 31; ++i) keys.push_back(kKeyUp);
  keys.push_back(kKeyEsc);
  MenuRun run = RunMenuWith(keys);
  ASSERT_EQ(run.seen.size(), keys.size());
  int16_t index = 1;
  int16_t row = 1;
  for (size_t k = 0; k < keys.size() - 1; ++k) {
    SCOPED_TRACE(testing::Message() << "before key " << k);
    ExpectMenuShows(run.seen[k], index, row, names, 10);
    // The row follows the index until it reaches 10 or 1. After that the window scrolls and the
    // row stays put.
    if (keys[k] == kKeyDown && index < 30) {
      ++index;
      if (row < 10) ++row;
    } else if (keys[k] == kKeyUp && index > 1) {
      --index;
      if (row > 1) --row;
    }
  }
}

// Example: for entry 27, centring on row 5 would show entries 23-32. The window is held at entries
// 21-30 instead, so entry 27 lands on row 7. Entry 3 stays on row 3 because centring would start
// before entry 1.
TEST_F(Menu, RowChoiceKeepsTheWindowFullAndCentresWhenItCan) {
  struct Case {
    int16_t current;
    int16_t row;
  };
  // 10 rows over 30 entries: the window starts at entry 1, ends at entry 30,
  // or puts the current entry on row 5.
  const Case cases[] = {{3, 3},   {12, 5}, {25, 5}, {27, 7}, {1, 1},
                        {30, 10}, {5, 5},  {6, 5},  {26, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current);
    screentest::FreshPicker();
    std::vector<std::string> names = screentest::NumberedNames(30);
    screentest::FillTable(names, c.current);
    MenuRun run = RunMenuWith({kKeyEsc});
    ExpectMenuShows(run.seen[0], c.current, c.row, names, 10);
    EXPECT_EQ(run.result, kKeyEsc);
  }
}

TEST_F(Menu, FewerFilesThanRowsShrinkTheWindowForGood) {
  std::vector<std::string> names = screentest::NumberedNames(3);
  screentest::FillTable(names, 2);
  MenuRun run = RunMenuWith({kKeyEsc});
  ExpectMenuShows(run.seen[0], 2, 2, names, 3);
  EXPECT_EQ(CharIn(run.seen[0].screen, kFrameColumn, kFrameRow + 4), 0xC0);
  EXPECT_EQ(MenuLayout.Rows, 3);
}

// Each run opens with entry 15 on row 5. A page key first moves to the window's edge row, and only
// after that pages by 9 entries: 11 to 2 on PgUp, 20 to 29 on PgDn. At either end it stops at 1 or
// 30.
TEST_F(Menu, PageKeysGoToTheWindowEdgeFirstThenPage) {
  struct Case {
    std::vector<int> keys;
    std::vector<std::pair<int16_t, int16_t>> after;  // index and row after each key
  };
  const Case cases[] = {
      {{kKeyPgUp, kKeyPgUp, kKeyPgUp, kKeyPgUp}, {{11, 1}, {2, 1}, {1, 1}, {1, 1}}},
      {{kKeyPgDn, kKeyPgDn, kKeyPgDn, kKeyPgDn}, {{20, 10}, {29, 10}, {30, 10}, {30, 10}}},
      {{kKeyPgDn, kKeyPgUp, kKeyPgDn}, {{20, 10}, {11, 1}, {20, 10}}},
      {{kKeyUp, kKeyPgDn, kKeyDown, kKeyPgUp}, {{14, 4}, {20, 10}, {21, 10}, {12, 1}}},
  };
  for (const Case& c : cases) {
    screentest::FreshPicker();
    std::vector<std::string> names = screentest::NumberedNames(30);
    screentest::FillTable(names, 15);
    std::vector<int> keys = c.keys;
    keys.push_back(kKeyEsc);
    MenuRun run = RunMenuWith(keys);
    ExpectMenuShows(run.seen[0], 15, 5, names, 10);
    for (size_t k = 0; k < c.after.size(); ++k) {
      SCOPED_TRACE(testing::Message() << "after key " << k);
      ExpectMenuShows(run.seen[k + 1], c.after[k].first, c.after[k].second, names, 10);
    }
  }
}

// End leaves entry 30 on the last row, and Home leaves entry 1 on the first, wherever the window
// stood before.
TEST_F(Menu, HomeAndEndRedrawAtEitherEnd) {
  std::vector<std::string> names = screentest::NumberedNames(30);
  screentest::FillTable(names, 15);
  MenuRun run = RunMenuWith({kKeyEnd, kKeyHome, kKeyEsc});
  ExpectMenuShows(run.seen[1], 30, 10, names, 10);
  ExpectMenuShows(run.seen[2], 1, 1, names, 10);
}

// Normalised pads the base to 8 characters, adds a dot (or a blank when there is no extension) and
// the extension, then pads the whole to 12. The search is matched against this form, so
// "charlies." needs the dot.
std::vector<std::string> SearchNames() {
  using screentest::Normalised;
  return {Normalised("alpha", "txt"),    Normalised("beta", "c"),
          Normalised("bravo", "doc"),    Normalised("charlie", "txt"),
          Normalised("charlies", "tex"), Normalised("charlies", "txt"),
          Normalised("delta", ""),       Normalised("echo", "bat")};
}

// The prefix is stored in lower case whatever case is typed. A character that no entry continues
// is dropped, and the index stays. Backspace down to an empty prefix returns to entry 1, and a
// move key clears the prefix.
TEST_F(Menu, TypedPrefixJumpsToTheFirstEntryAndShowsTheCursorUnderIt) {
  struct Step {
    int key;
    int16_t index;
    std::string prefix;
  };
  const Step steps[] = {
      {'B', 2, "b"},
      {'r', 3, "br"},
      {'x', 3, "br"},  // no entry continues "brx"
      {kKeyBackspace, 2, "b"},
      {kKeyBackspace, 1, ""},  // empty prefix: entry 1
      {kKeyBackspace, 1, ""},
      {' ', 1, ""},  // space starts no search
      {'c', 4, "c"},
      {'h', 4, "ch"},
      {'a', 4, "cha"},
      {'r', 4, "char"},
      {'l', 4, "charl"},
      {'i', 4, "charli"},
      {'e', 4, "charlie"},
      {'s', 5, "charlies"},
      {'.', 5, "charlies."},
      {'T', 5, "charlies.t"},
      {'x', 6, "charlies.tx"},
      {'t', 6, "charlies.txt"},
      {'!', 6, "charlies.txt"},
      {kKeyDown, 7, ""},
      {'e', 8, "e"},
      {kKeyHome, 1, ""},
  };
  std::vector<int> keys;
  for (const Step& s : steps) keys.push_back(s.key);
  keys.push_back(kKeyEsc);
  screentest::FillTable(SearchNames());
  MenuRun run = RunMenuWith(keys);
  ASSERT_EQ(run.seen.size(), keys.size());
  for (size_t k = 0; k < sizeof steps / sizeof steps[0]; ++k) {
    // seen[k + 1] is the state after step k's key, since seen[0] is the state before the first
    // key.
    const Seen& seen = run.seen[k + 1];
    SCOPED_TRACE(testing::Message() << "after key " << k);
    EXPECT_EQ(seen.currentIndex, steps[k].index);
    EXPECT_EQ(seen.prefix, steps[k].prefix);
    if (steps[k].prefix.empty()) {
      EXPECT_TRUE(seen.cursorHidden);
    } else {
      ASSERT_FALSE(seen.cursorHidden);
      // The cursor column grows by one cell for each prefix character, and its row is the current
      // entry's row inside the frame.
      EXPECT_EQ(seen.cursorColumn, kFrameColumn + 1 + steps[k].prefix.size());
      EXPECT_EQ(seen.cursorRow, kFrameRow + seen.currentRow);
    }
  }
}

// With one entry, each 'o' sets a prefix and each move key clears it while the index stays 1. So
// odd k holds a prefix with the cursor shown, and even k holds none with the cursor hidden.
TEST_F(Menu, OneFileMovesNothingButStillClearsThePrefix) {
  screentest::FillTable({screentest::Normalised("only", "txt")});
  MenuRun run = RunMenuWith({'o', kKeyDown, 'o', kKeyUp, 'o', kKeyPgUp, 'o', kKeyPgDn, kKeyEnter});
  for (size_t k = 1; k < run.seen.size(); ++k) {
    EXPECT_EQ(run.seen[k].currentIndex, 1);
    EXPECT_EQ(run.seen[k].prefix.empty(), k % 2 == 0) << k;
    EXPECT_EQ(run.seen[k].cursorHidden, k % 2 == 0) << k;
  }
  EXPECT_EQ(run.result, kKeyEnter);
}

// A lower-case 'e' among the mode letters narrows the name column from 12 to 8. An upper-case 'E',
// or no 'e' at all, keeps 12. The right corner then lands at kFrameColumn + width + 3.
TEST_F(Menu, LowerCaseELetterShowsBaseNamesOnlyForTheRestOfTheRun) {
  struct Case {
    std::string letters;
    int16_t width;
  };
  const Case cases[] = {{"NE", 12}, {"e", 8}, {"Ne", 8}, {"E", 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.letters);
    screentest::FreshPicker();
    screentest::SetText(PickerOptions.ModeLetters, c.letters);
    std::vector<std::string> names = screentest::NumberedNames(4);
    screentest::FillTable(names);
    MenuRun run = RunMenuWith({kKeyEsc});
    EXPECT_EQ(MenuLayout.NameWidth, c.width);
    ExpectMenuShows(run.seen[0], 1, 1, names, 4, c.width);
    EXPECT_EQ(CharIn(run.seen[0].screen, kFrameColumn + c.width + 3, kFrameRow), 0xBF);
  }
}

// The window, cursor and attribute are set away from their defaults first, so the check shows they
// are restored rather than reset. Esc keeps the entry the search moved to: "name2" leaves entry 20
// current.
TEST_F(Menu, EnterAndEscLeaveEverythingAsItWas) {
  struct Case {
    std::vector<int> keys;
    KeyCode result;
    int16_t index;
  };
  const Case cases[] = {
      {{kKeyDown, kKeyDown, kKeyEnter}, kKeyEnter, 3},
      {{'n', 'a', 'm', 'e', '2', kKeyEsc}, kKeyEsc, 20},
      {{kKeyEnd, kKeyUp, kKeyEnter}, kKeyEnter, 29},
  };
  for (const Case& c : cases) {
    screentest::FreshPicker();
    SetWindow(3, 2, 70, 24);
    MoveCursor(7, 4);
    TextAttribute = 0x5B;
    screentest::FillTable(screentest::NumberedNames(30));
    ConsoleState before = ConsoleState::Now();
    MenuRun run = RunMenuWith(c.keys);
    EXPECT_EQ(run.status, kRunGoesOn);
    EXPECT_EQ(run.result, c.result);
    EXPECT_EQ(CurrentIndex, c.index);
    screentest::ExpectSameConsole(before);
  }
}

// Break ends the wait after the Down key. RunMenu still returns kRunGoesOn, but it reports
// kKeyRunEnding and an end code of 255. The frame is left on the live screen while every heap
// block is freed.
TEST_F(Menu, CtrlBreakLeavesAtOnceWithTheMenuStillShown) {
  screentest::FillTable(screentest::NumberedNames(30));
  testmachine::TypeKey(kKeyDown);
  testmachine::TypeBreak();
  KeyCode result = 0;
  EXPECT_EQ(RunMenu(result), kRunGoesOn);
  EXPECT_EQ(result, kKeyRunEnding);
  EXPECT_EQ(RunEndCode(), 255);
  EXPECT_EQ(testmachine::Char(kFrameColumn, kFrameRow), 0xDA);
  EXPECT_EQ(testmachine::HeapBlocksOutstanding(), 0u);
  EXPECT_EQ(testmachine::HeapFreeMismatches(), 0u);
}

// With no heap the menu's window cannot be saved. RunMenu returns kRunHeapOverflow without drawing
// anything, and the error text goes to stderr.
TEST_F(Menu, NoHeapForTheWindowIsTheHeapOverflowError) {
  screentest::FillTable(screentest::NumberedNames(30));
  ConsoleState before = ConsoleState::Now();
  testmachine::SetHeapLimit(0);
  testmachine::TypeKey(kKeyEnter);
  KeyCode result = 0;
  EXPECT_EQ(RunMenu(result), kRunHeapOverflow);
  EXPECT_TRUE(testmachine::ScreenBytes() == before.screen);
  EXPECT_EQ(testmachine::Stderr(), "Runtime error 203\n");
}

}  // namespace
