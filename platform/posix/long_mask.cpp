#include "long_mask.h"

#include <string.h>

namespace posixfiles {

namespace {

char FoldAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The bytes of the character that starts at text: a whole UTF-8 sequence,
// else one byte.
size_t CharacterBytes(const char* text) {
  unsigned char lead = static_cast<unsigned char>(text[0]);
  size_t length = lead >= 0xF0 && lead < 0xF8 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  if (lead >= 0xF8) length = 1;
  for (size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 1;
  }
  return length;
}

// The mask's first maskLength bytes against the whole name. A "*" remembers
// where it stood; on a mismatch the name is tried one character further on
// from there, so the match takes time proportional to the product of the
// lengths at worst and needs no recursion.
bool GlobMatches(const char* mask, size_t maskLength, const char* name) {
  size_t m = 0;
  const char* n = name;
  size_t starMask = 0;
  const char* starName = nullptr;
  while (*n != '\0') {
    if (m < maskLength && mask[m] == '*') {
      starMask = ++m;
      starName = n;
    } else if (m < maskLength && mask[m] == '?') {
      ++m;
      n += CharacterBytes(n);
    } else if (m < maskLength && FoldAscii(mask[m]) == FoldAscii(*n)) {
      ++m;
      ++n;
    } else if (starName != nullptr) {
      starName += CharacterBytes(starName);
      n = starName;
      m = starMask;
    } else {
      return false;
    }
  }
  while (m < maskLength && mask[m] == '*') ++m;
  return m == maskLength;
}

}  // namespace

bool LongMaskMatches(const char* mask, const char* name) {
  size_t length = strlen(mask);
  if (GlobMatches(mask, length, name)) return true;
  return length >= 2 && mask[length - 2] == '.' && mask[length - 1] == '*' &&
         GlobMatches(mask, length - 2, name);
}

}  // namespace posixfiles
