#include "mouse_reports.h"

namespace winhost {

MouseEffect EffectOfMouseEvent(uint8_t buttonsBefore, uint32_t buttonState, uint32_t eventFlags) {
  MouseEffect effect = {0, 0, 0, 0};
  if ((buttonState & kLeftButtonDown) != 0) effect.buttons |= 1;
  if ((buttonState & kRightButtonDown) != 0) effect.buttons |= 2;
  effect.pressed = static_cast<uint8_t>(effect.buttons & ~buttonsBefore);
  effect.released = static_cast<uint8_t>(buttonsBefore & ~effect.buttons);
  if ((eventFlags & kWheeled) != 0) {
    // The high word is the turn in 120ths of a notch, > 0 away from the
    // person; a smaller turn still counts as one notch.
    int delta = static_cast<int16_t>(buttonState >> 16);
    int notches = delta / 120;
    if (notches == 0 && delta != 0) notches = delta > 0 ? 1 : -1;
    effect.wheel = -notches;
  }
  return effect;
}

}  // namespace winhost
