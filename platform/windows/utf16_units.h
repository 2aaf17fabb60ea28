// Characters as UTF-16 units, as the console's keys and the locale's case
// mappings give and take them: one place for the surrogate pairs.
#ifndef PLATFORM_WINDOWS_UTF16_UNITS_H
#define PLATFORM_WINDOWS_UTF16_UNITS_H

#include <stdint.h>

namespace winhost {

bool IsHighSurrogate(uint32_t unit);
bool IsLowSurrogate(uint32_t unit);
// The character a high and a low surrogate stand for together.
uint32_t JoinSurrogates(uint32_t high, uint32_t low);
// Writes the character's units into units (room for two) and gives their
// number: one below U+10000, else a surrogate pair.
int SplitIntoUnits(uint32_t character, uint16_t* units);

}  // namespace winhost

#endif
