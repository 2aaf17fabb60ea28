// The mouse services over the software PC's driver: no mouse without a
// device, the pointer's show and hide count, the presses and releases of
// each button counted with the cell of the last, the wheel, and a reset.
#include <gtest/gtest.h>

#include "platform/mouse.h"
#include "test_machine.h"

namespace {

// Each test starts from a reset machine with no mouse connected until a test calls ConnectMouse.
class MouseServices : public ::testing::Test {
 protected:
  void SetUp() override { testmachine::Reset(); }
};

// Without ConnectMouse, ResetMouse reports zero buttons. A click, the state and the pointer all
// stay silent.
TEST_F(MouseServices, WithoutADeviceThereIsNoMouseAndNothingAnswers) {
  EXPECT_EQ(ResetMouse(), 0);
  testmachine::MouseClick(10, 5);
  MouseButtonEvents events;
  TakeMouseReleases(kLeftButton, events);
  EXPECT_EQ(events.Count, 0);
  MouseState state;
  ReadMouseState(state);
  EXPECT_EQ(state.Buttons, 0);
  ShowMousePointer();
  EXPECT_FALSE(testmachine::MousePointerShown());
}

TEST_F(MouseServices, ResetFindsTwoButtonsWithThePointerHiddenInTheMiddle) {
  testmachine::ConnectMouse();
  // The result is the number of buttons.
  EXPECT_EQ(ResetMouse(), 2);
  EXPECT_FALSE(testmachine::MousePointerShown());
  MouseState state;
  ReadMouseState(state);
  // After a reset the pointer sits in the middle of the 80 by 25 text screen, at 40,12, hidden.
  EXPECT_EQ(state.Column, 40);
  EXPECT_EQ(state.Row, 12);
  EXPECT_EQ(state.Buttons, 0);
  EXPECT_EQ(state.Wheel, 0);
}

// The pointer is shown only when shows have caught up with hides, and extra shows are not saved
// up. Trace: the reset hides it; a show displays it; a second show changes nothing. One hide hides
// it, a second hide needs two shows to undo, and a new reset hides it again.
TEST_F(MouseServices, PointerShowsOnlyWhenEveryHideHasItsShow) {
  testmachine::ConnectMouse();
  ResetMouse();
  ShowMousePointer();
  EXPECT_TRUE(testmachine::MousePointerShown());
  // A show too many does not carry over to the next hide.
  ShowMousePointer();
  HideMousePointer();
  EXPECT_FALSE(testmachine::MousePointerShown());
  HideMousePointer();
  ShowMousePointer();
  EXPECT_FALSE(testmachine::MousePointerShown());
  ShowMousePointer();
  EXPECT_TRUE(testmachine::MousePointerShown());
  ResetMouse();
  EXPECT_FALSE(testmachine::MousePointerShown());
}

TEST_F(MouseServices, PressesAndReleasesAreCountedPerButtonUntilAsked) {
  testmachine::ConnectMouse();
  ResetMouse();
  // Each click is a press and a release of the left button, so the counts end at two, with the
  // cell of the second click, 79,24.
  testmachine::MouseClick(10, 5);
  testmachine::MouseClick(79, 24);
  testmachine::MouseMove(3, 4);
  testmachine::MousePress(kRightButton);

  MouseState state;
  ReadMouseState(state);
  // Bit 1 of Buttons, value 2, is the right button.
  EXPECT_EQ(state.Buttons, 2);  // the right one is down
  EXPECT_EQ(state.Column, 3);
  EXPECT_EQ(state.Row, 4);

  MouseButtonEvents events;
  TakeMousePresses(kLeftButton, events);
  EXPECT_EQ(events.Count, 2);
  EXPECT_EQ(events.Column, 79);
  EXPECT_EQ(events.Row, 24);
  TakeMouseReleases(kLeftButton, events);
  EXPECT_EQ(events.Count, 2);
  EXPECT_EQ(events.Column, 79);
  // Taking the events zeroes the count. The cell from the last call stays in events.
  TakeMouseReleases(kLeftButton, events);
  EXPECT_EQ(events.Count, 0);
  // The cell of the last one stays.
  EXPECT_EQ(events.Column, 79);

  TakeMouseReleases(kRightButton, events);
  EXPECT_EQ(events.Count, 0);
  TakeMousePresses(kRightButton, events);
  EXPECT_EQ(events.Count, 1);
  EXPECT_EQ(events.Column, 3);
  EXPECT_EQ(events.Row, 4);
}

// A release of a button already up, or a press of one already down, is not counted. Only the first
// of the two presses shows.
TEST_F(MouseServices, AButtonThatDoesNotChangeIsNotCounted) {
  testmachine::ConnectMouse();
  ResetMouse();
  testmachine::MouseRelease(kLeftButton);  // never pressed
  testmachine::MousePress(kLeftButton);
  testmachine::MousePress(kLeftButton);
  MouseButtonEvents events;
  TakeMouseReleases(kLeftButton, events);
  EXPECT_EQ(events.Count, 0);
  TakeMousePresses(kLeftButton, events);
  EXPECT_EQ(events.Count, 1);
}

TEST_F(MouseServices, WheelNotchesAddUpUntilRead) {
  testmachine::ConnectMouse();
  ResetMouse();
  testmachine::MouseWheel(1);
  testmachine::MouseWheel(1);
  testmachine::MouseWheel(-3);
  MouseState state;
  ReadMouseState(state);
  // Notches add up as signed: 1 + 1 - 3 = -1. Reading empties the total.
  EXPECT_EQ(state.Wheel, -1);
  ReadMouseState(state);
  EXPECT_EQ(state.Wheel, 0);
  // More than one read can hold comes in parts.
  testmachine::MouseWheel(300);
  ReadMouseState(state);
  // 300 notches come out as 127, 127 and then 46, which adds up to 300.
  EXPECT_EQ(state.Wheel, 127);
  ReadMouseState(state);
  EXPECT_EQ(state.Wheel, 127);
  ReadMouseState(state);
  EXPECT_EQ(state.Wheel, 46);
}

// ResetMouse zeroes the button counts and the wheel and ends the news. Taking the presses also
// ends news that a new click brought.
TEST_F(MouseServices, ResetClearsTheCountsAndNewsEndsWhenAsked) {
  testmachine::ConnectMouse();
  ResetMouse();
  testmachine::MouseClick(1, 1);
  testmachine::MouseWheel(2);
  EXPECT_TRUE(testmachine::MouseHasNews());
  ResetMouse();
  EXPECT_FALSE(testmachine::MouseHasNews());
  MouseButtonEvents events;
  TakeMouseReleases(kLeftButton, events);
  EXPECT_EQ(events.Count, 0);
  MouseState state;
  ReadMouseState(state);
  EXPECT_EQ(state.Wheel, 0);

  testmachine::MouseClick(1, 1);
  EXPECT_TRUE(testmachine::MouseHasNews());
  TakeMousePresses(kLeftButton, events);
  EXPECT_FALSE(testmachine::MouseHasNews());
}

}  // namespace
