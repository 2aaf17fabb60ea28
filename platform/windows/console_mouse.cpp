// The console's mouse as the software PC's mouse: its mouse events, taken
// from the console's input queue with the events before a key, feed the
// driver; the console's own pointer is the pointer. The events are asked for
// when the program first resets the driver; the input modes go back at the
// end of the session.
#include "console_session.h"
#include "mouse_reports.h"
#include "pcmodel.h"
#include "windows_host.h"

namespace winhost {

namespace {

bool gReporting = false;
uint8_t gButtons = 0;

class ConsoleMouse : public pcmodel::Mouse {
 public:
  bool Start() override {
    if (!ConsoleIsOpen()) return false;
    if (!gReporting) {
      DWORD mode = 0;
      GetConsoleMode(ConsoleInput(), &mode);
      // Extended flags without quick edit: clicks go to the program, not to
      // the console's selection.
      mode = (mode | ENABLE_MOUSE_INPUT | ENABLE_EXTENDED_FLAGS) & ~static_cast<DWORD>(ENABLE_QUICK_EDIT_MODE);
      if (!SetConsoleMode(ConsoleInput(), mode)) return false;
      gReporting = true;
      gButtons = 0;
    }
    return true;
  }
  void Poll() override { TakeEventsBeforeKey(); }
};

ConsoleMouse gMouse;

}  // namespace

pcmodel::Mouse& ConsoleMousePort() {
  return gMouse;
}

void FeedMouse(const MOUSE_EVENT_RECORD& event) {
  if (!gReporting) return;
  uint8_t column;
  uint8_t row;
  ScreenCellOf(event.dwMousePosition.X, event.dwMousePosition.Y, &column, &row);
  pcmodel::MouseMovedTo(column, row);
  MouseEffect effect = EffectOfMouseEvent(gButtons, event.dwButtonState, event.dwEventFlags);
  for (uint8_t button = 0; button < 2; ++button) {
    if ((effect.pressed >> button & 1) != 0) pcmodel::MouseButtonChanged(button, true);
    if ((effect.released >> button & 1) != 0) pcmodel::MouseButtonChanged(button, false);
  }
  gButtons = effect.buttons;
  if (effect.wheel != 0) pcmodel::MouseWheelTurned(effect.wheel);
}

void StopMouseReports() {
  gReporting = false;
}

}  // namespace winhost
