// The screen's code page seen from Unicode, for text that a host with long
// names holds as UTF-8. Only such hosts provide it (PLATFORM_LONG_NAMES).
#ifndef PLATFORM_SCREEN_CODE_PAGE_H
#define PLATFORM_SCREEN_CODE_PAGE_H

#include <stdint.h>

// The screen byte shown for what cannot be shown (■): a character the code
// page does not hold, a control character, a byte that is no character.
const uint8_t kPlaceholderByte = 0xFE;

// The screen byte that shows the character, or -1 when the code page has
// none.
int16_t ScreenByteForUnicode(uint32_t unicode);
// The character that a screen byte shows.
uint32_t UnicodeForScreenByte(uint8_t byte);

#endif
