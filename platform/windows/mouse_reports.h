// Mouse events of the Windows console in the DOS mouse driver's terms: which
// buttons went down or up and how far the wheel turned. Pure translation
// with no Windows headers, so it is tested on every host.
#ifndef PLATFORM_WINDOWS_MOUSE_REPORTS_H
#define PLATFORM_WINDOWS_MOUSE_REPORTS_H

#include <stdint.h>

namespace winhost {

// Bits of MOUSE_EVENT_RECORD's dwButtonState and dwEventFlags.
const uint32_t kLeftButtonDown = 0x0001;   // FROM_LEFT_1ST_BUTTON_PRESSED
const uint32_t kRightButtonDown = 0x0002;  // RIGHTMOST_BUTTON_PRESSED
const uint32_t kWheeled = 0x0004;          // MOUSE_WHEELED

struct MouseEffect {
  uint8_t buttons;   // bit 0 left, bit 1 right, as they are after the event
  uint8_t pressed;   // the buttons that went down with it
  uint8_t released;  // the buttons that came up with it
  int wheel;         // notches, > 0 towards the person
};

// The effect of one event, given the buttons down before it.
MouseEffect EffectOfMouseEvent(uint8_t buttonsBefore, uint32_t buttonState, uint32_t eventFlags);

}  // namespace winhost

#endif
