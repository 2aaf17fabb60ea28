// Console start-up rules: the attribute under the cursor, the video segment,
// modes the console will not keep, and the retrace wait flag.
#include <gtest/gtest.h>

#include "platform/console.h"
#include "test_machine.h"

namespace {

// Each test starts from a freshly reset machine.
class ConsoleStart : public ::testing::Test {
 protected:
  void SetUp() override { testmachine::Reset(); }
};

TEST_F(ConsoleStart, TakesTheAttributeUnderTheCursorWithoutBlink) {
  struct Case {
    uint8_t attribute;
    uint8_t expected;
  };
  // The blink bit (bit 7) is dropped from the attribute found under the cursor. So 0x9E gives 0x1E
  // and 0xF0 gives 0x70.
  const Case cases[] = {{0x1E, 0x1E}, {0x9E, 0x1E}, {0xF0, 0x70}, {0x00, 0x00}};
  for (const Case& c : cases) {
    testmachine::Reset();
    testmachine::SetCell(12, 7, 'x', c.attribute);
    testmachine::SetCursor(12, 7);
    StartConsole();
    EXPECT_EQ(TextAttribute, c.expected) << int(c.attribute);
    EXPECT_EQ(WindowTopLeft, 0x0000);
    // The window becomes the whole screen: row 24 in the high byte and column 79 in the low,
    // 0x184F.
    EXPECT_EQ(WindowBottomRight, 0x184F);
  }
}

TEST_F(ConsoleStart, KeepsTextModesAndPutsOthersIntoModeThree) {
  struct Case {
    uint8_t mode;
    bool vga;
    uint8_t modeAfter;
    uint8_t snowCheck;
  };
  // BIOS byte 0x49 holds the video mode. Modes 0, 2, 3 and 7 are kept, and 5 and 0x13 are switched
  // to 3. SnowCheck is 1 only for the colour cases on a CGA; mode 7 never sets it, on CGA or VGA.
  const Case cases[] = {
      {3, true, 3, 0},  {3, false, 3, 1}, {0, false, 0, 1}, {2, false, 2, 1},
      {7, false, 7, 0}, {7, true, 7, 0},  {5, false, 3, 1}, {0x13, true, 3, 0},
  };
  for (const Case& c : cases) {
    testmachine::Reset();
    testmachine::SetBiosByte(0x49, c.mode);
    testmachine::UseCga(!c.vga);
    testmachine::SetCell(0, 0, 'q', 0x4F);
    StartConsole();
    SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " vga " << c.vga);
    EXPECT_EQ(testmachine::BiosByte(0x49), c.modeAfter);
    EXPECT_EQ(SnowCheck, c.snowCheck);
    // A mode set clears the screen, so the attribute comes from a blank.
    bool modeChanged = c.modeAfter != c.mode;
    EXPECT_EQ(TextAttribute, modeChanged ? 0x07 : 0x4F);
  }
}

TEST_F(ConsoleStart, MonochromeModeUsesSegmentB000) {
  testmachine::SetBiosByte(0x49, 7);
  uint8_t screen[kScreenBytes];
  // Byte i holds i, so the second cell gets character 2 under attribute 3. Read back as a cell,
  // that is 0x0302.
  for (uint16_t i = 0; i < kScreenBytes; ++i) screen[i] = static_cast<uint8_t>(i);
  testmachine::ClearEvents();
  RestoreScreen(screen);
  auto stores = testmachine::VideoStores();
  ASSERT_EQ(stores.size(), kScreenBytes);
  for (const auto& event : testmachine::Events()) {
    if (event.kind == testmachine::EventKind::kVideoStore) {
      ASSERT_EQ(event.segment, 0xB000);
    }
  }
  EXPECT_EQ(testmachine::Cell(1, 0), 0x0302);
}

// The second StartConsole must not redo its rules. The attribute 0x31 and the window corner 5,5
// (packed as 0x0404) both survive it.
TEST_F(ConsoleStart, RunsItsRulesOnlyOnce) {
  testmachine::SetCell(0, 0, ' ', 0x2A);
  StartConsole();
  TextAttribute = 0x31;
  SetWindow(5, 5, 10, 10);
  StartConsole();
  ClearWindow();
  EXPECT_EQ(TextAttribute, 0x31);
  EXPECT_EQ(WindowTopLeft, 0x0404);
}

}  // namespace
