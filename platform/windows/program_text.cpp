#include "program_text.h"

#include <stdint.h>

#include "code_page.h"

namespace winhost {

namespace {

// The length of the well-formed UTF-8 sequence at data (2 to 4 bytes), or 0;
// character is set only for a sequence, so that a lone lead byte is still
// read as the code page's character.
size_t Utf8SequenceAt(const uint8_t* data, size_t count, uint32_t& character) {
  uint8_t lead = data[0];
  size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
  if (length == 0 || length > count) return 0;
  uint32_t value = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    if ((data[i] & 0xC0) != 0x80) return 0;
    value = value << 6 | (data[i] & 0x3Fu);
  }
  // Overlong forms, surrogates and beyond Unicode are no characters.
  const uint32_t least[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < least[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    return 0;
  }
  character = value;
  return length;
}

}  // namespace

size_t WideOfProgramText(const char* data, size_t count, bool namesInUtf8, wchar_t* wide) {
  size_t used = 0;
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(data);
  for (size_t i = 0; i < count;) {
    uint32_t character = bytes[i];
    size_t length =
        character >= 0x80 && namesInUtf8 ? Utf8SequenceAt(bytes + i, count - i, character) : 0;
    if (length == 0) {
      if (character >= 0x80) character = hosted::UnicodeForByte(bytes[i]);
      length = 1;
    }
    if (character >= 0x10000) {
      // Windows's characters are UTF-16: beyond its first plane a pair.
      character -= 0x10000;
      wide[used++] = static_cast<wchar_t>(0xD800 + (character >> 10));
      wide[used++] = static_cast<wchar_t>(0xDC00 + (character & 0x3FF));
    } else {
      wide[used++] = static_cast<wchar_t>(character);
    }
    i += length;
  }
  return used;
}

}  // namespace winhost
