#include "table/name_glyphs.h"

#include <platform/screen_code_page.h>

#include "table/name_cells.h"

CellGlyph GlyphOf(uint32_t character) {
  CellGlyph glyph = {};
  glyph.CodePoints[0] = character;
  glyph.Count = 1;
  return glyph;
}

CellGlyph PlaceholderGlyph() {
  return GlyphOf(UnicodeForScreenByte(kPlaceholderByte));
}

int8_t CellsOfCharacter(uint32_t character) {
  // Invalid bytes and controls never reach the host's rules: whatever a
  // terminal would make of them, the screen shows the placeholder.
  if (character >= kInvalidByteBase || character < 0x20 || character == 0x7F) return -1;
  // Every terminal shows printable ASCII in one cell: most names need no
  // question to the host.
  if (character < 0x7F) return 1;
  if (character >= 0x80 && character < 0xA0) return -1;
  // Direction marks reorder a terminal's row: a control as the others.
  if (IsDirectionControl(character)) return -1;
  return ScreenCellsOf(character);
}

ShownCharacter NextShownCharacter(const char* chars, uint16_t length, uint16_t& i) {
  ShownCharacter shown;
  uint32_t character = NextCharacter(chars, length, i);
  int8_t cells = CellsOfCharacter(character);
  if (cells <= 0) {
    shown.Glyph = PlaceholderGlyph();
    shown.Cells = 1;
  } else {
    shown.Glyph = GlyphOf(character);
    shown.Cells = static_cast<uint8_t>(cells);
  }
  // Marks join the character before them, the placeholder too: the
  // placeholder stands for the whole of what it could not show.
  while (i < length) {
    uint16_t next = i;
    uint32_t mark = NextCharacter(chars, length, next);
    if (CellsOfCharacter(mark) != 0) break;
    i = next;
    if (cells > 0 && shown.Glyph.Count < kMaxGlyphCodePoints) {
      shown.Glyph.CodePoints[shown.Glyph.Count++] = mark;
    }
  }
  return shown;
}

// NextShownCharacter's cells without its glyphs, each character decoded and
// asked about once: the menu counts every name's cells for its width.
uint16_t ShownCellCount(const char* chars, uint16_t length) {
  uint16_t cells = 0;
  for (uint16_t i = 0; i < length;) {
    int8_t own = CellsOfCharacter(NextCharacter(chars, length, i));
    // A mark joins the character before it, the placeholder too; one that
    // starts the name is the placeholder itself.
    if (own > 0) {
      cells = static_cast<uint16_t>(cells + own);
    } else if (own < 0 || cells == 0) {
      ++cells;
    }
  }
  return cells;
}

void AppendUtf8(uint32_t c, ShortText<255>& text) {
  // A character goes in whole or not at all: half a sequence is a byte that
  // is no character.
  uint8_t bytes = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
  if (text.Length + bytes > 255) return;
  if (c < 0x80) {
    text.Append(static_cast<char>(c));
  } else if (c < 0x800) {
    text.Append(static_cast<char>(0xC0 | c >> 6));
    text.Append(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    text.Append(static_cast<char>(0xE0 | c >> 12));
    text.Append(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
    text.Append(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    text.Append(static_cast<char>(0xF0 | c >> 18));
    text.Append(static_cast<char>(0x80 | (c >> 12 & 0x3F)));
    text.Append(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
    text.Append(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

uint8_t CharacterCount(const ShortText<255>& text) {
  uint8_t count = 0;
  for (uint16_t i = 0; i < text.Length; ++count) NextCharacter(text.Chars, text.Length, i);
  return count;
}

uint32_t TypedCharacter(uint8_t keyByte) {
  uint32_t character = LastKeyCharacter();
  if (character != 0) return character;
  // A host screen not in use yet knows the code page's keys alone.
  return CharacterForKey(keyByte);
}

void DropLastCharacter(ShortText<255>& text) {
  while (text.Length > 0) {
    uint8_t byte = static_cast<uint8_t>(text.Chars[--text.Length]);
    if ((byte & 0xC0) != 0x80) return;
  }
}
