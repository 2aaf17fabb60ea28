// The picker's small text and number routines, shared by all its stages.
#ifndef PICKER_CORE_TEXT_ROUTINES_H
#define PICKER_CORE_TEXT_ROUTINES_H

#include <stdint.h>

#include "core/short_text.h"

// "A" to "Z" become "a" to "z"; every other byte, code-page letters above
// 0x7F included, comes back unchanged.
inline char LowerChar(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

inline int16_t MaxOf(int16_t a, int16_t b) {
  return a > b ? a : b;
}
inline int16_t MinOf(int16_t a, int16_t b) {
  return a < b ? a : b;
}

// n blanks (at most 255); the empty text for n of 0 or less.
ShortText<255> Blanks(int16_t n);

// The text filled with blanks to n characters, or its first n characters.
template <uint8_t kMax>
ShortText<255> FitToWidth(const ShortText<kMax>& text, int16_t n) {
  ShortText<255> result;
  result.Assign(text);
  if (n < 0) n = 0;
  if (result.Length < n) {
    result.Append(Blanks(static_cast<int16_t>(n - result.Length)));
  } else {
    result.CutTo(static_cast<uint8_t>(n));
  }
  return result;
}

// Every character through LowerChar.
template <uint8_t kMax>
void LowerText(ShortText<kMax>& text) {
  for (uint8_t i = 0; i < text.Length; ++i) text.Chars[i] = LowerChar(text.Chars[i]);
}

#endif
