// Long names as the host screen shows them: a character of any script in a
// glyph, double-width characters in two cells, combining marks with the
// character before them, and the placeholder for what the screen cannot show
// (a byte that is no UTF-8, a control character, a character the host
// lacks). Only the long-name forms draw glyphs; the DOS build has none.
#ifndef PICKER_TABLE_NAME_GLYPHS_H
#define PICKER_TABLE_NAME_GLYPHS_H

#include <platform/host_screen.h>
#include <stdint.h>

#include "core/short_text.h"

// One character as it stands on the screen: its glyph (marks included, as
// many as a glyph holds) and the cells it takes, 1 or 2.
struct ShownCharacter {
  CellGlyph Glyph;
  uint8_t Cells;
};

// A glyph of one character alone, and the glyph of the placeholder.
CellGlyph GlyphOf(uint32_t character);
CellGlyph PlaceholderGlyph();

// The cells a decoded character takes (NextCharacter's values, invalid bytes
// included): 1 or 2; 0 for a mark that joins the character before it; -1
// for one that shows as the placeholder, one cell.
int8_t CellsOfCharacter(uint32_t character);

// The shown character that starts at chars[i], with the marks that follow
// it; i moved past them all (marks beyond what a glyph holds are read and
// not shown). A mark with no character before it shows as the placeholder.
ShownCharacter NextShownCharacter(const char* chars, uint16_t length, uint16_t& i);

// How many cells the name takes on the host screen.
uint16_t ShownCellCount(const char* chars, uint16_t length);

// The character in UTF-8, appended (what a typed character gives back).
void AppendUtf8(uint32_t character, ShortText<255>& text);

// The character of the key int 16h handed out last, in any script: the
// host's when it knows one, else the code page's for the key's byte
// (keyByte, the BIOS word's character byte).
uint32_t TypedCharacter(uint8_t keyByte);

// Takes the text's last UTF-8 character away, all its bytes.
void DropLastCharacter(ShortText<255>& text);

// How many characters (code points) the UTF-8 text holds.
uint8_t CharacterCount(const ShortText<255>& text);

#endif
