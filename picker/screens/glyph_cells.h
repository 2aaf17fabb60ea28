// Glyph cells written into the console's current window, for the long-name
// forms' names: positions 1-based and relative to the window, as the window
// layer's text runs are, and cut at its right edge.
#ifndef PICKER_SCREENS_GLYPH_CELLS_H
#define PICKER_SCREENS_GLYPH_CELLS_H

#include <platform/host_screen.h>
#include <stdint.h>

// Writes count glyph cells from (x, y) rightwards in attribute, dropped when
// they start outside the window. A double-width character whose right half
// would fall past the window's edge gives a blank instead. Printable ASCII
// goes to video memory as the code page's bytes, blanks included.
void WriteGlyphsAt(uint8_t x, uint8_t y, const CellGlyph* glyphs, uint8_t count, uint8_t attribute);

#endif
