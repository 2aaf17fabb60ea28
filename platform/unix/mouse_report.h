// A terminal's mouse reports, in the two forms terminals send once a
// program asks for them: the SGR form (ESC [ < b ; x ; y and M, or m for a
// release) and the older X10 form (ESC [ M and three bytes, each 32 more
// than its value). b is the button code: 0 left, 1 middle, 2 right (3 a
// release in the X10 form, which does not say of which button), plus 4, 8
// and 16 for Shift, Meta and Ctrl, 32 for a move with a button down and 64
// for the wheel; x and y are the 1-based column and row.
#ifndef PLATFORM_UNIX_MOUSE_REPORT_H
#define PLATFORM_UNIX_MOUSE_REPORT_H

#include <stddef.h>
#include <stdint.h>

namespace unixhost {

struct MouseReport {
  enum Action : uint8_t { kPress, kRelease, kMove, kWheelAway, kWheelTowards };
  Action action;
  uint8_t button;  // kPress and kRelease: 0 left, 1 middle, 2 right, 3 any
  uint8_t column;  // 0-based; 255 for anything beyond
  uint8_t row;
};

// A whole SGR report, from its ESC to its final letter; false for anything
// else, and for what the PC's mouse has no part in (the horizontal wheel,
// buttons beyond the third).
bool ParseSgrMouseReport(const char* sequence, size_t length, MouseReport* report);
// The three bytes after ESC [ M.
bool ParseX10MouseReport(uint8_t code, uint8_t x, uint8_t y, MouseReport* report);

}  // namespace unixhost

#endif
