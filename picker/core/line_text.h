// A text of up to kMax characters with a 16-bit length, for the command
// lines of long-name mode, which may hold a host path of thousands of
// characters. A store that does not fit is refused whole and remembered:
// a cut command line could name another file, or leave a quote open.
#ifndef PICKER_CORE_LINE_TEXT_H
#define PICKER_CORE_LINE_TEXT_H

#include <stdint.h>

template <uint16_t kMax>
struct LineText {
  uint16_t Length;
  bool Overflowed;
  char Chars[kMax];

  void Clear() {
    Length = 0;
    Overflowed = false;
  }
  void Append(const char* chars, uint16_t count) {
    if (count > kMax - Length) {
      Overflowed = true;
      return;
    }
    for (uint16_t i = 0; i < count; ++i) Chars[Length + i] = chars[i];
    Length = static_cast<uint16_t>(Length + count);
  }
  void Append(char c) { Append(&c, 1); }
};

#endif
