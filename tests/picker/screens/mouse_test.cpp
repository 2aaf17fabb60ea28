// The mouse in the picker's screens on the test machine: clicks, double
// clicks and the wheel in the menu, clicks in the line editor and in the
// no-file box, keys beside them, the pointer kept off every write, and
// everything as before without a mouse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/key_codes.h"
#include "screen_test_support.h"
#include "screens/line_editor.h"
#include "screens/menu_layout.h"
#include "screens/selection_menu.h"

namespace {

using screentest::Click;
using screentest::ConsoleState;
using screentest::Key;
using screentest::RightClick;
using screentest::Seen;
using screentest::Step;
using screentest::StepFeeder;
using screentest::Wheel;

// The menu with the defaults: frame corner at 0-based column 39, row 9; the
// rows are screen rows 10.. and columns 40-53.
const uint8_t kRowColumn = 45;
uint8_t MenuRow(int r) {
  return static_cast<uint8_t>(9 + r);
}

class MouseInPicker : public ::testing::Test {
 protected:
  void SetUp() override {
    screentest::FreshPicker();
    testmachine::ConnectMouse();
    StartScreenInput();
  }
  void TearDown() override {
    // No drawing while the pointer was on the screen, and the pointer off
    // again once the screen was gone.
    EXPECT_EQ(testmachine::ScreenWritesUnderPointer(), 0u);
    EXPECT_FALSE(testmachine::MousePointerShown());
  }
};

struct MenuRun {
  KeyCode result;
  std::vector<Seen> seen;
};

MenuRun RunMenuWith(std::vector<Step> steps) {
  StepFeeder feeder(std::move(steps));
  MenuRun run{0, {}};
  EXPECT_EQ(RunMenu(run.result), kRunGoesOn);
  run.seen = feeder.seen();
  return run;
}

struct MenuCase {
  const char* what;
  int16_t current;  // entry current when the menu opens
  std::vector<Step> steps;
  KeyCode result;
  int16_t index;  // CurrentIndex afterwards
  int16_t row;    // CurrentRow afterwards
};

TEST_F(MouseInPicker, MenuRules) {
  const MenuCase cases[] = {
      {"a click makes the row current",
       1,
       {Click(kRowColumn, MenuRow(4)), Key(kKeyEsc)},
       kKeyEsc,
       4,
       4},
      {"a click on the current row chooses it",
       3,
       {Click(kRowColumn, MenuRow(3))},
       kKeyEnter,
       3,
       3},
      {"a double click chooses any row",
       1,
       {Click(kRowColumn, MenuRow(6)), Click(kRowColumn, MenuRow(6))},
       kKeyEnter,
       6,
       6},
      {"the row's first and last columns count",
       1,
       {Click(40, MenuRow(2)), Click(53, MenuRow(2))},
       kKeyEnter,
       2,
       2},
      {"the wheel moves a row a notch", 5, {Wheel(2), Wheel(-1), Key(kKeyEsc)}, kKeyEsc, 6, 6},
      {"the wheel scrolls at the window's edge", 1, {Wheel(12), Key(kKeyEsc)}, kKeyEsc, 13, 10},
      {"a click on the frame does nothing",
       1,
       {Click(39, MenuRow(3)), Click(54, MenuRow(3)), Click(kRowColumn, 9), Key(kKeyEsc)},
       kKeyEsc,
       1,
       1},
      {"a click outside does nothing",
       1,
       {Click(5, 3), Click(kRowColumn, 22), Key(kKeyEsc)},
       kKeyEsc,
       1,
       1},
      {"the right button does nothing",
       1,
       {RightClick(kRowColumn, MenuRow(5)), Key(kKeyEsc)},
       kKeyEsc,
       1,
       1},
      {"keys go on working", 1, {Wheel(1), Key(kKeyDown), Key(kKeyEnter)}, kKeyEnter, 3, 3},
  };
  for (const MenuCase& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    screentest::FillTable(screentest::NumberedNames(30), c.current);
    ConsoleState before = ConsoleState::Now();
    MenuRun run = RunMenuWith(c.steps);
    EXPECT_EQ(run.result, c.result);
    EXPECT_EQ(CurrentIndex, c.index);
    EXPECT_EQ(CurrentRow, c.row);
    EXPECT_EQ(run.seen.size(), c.steps.size());
    screentest::ExpectSameConsole(before);
    EXPECT_FALSE(testmachine::ScriptRanDry());
    TearDown();
  }
}

TEST_F(MouseInPicker, MovesDrawAsTheKeysDraw) {
  std::vector<std::string> names = screentest::NumberedNames(30);
  screentest::FillTable(names, 8);
  // Entry 8 opens on row 5: a click on row 2 is three Up keys, two notches
  // towards the person two Down keys, the window scrolling as they do.
  MenuRun clicked = RunMenuWith({Click(kRowColumn, MenuRow(2)), Wheel(12), Key(kKeyEsc)});

  screentest::FreshPicker();
  screentest::FillTable(names, 8);
  std::vector<Step> keys = {Key(kKeyUp), Key(kKeyUp), Key(kKeyUp)};
  for (int i = 0; i < 12; ++i) keys.push_back(Key(kKeyDown));
  keys.push_back(Key(kKeyEsc));
  MenuRun typed = RunMenuWith(keys);

  EXPECT_TRUE(clicked.seen[1].screen == typed.seen[3].screen);
  EXPECT_TRUE(clicked.seen[2].screen == typed.seen[15].screen);
  EXPECT_EQ(clicked.seen[2].currentIndex, typed.seen[15].currentIndex);
  EXPECT_EQ(clicked.seen[2].currentRow, typed.seen[15].currentRow);
}

TEST_F(MouseInPicker, AClickEndsTheSearchPrefixAsAMoveDoes) {
  screentest::FillTable(screentest::NumberedNames(30));
  MenuRun run = RunMenuWith({Key('n'), Key('a'), Key('m'), Key('e'), Key('1'),
                             Click(kRowColumn, MenuRow(9)), Key(kKeyEsc)});
  // While the prefix is typed the cursor stands under it; the click moves
  // to the row's entry, drops the prefix and hides the cursor.
  EXPECT_EQ(run.seen[5].prefix, "name1");
  EXPECT_EQ(run.seen[5].currentIndex, 10);
  EXPECT_FALSE(run.seen[5].cursorHidden);
  EXPECT_EQ(run.seen[6].prefix, "");
  EXPECT_TRUE(run.seen[6].cursorHidden);
  EXPECT_EQ(run.seen[6].currentIndex, 14);
  EXPECT_EQ(run.result, kKeyEsc);
}

TEST_F(MouseInPicker, PointerShowsOnlyWhileWaiting) {
  screentest::FillTable(screentest::NumberedNames(30));
  MenuRun run = RunMenuWith({Key(kKeyDown), Wheel(3), Click(kRowColumn, MenuRow(1)), Key(kKeyEsc)});
  for (const Seen& seen : run.seen) EXPECT_TRUE(seen.pointerShown);
}

struct Edit {
  KeyCode key;
  std::string text;
  std::vector<Seen> seen;
};

Edit EditWith(const std::string& label, int16_t width, const std::string& initial,
              std::vector<Step> steps) {
  screentest::SetText(PickerOptions.EditTitle, label);
  StepFeeder feeder(std::move(steps));
  ShortText<255> text;
  screentest::SetText(text, initial);
  Edit edit{0, "", {}};
  EXPECT_EQ(EditLine(5, 20, width, text, edit.key), kRunGoesOn);
  edit.text = screentest::Str(text);
  edit.seen = feeder.seen();
  return edit;
}

struct EditCase {
  const char* what;
  std::string label;
  std::string initial;
  std::vector<Step> steps;
  KeyCode key;
  std::string text;
};

TEST_F(MouseInPicker, LineEditorRules) {
  // At (5, 20), 1-based, width 12. With the label "Name" the field is at
  // 0-based columns 11-22 of row 20; without one at columns 4-15 of row 19.
  const EditCase cases[] = {
      {"a click puts the cursor on that character",
       "Name",
       "abcdef",
       {Click(13, 20), Key('X'), Key(kKeyEnter)},
       kKeyEnter,
       "abXcdef"},
      {"a click beyond the text puts it after the text",
       "Name",
       "ab",
       {Click(20, 20), Key('X'), Key(kKeyEnter)},
       kKeyEnter,
       "abX"},
      {"the field's last column",
       "Name",
       "abcdefghijk",
       {Click(22, 20), Key(kKeyDel), Key(kKeyEnter)},
       kKeyEnter,
       "abcdefghijk"},
      {"without a label",
       "",
       "abcdef",
       {Click(4, 19), Key('X'), Key(kKeyEnter)},
       kKeyEnter,
       "Xabcdef"},
      {"a click in the label does nothing: a character still replaces the text",
       "Name",
       "abcdef",
       {Click(7, 20), Key('X'), Key(kKeyEnter)},
       kKeyEnter,
       "X"},
      {"a click on the frame or outside does nothing",
       "Name",
       "abcdef",
       {Click(11, 19), Click(23, 20), Click(60, 5), Key('X'), Key(kKeyEnter)},
       kKeyEnter,
       "X"},
      {"the wheel does nothing",
       "Name",
       "abcdef",
       {Wheel(1), Key('X'), Key(kKeyEnter)},
       kKeyEnter,
       "X"},
      {"a click parts two Esc keys",
       "Name",
       "abc",
       {Key('z'), Key(kKeyEsc), Click(12, 20), Key(kKeyEsc), Key(kKeyEnter)},
       kKeyEnter,
       "abc"},
      {"Esc, Esc still ends the edit",
       "Name",
       "abc",
       {Key('z'), Key(kKeyEsc), Key(kKeyEsc)},
       kKeyEsc,
       "abc"},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    screentest::FillTable(screentest::NumberedNames(5));
    ConsoleState before = ConsoleState::Now();
    Edit edit = EditWith(c.label, 12, c.initial, c.steps);
    EXPECT_EQ(edit.key, c.key);
    EXPECT_EQ(edit.text, c.text);
    EXPECT_EQ(edit.seen.size(), c.steps.size());
    screentest::ExpectSameConsole(before);
    TearDown();
  }
}

TEST_F(MouseInPicker, ClickInTheFieldShowsTheCursorThere) {
  screentest::FillTable(screentest::NumberedNames(5));
  Edit edit = EditWith("Name", 12, "abcdef", {Click(14, 20), Click(21, 20), Key(kKeyEnter)});
  EXPECT_EQ(edit.seen[1].cursorColumn, 14);
  EXPECT_EQ(edit.seen[1].cursorRow, 20);
  // Beyond the text: after its last character.
  EXPECT_EQ(edit.seen[2].cursorColumn, 17);
}

TEST_F(MouseInPicker, MenuOpenedFromTheEditorTakesClicks) {
  screentest::FillTable(screentest::NumberedNames(5));
  // The menu opens over the field at its default place; a double click on
  // its third row ends the edit with that entry.
  Edit edit =
      EditWith("Name", 12, "x",
               {Key(kKeyDown), Click(kRowColumn, MenuRow(3)), Click(kRowColumn, MenuRow(3))});
  EXPECT_EQ(edit.key, kKeyEnter);
  EXPECT_EQ(edit.text, screentest::NumberedNames(5)[2]);
}

TEST_F(MouseInPicker, NoFileBoxEndsAtAClickAnywhereButNotAtTheWheel) {
  screentest::FillTable({});
  ConsoleState before = ConsoleState::Now();
  StepFeeder feeder({Wheel(1), Click(0, 0)});
  KeyCode result = 0;
  ASSERT_EQ(RunMenu(result), kRunGoesOn);
  EXPECT_EQ(feeder.seen().size(), 2u);
  EXPECT_NE(result, kKeyEnter);
  EXPECT_NE(result, kKeyRunEnding);
  screentest::ExpectSameConsole(before);
  EXPECT_FALSE(testmachine::ScriptRanDry());
}

TEST_F(MouseInPicker, CtrlBreakEndsTheWaitAsWithoutAMouse) {
  screentest::FillTable(screentest::NumberedNames(5));
  testmachine::TypeBreak();
  KeyCode result = 0;
  ASSERT_EQ(RunMenu(result), kRunGoesOn);
  EXPECT_EQ(result, kKeyRunEnding);
  EXPECT_EQ(RunEndCode(), 255);
}

TEST(PickerWithoutMouse, KeysAreReadWithoutPollingAndTheDriverIsLeftAlone) {
  screentest::FreshPicker();
  screentest::FillTable(screentest::NumberedNames(5));
  testmachine::TypeKey(kKeyDown);
  testmachine::TypeKey(kKeyEnter);
  KeyCode result = 0;
  ASSERT_EQ(RunMenu(result), kRunGoesOn);
  EXPECT_EQ(result, kKeyEnter);
  EXPECT_EQ(CurrentIndex, 2);
  // Two reads, no polls and no idle waits: as the keys alone always were.
  EXPECT_EQ(testmachine::KeyPolls(), 2u);
  EXPECT_TRUE(testmachine::IdleDeadlines().empty());
}

}  // namespace
