#include "screens/glyph_cells.h"

#include <platform/console.h>

#include "screens/video_cells.h"

namespace {

// Printable ASCII alone in its cell: the code page's own byte shows it, so
// it goes to video memory as a byte and the glyph plane is left alone.
bool PlainAscii(const CellGlyph& glyph) {
  return glyph.Count == 1 && glyph.CodePoints[0] >= 0x20 && glyph.CodePoints[0] < 0x7F;
}

// Writes count cells from the screen column, each run of plain ASCII as
// bytes and each other run as glyphs.
void WriteRuns(uint8_t column, uint8_t row, const CellGlyph* glyphs, uint8_t count,
               uint8_t attribute) {
  char bytes[255];
  uint8_t start = 0;
  while (start < count) {
    bool plain = PlainAscii(glyphs[start]);
    uint8_t end = start;
    while (end < count && PlainAscii(glyphs[end]) == plain) {
      if (plain) bytes[end - start] = static_cast<char>(glyphs[end].CodePoints[0]);
      ++end;
    }
    uint8_t at = static_cast<uint8_t>(column + start);
    uint8_t length = static_cast<uint8_t>(end - start);
    if (plain) {
      WriteTextCells(at, row, bytes, length, attribute);
    } else {
      WriteGlyphCells(at, row, glyphs + start, length, attribute);
    }
    start = end;
  }
}

}  // namespace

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
  WriteRuns(static_cast<uint8_t>(column), static_cast<uint8_t>(row), glyphs, whole, attribute);
  if (halved) {
    WriteTextCells(static_cast<uint8_t>(column + whole), static_cast<uint8_t>(row), " ", 1,
                   attribute);
  }
}
