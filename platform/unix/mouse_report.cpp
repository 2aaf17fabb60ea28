// Terminal mouse reports -> what the mouse did.
#include "mouse_report.h"

namespace unixhost {

namespace {

// Bits of the button code; the Shift, Meta and Ctrl bits (4, 8, 16) are never looked at, since
// only the low two bits name the button.
const int kMoveFlag = 32;
const int kWheelFlag = 64;
const int kExtraButtonsFlag = 128;
const int kX10Offset = 32;

// 1-based to 0-based, clamped: 0 or less gives 0, 300 gives 255.
uint8_t Cell(long oneBased) {
  if (oneBased < 1) return 0;
  return oneBased > 255 ? 255 : static_cast<uint8_t>(oneBased - 1);
}

bool Decode(long code, bool release, long x, long y, MouseReport* report) {
  if (code < 0 || (code & kExtraButtonsFlag) != 0) return false;
  report->column = Cell(x);
  report->row = Cell(y);
  report->button = static_cast<uint8_t>(code & 3);
  // Checked before the move bit: button 0 is the wheel turned away, 1 towards.
  if ((code & kWheelFlag) != 0) {
    if (report->button > 1) return false;  // the horizontal wheel
    report->action = report->button == 0 ? MouseReport::kWheelAway : MouseReport::kWheelTowards;
    return true;
  }
  if ((code & kMoveFlag) != 0) {
    report->action = MouseReport::kMove;
    return true;
  }
  // The X10 form says a release only by button 3; SGR says it by its final 'm'.
  report->action = release || report->button == 3 ? MouseReport::kRelease : MouseReport::kPress;
  return true;
}

// A decimal number from *at; false when there is no digit there.
bool Number(const char* sequence, size_t length, size_t* at, long* value) {
  size_t start = *at;
  *value = 0;
  while (*at < length && sequence[*at] >= '0' && sequence[*at] <= '9') {
    // Digits past the cap are still consumed, but the value stops growing, so long never
    // overflows.
    if (*value < 100000) *value = *value * 10 + (sequence[*at] - '0');
    ++*at;
  }
  return *at > start;
}

}  // namespace

bool ParseSgrMouseReport(const char* sequence, size_t length, MouseReport* report) {
  // Nine bytes is the shortest report: ESC [ < 0 ; 1 ; 1 M.
  if (length < 9 || sequence[0] != '\033' || sequence[1] != '[' || sequence[2] != '<') return false;
  char final = sequence[length - 1];
  if (final != 'M' && final != 'm') return false;
  long values[3];
  size_t at = 3;
  for (int i = 0; i < 3; ++i) {
    if (!Number(sequence, length - 1, &at, &values[i])) return false;
    if (i < 2 && (at >= length - 1 || sequence[at++] != ';')) return false;
  }
  if (at != length - 1) return false;
  return Decode(values[0], final == 'm', values[1], values[2], report);
}

bool ParseX10MouseReport(uint8_t code, uint8_t x, uint8_t y, MouseReport* report) {
  if (code < kX10Offset) return false;
  // X10 coordinates below 32 come out negative, and Cell makes them column or row 0.
  return Decode(code - kX10Offset, false, x - kX10Offset, y - kX10Offset, report);
}

}  // namespace unixhost
