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
  if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    ++i;
    return invalid;
  }
  i = static_cast<uint16_t>(i + 1 + more);
  return value;
}

uint8_t CellForCharacter(uint32_t character) {
  if (character < 0x20 || character == 0x7F) return kPlaceholderCell;
  if (character < 0x80) return static_cast<uint8_t>(character);
  if (character >= kInvalidByteBase) return kPlaceholderCell;
  int16_t byte = ScreenByteForUnicode(character);
  return byte >= 0x80 ? static_cast<uint8_t>(byte) : kPlaceholderCell;
}

uint32_t CharacterForKey(uint8_t key) {
  return key < 0x80 ? key : UnicodeForScreenByte(key);
}

uint32_t FoldCase(uint32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  if (c < 0x100 || c > 0x17F) return c;
  // Latin Extended-A pairs each capital with the small letter after it,
  // except in two runs where the capital is the odd one.
  bool oddCapitals = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
  if (oddCapitals) return (c & 1u) != 0 ? c + 1 : c;
  if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x178 || c == 0x17F) return c;
  return (c & 1u) == 0 ? c + 1 : c;
}

void CellsOfName(const char* chars, uint16_t length, ShortText<255>& cells, uint8_t* origins) {
  cells.Clear();
  for (uint16_t i = 0; i < length;) {
    uint16_t start = i;
    uint32_t character = NextCharacter(chars, length, i);
    if (origins != nullptr && cells.Length < 255) {
      origins[cells.Length] = start < 255 ? static_cast<uint8_t>(start + 1) : 0;
    }
    cells.Append(static_cast<char>(CellForCharacter(character)));
  }
  if (origins != nullptr) {
    for (uint16_t k = cells.Length; k < 255; ++k) origins[k] = 0;
  }
}

namespace {

void AppendUtf8OfCell(uint8_t cell, ShortText<255>& name) {
  uint32_t c = CharacterForKey(cell);
  if (c < 0x80) {
    name.Append(static_cast<char>(c));
  } else if (c < 0x800) {
    name.Append(static_cast<char>(0xC0 | c >> 6));
    name.Append(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    // The code page's box drawing and symbols lie below U+10000.
    name.Append(static_cast<char>(0xE0 | c >> 12));
    name.Append(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
    name.Append(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

}  // namespace

void NameOfCells(const ShortText<255>& cells, const uint8_t* origins,
                 const ShortText<255>& source, ShortText<255>& name) {
  name.Clear();
  for (uint8_t k = 0; k < cells.Length; ++k) {
    uint16_t start = origins[k];
    if (start == 0 || start > source.Length) {
      AppendUtf8OfCell(static_cast<uint8_t>(cells.Chars[k]), name);
      continue;
    }
    --start;
    uint16_t end = start;
    NextCharacter(source.Chars, source.Length, end);
    name.Append(source.Chars + start, static_cast<uint16_t>(end - start));
  }
}

uint16_t CellCount(const char* chars, uint16_t length) {
  uint16_t cells = 0;
  for (uint16_t i = 0; i < length; ++cells) NextCharacter(chars, length, i);
  return cells;
}
