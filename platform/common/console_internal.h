// What the console's parts share: the cursor through the video BIOS, the
// corners of the current window, and the state a test machine resets.
#ifndef PLATFORM_COMMON_CONSOLE_INTERNAL_H
#define PLATFORM_COMMON_CONSOLE_INTERNAL_H

#include <stdint.h>

// Forgets the start-up and any key the console holds, and puts the window,
// TextAttribute and SnowCheck back to their values before StartConsole, as at
// the beginning of a run. A host that runs several programs in one process
// (the test machine) calls it between them.
void ResetConsoleState();

namespace console {

// Page 0's cursor, 0-based screen column and row (int 10h 03h / 02h).
void ReadCursor(uint8_t& column, uint8_t& row);
void PlaceCursor(uint8_t column, uint8_t row);

// 0xB000 in mode 7, else 0xB800, looked up afresh from the BIOS mode byte.
uint16_t VideoSegmentNow();
// Low byte of the BIOS column count.
uint8_t ScreenColumnsNow();

inline uint8_t WindowLeft(uint16_t corner) {
  return static_cast<uint8_t>(corner);
}
inline uint8_t WindowTop(uint16_t corner) {
  return static_cast<uint8_t>(corner >> 8);
}

// Drops a held key and a pending scan code (keys.cpp).
void ForgetHeldKeys();

}  // namespace console

#endif
