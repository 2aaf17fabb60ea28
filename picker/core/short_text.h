// The picker's text: a length byte and up to kMax characters. Every store
// cuts at kMax, so a field can never be overrun and the cutting rules of the
// picker's settings and names follow from the field's size alone.
// Positions are 1-based; 0 means "not found".
//
// Deliberately a plain aggregate without constructors: globals need no
// start-up code on DOS, and a local must be set with Clear or Assign first.
#ifndef PICKER_CORE_SHORT_TEXT_H
#define PICKER_CORE_SHORT_TEXT_H

#include <stddef.h>
#include <stdint.h>

// The loops behind every size of text, out of line and written once: a
// template member would be compiled once per size, and the DOS build holds
// half a dozen sizes. record is a text's first byte, its length, with the
// characters after it (the layout of ShortText, checked below).
void AppendToText(uint8_t* record, uint8_t max, const char* chars, uint16_t count);
uint8_t FindInText(const uint8_t* record, char c);
uint16_t CStringLength(const char* text);

template <uint8_t kMax = 255>
struct ShortText {
  uint8_t Length;
  char Chars[kMax];

  void Clear() { Length = 0; }

  void Assign(const char* chars, uint16_t count) {
    Length = 0;
    Append(chars, count);
  }
  void Assign(const char* text) { Assign(text, CStringLength(text)); }
  template <uint8_t kOther>
  void Assign(const ShortText<kOther>& other) {
    Assign(other.Chars, other.Length);
  }

  void Append(const char* chars, uint16_t count) { AppendToText(&Length, kMax, chars, count); }
  void Append(char c) { Append(&c, 1); }
  template <uint8_t kOther>
  void Append(const ShortText<kOther>& other) {
    Append(other.Chars, other.Length);
  }

  // The character at a 1-based position; the caller keeps it in range.
  char At(uint8_t position) const { return Chars[position - 1]; }

  // 1-based position of the first c, 0 when there is none.
  uint8_t Find(char c) const { return FindInText(&Length, c); }

  // Puts count characters in front of the 1-based position (Length + 1
  // appends); what would pass kMax falls off the end.
  void Insert(uint8_t position, const char* chars, uint16_t count) {
    uint16_t at = static_cast<uint16_t>(position - 1);
    uint16_t newLength = static_cast<uint16_t>(Length + count);
    if (newLength > kMax) newLength = kMax;
    // Move the tail right, from its end, keeping only what still fits.
    for (uint16_t to = newLength; to > at + count; --to) Chars[to - 1] = Chars[to - 1 - count];
    for (uint16_t i = 0; i < count && at + i < newLength; ++i) Chars[at + i] = chars[i];
    Length = static_cast<uint8_t>(newLength);
  }

  // Removes count characters from the 1-based position (fewer at the end).
  void Delete(uint8_t position, uint16_t count) {
    if (position < 1 || position > Length) return;
    uint16_t from = static_cast<uint16_t>(position - 1);
    if (count > Length - from) count = static_cast<uint16_t>(Length - from);
    for (uint16_t i = from; i + count < Length; ++i) Chars[i] = Chars[i + count];
    Length = static_cast<uint8_t>(Length - count);
  }

  // Keeps the first count characters.
  void CutTo(uint8_t count) {
    if (Length > count) Length = count;
  }

  // Copies into out (kMax + 1 bytes) with a terminating NUL, for the
  // platform's NUL-terminated interfaces.
  void CopyToCString(char* out) const {
    for (uint8_t i = 0; i < Length; ++i) out[i] = Chars[i];
    out[Length] = '\0';
  }
};

static_assert(offsetof(ShortText<1>, Chars) == 1 && offsetof(ShortText<255>, Chars) == 1,
              "the characters follow the length byte");

// Equal length and equal bytes.
template <uint8_t kA, uint8_t kB>
bool SameText(const ShortText<kA>& a, const ShortText<kB>& b) {
  if (a.Length != b.Length) return false;
  for (uint8_t i = 0; i < a.Length; ++i) {
    if (a.Chars[i] != b.Chars[i]) return false;
  }
  return true;
}

#endif
