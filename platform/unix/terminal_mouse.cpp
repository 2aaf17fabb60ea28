// The person's terminal as the software PC's mouse: its mouse reports,
// decoded by curses (the SGR form where the terminal description has it),
// feed the driver; the terminal's own pointer is the pointer. Reports are
// asked for when the program first resets the driver and stopped when the
// session ends, whatever the ending.
#include <curses.h>

#include "pcmodel.h"
#include "terminal_session.h"

namespace unixhost {

namespace {

const mmask_t kReports = BUTTON1_PRESSED | BUTTON1_RELEASED | BUTTON3_PRESSED | BUTTON3_RELEASED |
                         BUTTON4_PRESSED | BUTTON5_PRESSED;

// More than curses keeps (its queue holds 8).
const int kMostReportsAtOnce = 16;

bool gReporting = false;

void FeedDriver(const MEVENT& event) {
  if (event.x >= 0 && event.y >= 0) {
    pcmodel::MouseMovedTo(static_cast<uint8_t>(event.x < 80 ? event.x : 79),
                          static_cast<uint8_t>(event.y < 25 ? event.y : 24));
  }
  mmask_t state = event.bstate;
  if (state & BUTTON1_PRESSED) pcmodel::MouseButtonChanged(0, true);
  if (state & BUTTON1_RELEASED) pcmodel::MouseButtonChanged(0, false);
  if (state & BUTTON3_PRESSED) pcmodel::MouseButtonChanged(1, true);
  if (state & BUTTON3_RELEASED) pcmodel::MouseButtonChanged(1, false);
  // The wheel away from the person is button 4, towards is button 5.
  if (state & BUTTON4_PRESSED) pcmodel::MouseWheelTurned(-1);
  if (state & BUTTON5_PRESSED) pcmodel::MouseWheelTurned(1);
}

class TerminalMouse : public pcmodel::Mouse {
 public:
  bool Start() override {
    if (!TerminalIsOpen()) return false;
    if (!gReporting) {
      // Presses and releases as they come: curses would otherwise hold a
      // press back to see whether it becomes a click.
      mouseinterval(0);
      if (mousemask(kReports, nullptr) == 0 || !has_mouse()) {
        mousemask(0, nullptr);
        return false;
      }
      gReporting = true;
      NoteMouseReporting();
    }
    return true;
  }
  void Poll() override { PumpTerminalInput(); }
};

TerminalMouse gMouse;

}  // namespace

pcmodel::Mouse& TerminalMousePort() {
  return gMouse;
}

void TakeMouseReports() {
  // Curses hands out the reports it has gathered newest first; the driver
  // must see them in the order they came (a press before its release).
  MEVENT events[kMostReportsAtOnce];
  int count = 0;
  while (count < kMostReportsAtOnce && getmouse(&events[count]) == OK) ++count;
  while (count > 0) FeedDriver(events[--count]);
}

void StopMouseReports() {
  if (!gReporting) return;
  gReporting = false;
  mousemask(0, nullptr);
}

}  // namespace unixhost
