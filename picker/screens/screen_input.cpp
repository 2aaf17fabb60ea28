#include "screens/screen_input.h"

#include <platform/console.h>
#include <platform/machine.h>
#include <platform/mouse.h>
#include <platform/process.h>

#include "screens/key_input.h"

namespace {

bool gMouse = false;
// Any deadline: the wait ends at the next key or mouse event.
const int32_t kNoDeadline = 0x7FFFFFFF;

// The next mouse event that the screens act on, if there is one. Releases
// of the left button that came in together make one click, on the cell of
// the last: the driver keeps only that cell, and two clicks there would
// choose a row that the person may never have clicked first.
bool TakeMouseEvent(ScreenInput& input) {
  MouseButtonEvents released;
  TakeMouseReleases(kLeftButton, released);
  if (released.Count > 0) {
    input.Kind = kInputClick;
    input.Column = released.Column;
    input.Row = released.Row;
    return true;
  }
  MouseState state;
  ReadMouseState(state);
  if (state.Wheel != 0) {
    input.Kind = kInputWheel;
    input.Notches = state.Wheel;
    return true;
  }
  return false;
}

}  // namespace

void StartScreenInput() {
  gMouse = ResetMouse() > 0;
}

ScreenInput ReadScreenInput() {
  ScreenInput input = {kInputKey, 0, 0, 0, 0};
  if (gMouse) {
    ShowMousePointer();
    // The keyboard is asked without taking the key, so the key itself is
    // read below exactly as without a mouse (Ctrl-Break included).
    while (RunEndCode() == 0 && !BiosKeyWaiting() && !TakeMouseEvent(input)) {
      IdleUntil(kNoDeadline);
    }
    HideMousePointer();
  }
  if (input.Kind == kInputKey) input.Key = ReadKeyCode();
  return input;
}

bool ClickInWindow(const ScreenInput& click, uint8_t& x, uint8_t& y) {
  uint8_t left = static_cast<uint8_t>(WindowTopLeft);
  uint8_t top = static_cast<uint8_t>(WindowTopLeft >> 8);
  uint8_t right = static_cast<uint8_t>(WindowBottomRight);
  uint8_t bottom = static_cast<uint8_t>(WindowBottomRight >> 8);
  if (click.Column < left || click.Column > right || click.Row < top || click.Row > bottom) {
    return false;
  }
  x = static_cast<uint8_t>(click.Column - left + 1);
  y = static_cast<uint8_t>(click.Row - top + 1);
  return true;
}
