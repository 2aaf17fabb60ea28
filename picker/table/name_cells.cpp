/*
 * Reads long names one character at a time, maps typed screen bytes to characters, and folds Latin
 * case so that comparisons can ignore it. Any byte that starts no valid sequence reads as
 * kInvalidByteBase plus the byte and moves i by one, so decoding always moves on.
 */
#include "table/name_cells.h"

#include <platform/screen_code_page.h>

uint32_t NextCharacter(const char* chars, uint16_t length, uint16_t& i) {
  uint8_t lead = static_cast<uint8_t>(chars[i]);
  uint32_t invalid = kInvalidByteBase + lead;
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  uint8_t more;
  uint32_t value;
  uint32_t least;  // smaller values are overlong forms
  if (lead >= 0xC2 && lead < 0xE0) {
    more = 1;
    value = lead & 0x1Fu;
    least = 0x80;
  } else if (lead >= 0xE0 && lead < 0xF0) {
    more = 2;
    value = lead & 0x0Fu;
    least = 0x800;
  } else if (lead >= 0xF0 && lead < 0xF5) {
    more = 3;
    value = lead & 0x07u;
    least = 0x10000;
  } else {
    ++i;
    return invalid;
  }
  // The lead needs more bytes after it; with two bytes left and more 2, one continuation is
  // missing.
  if (length - i <= more) {
    ++i;
    return invalid;
  }
  for (uint8_t k = 1; k <= more; ++k) {
    uint8_t next = static_cast<uint8_t>(chars[i + k]);
    if ((next & 0xC0) != 0x80) {
      ++i;
      return invalid;
    }
    value = value << 6 | (next & 0x3Fu);
  }
  // Overlong forms, values past U+10FFFF and surrogates are refused; E0 80 80 decodes to 0, below
  // 0x800.
  if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    ++i;
    return invalid;
  }
  i = static_cast<uint16_t>(i + 1 + more);
  return value;
}

uint32_t CharacterForKey(uint8_t key) {
  return key < 0x80 ? key : UnicodeForScreenByte(key);
}

uint32_t FoldCase(uint32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  // Latin-1 capitals fold by +32, except 0xD7, which is a sign.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  if (c < 0x100 || c > 0x17F) return c;
  // Latin Extended-A pairs each capital with the small letter after it,
  // except in two runs where the capital is the odd one.
  bool oddCapitals = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
  if (oddCapitals) return (c & 1u) != 0 ? c + 1 : c;
  if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x178 || c == 0x17F) return c;
  // Even capitals take the next value: 0x100 becomes 0x101.
  return (c & 1u) == 0 ? c + 1 : c;
}
