// The text screen's size as the console services and the picker's layout
// count it. The DOS build knows one screen, 80x25, and compiles these to
// constants; a host with long names has the size its host screen was given
// (host_screen.h), 80x25 until then. The one switch of the screen's size.
#ifndef PLATFORM_SCREEN_SIZE_H
#define PLATFORM_SCREEN_SIZE_H

#include <stdint.h>

#if PLATFORM_LONG_NAMES
uint8_t ScreenColumnCount();
uint8_t ScreenRowCount();
#else
inline uint8_t ScreenColumnCount() {
  return 80;
}
inline uint8_t ScreenRowCount() {
  return 25;
}
#endif

#endif
