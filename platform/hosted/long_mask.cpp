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

bool EndsWithIgnoringCase(const char* name, size_t nameLength, const char* text,
                          size_t textLength) {
  if (nameLength < textLength) return false;
  const char* end = name + nameLength - textLength;
  for (size_t i = 0; i < textLength; ++i) {
    if (FoldAscii(end[i]) != FoldAscii(text[i])) return false;
  }
  return true;
}

}  // namespace

LongMask::LongMask(const char* mask) : mask_(mask), length_(strlen(mask)) {
  size_t length = length_;
  endsInDotStar_ = length >= 2 && mask[length - 2] == '.' && mask[length - 1] == '*';
  starAndText_ = IsStarAndText(mask, length);
  partStarAndText_ = endsInDotStar_ && IsStarAndText(mask, length - 2);
}

bool LongMask::PartMatches(size_t partLength, bool starAndText, const char* name,
                           size_t nameLength) const {
  if (starAndText) return EndsWithIgnoringCase(name, nameLength, mask_ + 1, partLength - 1);
  return GlobMatches(mask_, partLength, name);
}

bool LongMask::Matches(const char* name, size_t nameLength) const {
  if (PartMatches(length_, starAndText_, name, nameLength)) return true;
  return endsInDotStar_ && PartMatches(length_ - 2, partStarAndText_, name, nameLength);
}

bool LongMaskMatches(const char* mask, const char* name) {
  return LongMask(mask).Matches(name, strlen(name));
}

}  // namespace hosted
