/*
 * Out-of-line loops that ShortText calls with the address of its length byte.
 */
#include "core/short_text.h"

void AppendToText(uint8_t* record, uint8_t max, const char* chars, uint16_t count) {
  uint8_t& length = record[0];
  char* text = reinterpret_cast<char*>(record + 1);
  // Characters past max are dropped without notice, and the length byte grows with each copy.
  for (uint16_t i = 0; i < count && length < max; ++i) text[length++] = chars[i];
}

uint8_t FindInText(const uint8_t* record, char c) {
  const char* text = reinterpret_cast<const char*>(record + 1);
  for (uint8_t i = 0; i < record[0]; ++i) {
    // Adding 1 makes the result 1-based, so "b" in "abc" gives 2.
    if (text[i] == c) return static_cast<uint8_t>(i + 1);
  }
  return 0;
}

// The count stops at 0xFFFF so that it still fits 16 bits.
uint16_t CStringLength(const char* text) {
  uint16_t n = 0;
  while (text[n] != '\0' && n < 0xFFFF) ++n;
  return n;
}
