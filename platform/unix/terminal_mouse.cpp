// The person's terminal as the software PC's mouse: curses asks the
// terminal for its mouse reports in the form its description names (the SGR
// form where it has it), the keyboard takes them from the terminal's bytes,
// and they feed the driver; the terminal's own pointer is the pointer.
// Reports are asked for when the program first resets the driver and
// stopped when the session ends, whatever the ending.
#include <curses.h>

#include "mouse_report.h"
#include "pcmodel.h"
#include "platform/screen_size.h"
#include "terminal_session.h"

namespace unixhost {

namespace {

const mmask_t kReports = BUTTON1_PRESSED | BUTTON1_RELEASED | BUTTON3_PRESSED | BUTTON3_RELEASED |
                         BUTTON4_PRESSED | BUTTON5_PRESSED;

bool gReporting = false;

class TerminalMouse : public pcmodel::Mouse {
 public:
  bool Start() override {
    if (!TerminalIsOpen()) return false;
    if (!gReporting) {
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

void FeedMouseReport(const MouseReport& report) {
  // The terminal's cell, as the PC screen's that the view shows there.
  int column, row;
  ViewOrigin(&column, &row);
  column += report.column;
  row += report.row;
  int lastColumn = ScreenColumnCount() - 1;
  int lastRow = ScreenRowCount() - 1;
  pcmodel::MouseMovedTo(static_cast<uint8_t>(column < lastColumn ? column : lastColumn),
                        static_cast<uint8_t>(row < lastRow ? row : lastRow));
  switch (report.action) {
    case MouseReport::kPress:
    case MouseReport::kRelease:
      // The PC's right button is the terminal's third; a release that does
      // not say of which button lets go of every one.
      for (uint8_t button = 0; button < 2; ++button) {
        if (report.button == 3 || report.button == button * 2) {
          pcmodel::MouseButtonChanged(button, report.action == MouseReport::kPress);
        }
      }
      break;
    case MouseReport::kWheelAway:
      pcmodel::MouseWheelTurned(-1);
      break;
    case MouseReport::kWheelTowards:
      pcmodel::MouseWheelTurned(1);
      break;
    case MouseReport::kMove:
      break;
  }
}

void RestartMouseReports() {
  if (!gReporting) return;
  // Curses sends nothing for a mask it believes already set.
  mousemask(0, nullptr);
  mousemask(kReports, nullptr);
}

void StopMouseReports() {
  if (!gReporting) return;
  gReporting = false;
  mousemask(0, nullptr);
}

}  // namespace unixhost
