// The line editor: the field with and without its label, the first-key
// rule, every key of its table, the double Esc, the menu opened from the
// field, and the screen as it was afterwards.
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
using screentest::ConsoleState;
using screentest::KeyFeeder;
using screentest::TextIn;

// What one EditLine call leaves: its status, the key that ended the edit, the text, and one Seen
// snapshot for each key read, taken as that key is read, so seen[i] shows the screen before key i
// acts.
struct Edit {
  RunStatus status;
  KeyCode key;
  std::string text;
  std::vector<screentest::Seen> seen;
};

// x and y are the 1-based screen position of the field or its window, and width is the field's
// cells. The text starts as initial in a 255-character ShortText, and key starts at 0 before
// EditLine sets it.
Edit EditWith(int16_t x, int16_t y, int16_t width, const std::string& initial,
              const std::vector<int>& keys) {
  KeyFeeder feeder(keys);
  ShortText<255> text;
  screentest::SetText(text, initial);
  Edit edit;
  edit.key = 0;
  edit.status = EditLine(x, y, width, text, edit.key);
  edit.text = screentest::Str(text);
  edit.seen = feeder.seen();
  return edit;
}

// Each test starts from a fresh picker and a table of five numbered names, so the menu that cursor
// keys open from the field has entries to choose: Down from the first reaches "name02  .tex".
class LineEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    screentest::FreshPicker();
    screentest::FillTable(screentest::NumberedNames(5));
  }
};

// The window is the frame, a blank, "Name", a blank, the 12-cell field and a blank: 1+1+4+1+12+1+1
// = 21 cells, placed from x=5, so 0-based columns 4 to 24.
TEST_F(LineEditor, GoldenScreenWithLabel) {
  screentest::SetText(PickerOptions.EditTitle, "Name");
  ConsoleState before = ConsoleState::Now();
  Edit edit = EditWith(5, 20, 12, "foo     ", {kKeyEnter});
  ASSERT_EQ(edit.seen.size(), 1u);
  const std::vector<uint8_t>& screen = edit.seen[0].screen;
  // 21 x 3 cells at screen columns 5-25, rows 20-22 (1-based).
  const std::string rows[] = {
      "\xDA" + std::string(19, '\xC4') + "\xBF",
      "\xB3 Name foo" + std::string(9, ' ') + " \xB3",
      "\xC0" + std::string(19, '\xC4') + "\xD9",
  };
  // TextIn and AttrIn take 0-based columns and rows, one less than the 1-based x and y given to
  // EditLine.
  for (int r = 0; r < 3; ++r) EXPECT_EQ(TextIn(screen, 4, 19 + r, 21), rows[r]) << r;
  std::string attrs;
  // Only the field's 12 cells carry attribute 0x1E; the seven cells before it and the two after it
  // carry another.
  for (int c = 4; c <= 24; ++c) attrs += AttrIn(screen, c, 20) == 0x1E ? 'E' : 'I';
  EXPECT_EQ(attrs, "IIIIIIIEEEEEEEEEEEEII");
  // The cell just past the window's right edge keeps what was there before.
  EXPECT_EQ(TextIn(screen, 25, 20, 1), TextIn(before.screen, 25, 20, 1));
  // The field begins at inner column 7; the cursor is on its first column.
  EXPECT_FALSE(edit.seen[0].cursorHidden);
  // 0-based column 4 plus the seven cells before the field gives 11.
  EXPECT_EQ(edit.seen[0].cursorColumn, 11);
  EXPECT_EQ(edit.seen[0].cursorRow, 20);

  EXPECT_EQ(edit.key, kKeyEnter);
  EXPECT_EQ(edit.text, "foo     ");
  screentest::ExpectSameConsole(before);
}

// With no label the window is the six field cells alone, from 0-based column 9, and the cells on
// either side stay as they were.
TEST_F(LineEditor, WithoutLabelTheWindowIsTheFieldAlone) {
  ConsoleState before = ConsoleState::Now();
  Edit edit = EditWith(10, 5, 6, "ab", {kKeyEnd, kKeyEnter});
  const std::vector<uint8_t>& screen = edit.seen[0].screen;
  EXPECT_EQ(TextIn(screen, 9, 4, 6), "ab    ");
  for (int c = 9; c < 15; ++c) EXPECT_EQ(AttrIn(screen, c, 4), 0x1E);
  EXPECT_EQ(TextIn(screen, 8, 4, 1), TextIn(before.screen, 8, 4, 1));
  EXPECT_EQ(TextIn(screen, 15, 4, 1), TextIn(before.screen, 15, 4, 1));
  // End on "ab" puts the cursor on position 3: 9 + 3 - 1 = 11.
  EXPECT_EQ(edit.seen[1].cursorColumn, 11);  // End: the first free column
  screentest::ExpectSameConsole(before);
}

// One key sequence for the field at x=10: the initial text, the field's width, the key that must
// end the edit and the text it must leave.
struct KeyCase {
  const char* what;
  std::string initial;
  int16_t width;
  std::vector<int> keys;
  KeyCode key;
  std::string text;
  int lastPos;  // EditPos before the last key
};

// Typing or Del as the first key works on the initial text, while End or Right first keeps it. One
// Esc after an edit puts the initial text back; two in a row end the edit. The cursor never passes
// the width: "abcdef" in 3 cells leaves it on position 3. Tab and F1 (-59) change nothing.
TEST_F(LineEditor, KeysActAsTheirTableSays) {
  const KeyCase cases[] = {
      {"Esc first ends at once", "abc", 10, {kKeyEsc}, kKeyEsc, "abc", 1},
      {"typing replaces", "abc", 10, {'x', 'y', kKeyEnter}, kKeyEnter, "xy", 3},
      {"space replaces too", "abc", 10, {' ', kKeyEnter}, kKeyEnter, " ", 2},
      {"End first keeps the text", "abc", 10, {kKeyEnd, 'd', kKeyEnter}, kKeyEnter, "abcd", 5},
      {"Right then Del", "abc", 10, {kKeyRight, kKeyDel, kKeyEnter}, kKeyEnter, "ac", 2},
      {"Del first", "abc", 10, {kKeyDel, kKeyEnter}, kKeyEnter, "bc", 1},
      {"gap filled with blanks",
       "ab",
       10,
       {kKeyRight, kKeyRight, kKeyRight, kKeyRight, 'z', kKeyEnter},
       kKeyEnter,
       "ab  z",
       6},
      {"Esc restores, Enter takes it", "abc", 10, {'x', kKeyEsc, kKeyEnter}, kKeyEnter, "abc", 3},
      {"double Esc ends", "abc", 10, {'x', 'y', kKeyEsc, kKeyEsc}, kKeyEsc, "abc", 3},
      {"Esc, key, Esc restores again",
       "abc",
       10,
       {kKeyDel, kKeyEsc, kKeyRight, kKeyEsc, kKeyEnter},
       kKeyEnter,
       "abc",
       3},
      {"full field ignores characters",
       "",
       3,
       {'a', 'b', 'c', 'd', kKeyEnter},
       kKeyEnter,
       "abc",
       3},
      {"Backspace at 1 deletes nothing",
       "abc",
       10,
       {kKeyBackspace, kKeyEnter},
       kKeyEnter,
       "abc",
       1},
      {"Backspace from the end",
       "abc",
       10,
       {kKeyEnd, kKeyBackspace, kKeyBackspace, kKeyEnter},
       kKeyEnter,
       "a",
       2},
      {"Backspace beyond the text only moves",
       "ab",
       10,
       {kKeyRight, kKeyRight, kKeyRight, kKeyBackspace, kKeyEnter},
       kKeyEnter,
       "ab",
       3},
      {"Backspace in the middle",
       "abc",
       10,
       {kKeyRight, kKeyRight, kKeyBackspace, kKeyEnter},
       kKeyEnter,
       "ac",
       2},
      {"emptied field",
       "abc",
       10,
       {kKeyEnd, kKeyBackspace, kKeyBackspace, kKeyBackspace, kKeyEnter},
       kKeyEnter,
       "",
       1},
      {"Right stops at width",
       "",
       3,
       {kKeyRight, kKeyRight, kKeyRight, kKeyEnter},
       kKeyEnter,
       "",
       3},
      {"End stops at width", "abcde", 5, {kKeyEnd, kKeyEnter}, kKeyEnter, "abcde", 5},
      {"Esc puts the cursor on the last column of a long text",
       "abcdef",
       3,
       {'x', kKeyEsc, kKeyEnter},
       kKeyEnter,
       "abcdef",
       3},
      {"Home and Left",
       "abc",
       10,
       {kKeyEnd, kKeyLeft, kKeyHome, 'X', kKeyEnter},
       kKeyEnter,
       "Xabc",
       2},
      {"bytes above 127 and case kept", "", 10, {'A', 200, kKeyEnter}, kKeyEnter, "A\xC8", 3},
      {"Tab and F1 do nothing", "abc", 10, {9, -59, kKeyEnter}, kKeyEnter, "abc", 1},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The fixture's SetUp is called again for each case, so every case starts from a fresh picker
    // and table.
    SetUp();
    Edit edit = EditWith(10, 5, c.width, c.initial, c.keys);
    EXPECT_EQ(edit.status, kRunGoesOn);
    EXPECT_EQ(edit.key, c.key);
    EXPECT_EQ(edit.text, c.text);
    EXPECT_EQ(testmachine::KeysLeft(), 0u);
    EXPECT_FALSE(testmachine::ScriptRanDry());
    // One snapshot per key: the editor reads exactly the keys given, and the last snapshot shows
    // the cursor before the final key acts.
    ASSERT_EQ(edit.seen.size(), c.keys.size());
    // Position 1 is 0-based column 9, so position p is column 9 + p - 1.
    EXPECT_EQ(edit.seen.back().cursorColumn, 9 + c.lastPos - 1);
  }
}

// A key typed within the text is inserted, not written over it: Right then X on "abc" gives
// "aXbc", and the snapshot at Enter already shows the field redrawn with the cursor on position 3.
TEST_F(LineEditor, InsertsAtTheCursorAndShowsTheFieldAfterEveryKey) {
  Edit edit = EditWith(10, 5, 6, "abc", {kKeyRight, 'X', kKeyEnter});
  EXPECT_EQ(edit.text, "aXbc");
  EXPECT_EQ(TextIn(edit.seen[2].screen, 9, 4, 6), "aXbc  ");
  EXPECT_EQ(edit.seen[2].cursorColumn, 11);
}

// Up, Down, PgUp, PgDn and Left, each pressed with the cursor on position 1, open the menu on its
// first entry. Down moves to the second, and Enter there ends the whole edit with that entry's
// name as the text.
TEST_F(LineEditor, CursorKeysOpenTheMenuAndEnterThereEndsTheEdit) {
  const int openers[] = {kKeyUp, kKeyDown, kKeyPgUp, kKeyPgDn, kKeyLeft};
  for (int opener : openers) {
    SCOPED_TRACE(opener);
    SetUp();
    ConsoleState before = ConsoleState::Now();
    Edit edit = EditWith(10, 5, 6, "abc", {opener, kKeyDown, kKeyEnter});
    EXPECT_EQ(edit.key, kKeyEnter);
    EXPECT_EQ(edit.text, "name02  .tex");
    // While the menu is open its frame stands at column 40, row 10.
    EXPECT_EQ(screentest::CharIn(edit.seen[1].screen, 39, 9), 0xDA);
    screentest::ExpectSameConsole(before);
  }
}

TEST_F(LineEditor, EscInTheMenuDoesNotCountTowardsADoubleEsc) {
  // Up opens the menu, Esc closes it; the next Esc restores, the one after
  // ends.
  Edit edit = EditWith(10, 5, 6, "abc", {'x', kKeyUp, kKeyEsc, kKeyEsc, kKeyEsc});
  EXPECT_EQ(edit.key, kKeyEsc);
  EXPECT_EQ(edit.text, "abc");
  // The snapshot at the fourth key still shows "x", so the Esc that closed the menu did not
  // restore. The one at the fifth key shows "abc", restored by the fourth.
  EXPECT_EQ(TextIn(edit.seen[3].screen, 9, 4, 6), "x     ");
  EXPECT_EQ(TextIn(edit.seen[4].screen, 9, 4, 6), "abc   ");
  EXPECT_EQ(testmachine::KeysLeft(), 0u);
  EXPECT_FALSE(testmachine::ScriptRanDry());
}

// The key that opens the menu does not move it: two Downs reach entry 3, Esc closes the menu, and
// Up opens it again there.
TEST_F(LineEditor, TheMenuOpensAgainOnTheEntryItLeft) {
  Edit edit = EditWith(10, 5, 6, "", {kKeyDown, kKeyDown, kKeyDown, kKeyEsc, kKeyUp, kKeyEnter});
  EXPECT_EQ(edit.text, "name03  .tex");
  EXPECT_EQ(edit.seen[5].currentIndex, 3);
}

// With an empty table a cursor key shows a box, whose corner 0xC9 stands where the menu's frame
// would. The first Enter closes it, and the second ends the edit with the text untouched.
TEST_F(LineEditor, WithoutFilesTheBoxShowsAndTheEditGoesOn) {
  screentest::FillTable({});
  ConsoleState before = ConsoleState::Now();
  Edit edit = EditWith(10, 5, 6, "abc", {kKeyDown, kKeyEnter, kKeyEnter});
  EXPECT_EQ(screentest::CharIn(edit.seen[1].screen, 39, 9), 0xC9);
  EXPECT_EQ(edit.key, kKeyEnter);
  EXPECT_EQ(edit.text, "abc");
  screentest::ExpectSameConsole(before);
}

// At x=0 the window fills the whole screen: its bottom-right corner lands on 0-based column 79,
// row 24. The field stands at column 5, row 1 with the label "Go", and at the screen's corner
// without one.
TEST_F(LineEditor, ColumnZeroUsesTheWholeScreen) {
  struct Case {
    std::string title;
    int fieldColumn;
    int fieldRow;
  };
  const Case cases[] = {{"", 0, 0}, {"Go", 5, 1}};
  for (const Case& c : cases) {
    SetUp();
    screentest::SetText(PickerOptions.EditTitle, c.title);
    ConsoleState before = ConsoleState::Now();
    Edit edit = EditWith(0, 7, 5, "ab", {kKeyEnter});
    EXPECT_EQ(TextIn(edit.seen[0].screen, c.fieldColumn, c.fieldRow, 5), "ab   ");
    EXPECT_EQ(AttrIn(edit.seen[0].screen, c.fieldColumn, c.fieldRow), 0x1E);
    if (!c.title.empty()) {
      EXPECT_EQ(screentest::CharIn(edit.seen[0].screen, 79, 24), 0xD9);
    }
    screentest::ExpectSameConsole(before);
  }
}

// The break ends the edit with kKeyRunEnding while the status stays kRunGoesOn. The text stays
// "abc", the frame is still on screen, and the window's heap block has been given back.
TEST_F(LineEditor, CtrlBreakLeavesAtOnce) {
  screentest::SetText(PickerOptions.EditTitle, "Name");
  testmachine::TypeText("ab");
  testmachine::TypeBreak();
  ShortText<255> text;
  screentest::SetText(text, "abc");
  KeyCode key = 0;
  EXPECT_EQ(EditLine(5, 20, 12, text, key), kRunGoesOn);
  EXPECT_EQ(key, kKeyRunEnding);
  EXPECT_EQ(screentest::Str(text), "abc");
  EXPECT_EQ(testmachine::Char(4, 19), 0xDA);
  EXPECT_EQ(testmachine::HeapBlocksOutstanding(), 0u);
}

// With no heap at all the window cannot be made, so EditLine returns kRunHeapOverflow.
TEST_F(LineEditor, NoHeapForTheWindowIsTheHeapOverflowError) {
  testmachine::SetHeapLimit(0);
  testmachine::TypeKey(kKeyEnter);
  ShortText<255> text;
  text.Clear();
  KeyCode key = 0;
  EXPECT_EQ(EditLine(5, 20, 12, text, key), kRunHeapOverflow);
}

}  // namespace
