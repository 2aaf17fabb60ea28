#include "screens/glyph_cells.h"

#include <platform/console.h>

void WriteGlyphsAt(uint8_t x, uint8_t y, const CellGlyph* glyphs, uint8_t count,
                   uint8_t attribute) {
  StartConsole();
  uint8_t left = static_cast<uint8_t>(WindowTopLeft & 0xFF);
  uint8_t top = static_cast<uint8_t>(WindowTopLeft >> 8);
  uint8_t right = static_cast<uint8_t>(WindowBottomRight & 0xFF);
  uint8_t bottom = static_cast<uint8_t>(WindowBottomRight >> 8);
  uint16_t column = static_cast<uint16_t>(left + x - 1);
  uint16_t row = static_cast<uint16_t>(top + y - 1);
  if (x == 0 || y == 0 || column > right || row > bottom || count == 0) return;
  uint16_t room = static_cast<uint16_t>(right - column + 1);
  uint8_t shown = count > room ? static_cast<uint8_t>(room) : count;
  // Never a left half alone in the window's last cell: its right half is cut
  // off, so the cell shows a blank.
  bool halved = shown < count && glyphs[shown].Count == 0;
  uint8_t whole = halved ? static_cast<uint8_t>(shown - 1) : shown;
  if (whole > 0) {
    WriteGlyphCells(static_cast<uint8_t>(column), static_cast<uint8_t>(row), glyphs, whole,
                    attribute);
  }
  if (halved) {
    CellGlyph blank = {};
    blank.CodePoints[0] = ' ';
    blank.Count = 1;
    WriteGlyphCells(static_cast<uint8_t>(column + whole), static_cast<uint8_t>(row), &blank, 1,
                    attribute);
  }
}
