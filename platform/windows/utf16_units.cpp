/*
 * Classifies UTF-16 surrogate units, and turns a surrogate pair into one character and back.
 */
#include "utf16_units.h"

namespace winhost {

bool IsHighSurrogate(uint32_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(uint32_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

uint32_t JoinSurrogates(uint32_t high, uint32_t low) {
  return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

int SplitIntoUnits(uint32_t character, uint16_t* units) {
  if (character <= 0xFFFF) {
    units[0] = static_cast<uint16_t>(character);
    return 1;
  }
  // The offset's top ten bits go to the high unit and its low ten to the low unit: U+1F600 gives
  // offset 0xF600, so 0xD83D and 0xDE00.
  uint32_t offset = character - 0x10000;
  units[0] = static_cast<uint16_t>(0xD800 + (offset >> 10));
  units[1] = static_cast<uint16_t>(0xDC00 + (offset & 0x3FF));
  return 2;
}

}  // namespace winhost
