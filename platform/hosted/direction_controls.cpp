// The characters that reorder or break a terminal's row (host_screen.h): one
// rule for the long-name screens and for standard output on a terminal.
#include "platform/host_screen.h"

bool IsDirectionControl(uint32_t c) {
  return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x2028 && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069);
}
