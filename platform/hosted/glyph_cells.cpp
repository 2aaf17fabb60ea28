// WriteGlyphCells on the software PC: the glyph plane takes the glyph, video
// memory the byte that the 80x25 code-page screen would show for it.
#include "code_page.h"
#include "pcmodel.h"
#include "platform/host_screen.h"
#include "platform/screen_code_page.h"

namespace {

// A lone character the code page holds keeps its own byte, so that what
// reads video memory (a search of the screen, a test, a presenter without
// Unicode) still sees it; anything else (a right half, a cluster with marks,
// a character beyond the code page) is the placeholder.
uint8_t ByteForGlyph(const CellGlyph& glyph) {
  if (glyph.Count != 1) return kPlaceholderByte;
  int byte = hosted::ByteForUnicode(glyph.CodePoints[0]);
  return byte >= 0 ? static_cast<uint8_t>(byte) : kPlaceholderByte;
}

}  // namespace

void WriteGlyphCells(uint8_t column, uint8_t row, const CellGlyph* glyphs, uint8_t count,
                     uint8_t attribute) {
  uint8_t bytes[255];
  for (uint8_t i = 0; i < count; ++i) bytes[i] = ByteForGlyph(glyphs[i]);
  pcmodel::PutGlyphCells(column, row, glyphs, bytes, count, attribute);
}
