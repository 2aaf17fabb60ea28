// The screen's code page for the program logic, from the table the terminal
// draws with.
#include "platform/screen_code_page.h"

#include "code_page.h"

int16_t ScreenByteForUnicode(uint32_t unicode) {
  return static_cast<int16_t>(hosted::ByteForUnicode(unicode));
}

uint32_t UnicodeForScreenByte(uint8_t byte) {
  return hosted::UnicodeForByte(byte);
}
