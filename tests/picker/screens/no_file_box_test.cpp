// The no-file box: its place and bytes, the double frame whatever the style,
// no choice whatever key closes it, and the screen as it was afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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
using screentest::TextIn;

class NoFileBox : public ::testing::Test {
 protected:
  void SetUp() override {
    screentest::FreshPicker();
    screentest::FillTable({});
    // A blank frame style: the box keeps its double frame all the same.
    FrameCharsOfStyle(0, PickerOptions.FrameChars);
  }
};

TEST_F(NoFileBox, GoldenScreenWithTheDefaultMask) {
  ConsoleState before = ConsoleState::Now();
  KeyFeeder feeder({kKeyEnter});
  KeyCode result = 0;
  ASSERT_EQ(RunMenu(result), kRunGoesOn);
  ASSERT_EQ(feeder.seen().size(), 1u);
  const std::vector<uint8_t>& screen = feeder.seen()[0].screen;

  // Columns 40-66 and rows 10-12, 1-based.
  const std::string message =
      " Nen\xA1 \x91\xA0"
      "dn\x98 soubor  *.*  ";
  const std::string rows[] = {
      "\xC9" + std::string(25, '\xCD') + "\xBB",
      "\xBA" + message + "\xBA",
      "\xC8" + std::string(25, '\xCD') + "\xBC",
  };
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(TextIn(screen, 39, 9 + r, 27), rows[r]) << r;
    for (int c = 39; c <= 65; ++c) ASSERT_EQ(AttrIn(screen, c, 9 + r), 0x4E) << c;
    EXPECT_EQ(TextIn(screen, 38, 9 + r, 1), TextIn(before.screen, 38, 9 + r, 1));
    EXPECT_EQ(TextIn(screen, 66, 9 + r, 1), TextIn(before.screen, 66, 9 + r, 1));
  }
  EXPECT_EQ(TextIn(screen, 39, 8, 27), TextIn(before.screen, 39, 8, 27));
  EXPECT_EQ(TextIn(screen, 39, 12, 27), TextIn(before.screen, 39, 12, 27));
  // The box leaves the cursor where the window put it, visible.
  EXPECT_FALSE(feeder.seen()[0].cursorHidden);

  EXPECT_NE(result, kKeyEnter);
  screentest::ExpectSameConsole(before);
}

TEST_F(NoFileBox, AnyKeyClosesItWithoutAChoice) {
  const int keys[] = {kKeyEnter, kKeyEsc, 'x', kKeyDown, ' '};
  for (int key : keys) {
    SetUp();
    screentest::SetText(PickerOptions.FileMask, "c:\\tex\\*.tex");
    PickerOptions.MenuLeft = 3;
    PickerOptions.MenuTop = 20;
    ConsoleState before = ConsoleState::Now();
    KeyFeeder feeder({key});
    KeyCode result = 0;
    EXPECT_EQ(RunMenu(result), kRunGoesOn);
    EXPECT_NE(result, kKeyEnter);
    ASSERT_EQ(feeder.seen().size(), 1u);
    // 20 bytes, the mask's 12 and two blanks: a box 36 cells wide.
    EXPECT_EQ(CharIn(feeder.seen()[0].screen, 2 + 35, 19), 0xBB);
    EXPECT_EQ(TextIn(feeder.seen()[0].screen, 3 + 20, 20, 14), "c:\\tex\\*.tex  ");
    screentest::ExpectSameConsole(before);
    EXPECT_EQ(testmachine::KeysLeft(), 0u);
  }
}

}  // namespace
