// What the selection menu shows and searches in long-name mode: each name
// through the screen's code page, one cell a character, without its
// extension when ModeLetters holds "e".
#ifndef PICKER_TABLE_LONG_NAME_MENU_H
#define PICKER_TABLE_LONG_NAME_MENU_H

#include <stdint.h>

#include "table/file_table.h"
#include "core/short_text.h"

// The name column: as wide as the longest shown name and at least least
// cells, but never so wide that a frame whose left edge stands at screen
// column left would pass column 80 (unless least alone does).
int16_t LongNameColumnWidth(int16_t least, int16_t left);

// Entry k's shown name filled with blanks, or cut, to width cells; a cut
// name ends in a mark that it goes on.
void LongRowCells(TableIndex k, int16_t width, ShortText<255>& cells);

// Whether entry k's shown name starts with the typed key bytes, letters
// compared without case.
bool LongEntryBeginsWith(TableIndex k, const ShortText<255>& keys);

#endif
