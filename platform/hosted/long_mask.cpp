#include "long_mask.h"

#include <string.h>

namespace hosted {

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

// The usual mask, "*" and then plain text ("*.tex"): the name's end alone
// decides, so a folder of many names needs no search through each.
bool IsStarAndText(const char* mask, size_t maskLength) {
  if (maskLength == 0 || mask[0] != '*') return false;
  for (size_t m = 1; m < maskLength; ++m) {
    if (mask[m] == '*' || mask[m] == '?') return false;
  }
  return true;
}

bool EndsWithIgnoringCase(const char* name, const char* text, size_t textLength) {
  size_t nameLength = strlen(name);
  if (nameLength < textLength) return false;
  const char* end = name + nameLength - textLength;
  for (size_t i = 0; i < textLength; ++i) {
    if (FoldAscii(end[i]) != FoldAscii(text[i])) return false;
  }
  return true;
}

bool MaskPartMatches(const char* mask, size_t maskLength, const char* name) {
  if (IsStarAndText(mask, maskLength)) return EndsWithIgnoringCase(name, mask + 1, maskLength - 1);
  return GlobMatches(mask, maskLength, name);
}

}  // namespace

bool LongMaskMatches(const char* mask, const char* name) {
  size_t length = strlen(mask);
  if (MaskPartMatches(mask, length, name)) return true;
  return length >= 2 && mask[length - 2] == '.' && mask[length - 1] == '*' &&
         MaskPartMatches(mask, length - 2, name);
}

}  // namespace hosted
