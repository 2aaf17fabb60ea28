// Console mouse events in the mouse driver's terms.
#include "mouse_reports.h"

#include <gtest/gtest.h>

namespace winhost {
namespace {

// The buttons held before the event as bits (1 left, 2 right, as the rows use them), the console's
// button state and event flags, and the effect expected.
struct MouseCase {
  const char* what;
  uint8_t before;
  uint32_t state;
  uint32_t flags;
  MouseEffect effect;
};

// An effect holds the buttons now down, those newly pressed, those released, and the wheel
// notches: before 1 with both buttons now down gives pressed 2. The wheel amount sits in the
// state's high half with its sign turned over, so 120 gives -1 and -240 gives 2, and 30 still
// counts as one notch.
const MouseCase kCases[] = {
    {"a move with nothing down", 0, 0, 1, {0, 0, 0, 0}},
    {"left press", 0, kLeftButtonDown, 0, {1, 1, 0, 0}},
    {"left held while moving", 1, kLeftButtonDown, 1, {1, 0, 0, 0}},
    {"left release", 1, 0, 0, {0, 0, 1, 0}},
    {"right press with left held", 1, kLeftButtonDown | kRightButtonDown, 0, {3, 2, 0, 0}},
    {"both released at once", 3, 0, 0, {0, 0, 3, 0}},
    {"other buttons ignored", 0, 0x0004, 0, {0, 0, 0, 0}},
    {"wheel away from the person", 0, 120u << 16, kWheeled, {0, 0, 0, -1}},
    {"wheel towards the person, two notches",
     0,
     static_cast<uint32_t>(-240) << 16,
     kWheeled,
     {0, 0, 0, 2}},
    {"a fine turn counts as a notch", 0, 30u << 16, kWheeled, {0, 0, 0, -1}},
    {"wheel with the left button held", 1, 120u << 16 | kLeftButtonDown, kWheeled, {1, 0, 0, -1}},
};

TEST(EffectOfMouseEvent, TableOfEvents) {
  for (const MouseCase& c : kCases) {
    MouseEffect effect = EffectOfMouseEvent(c.before, c.state, c.flags);
    EXPECT_EQ(effect.buttons, c.effect.buttons) << c.what;
    EXPECT_EQ(effect.pressed, c.effect.pressed) << c.what;
    EXPECT_EQ(effect.released, c.effect.released) << c.what;
    EXPECT_EQ(effect.wheel, c.effect.wheel) << c.what;
  }
}

}  // namespace
}  // namespace winhost
