// What the selection menu shows and searches in long-name mode: each name
// through the screen's code page, one cell a character, without its
// extension when ModeLetters holds "e".
#ifndef PICKER_TABLE_LONG_NAME_MENU_H
#define PICKER_TABLE_LONG_NAME_MENU_H

#include <stdint.h>

#include "table/file_table.h"
#include "core/short_text.h"

// The long-name menu's place: its frame's left column, set by
// PlaceLongMenu.
extern int16_t LongMenuLeft;

// Places the menu for the names (LongMenuLeft) and gives its name column's
// width: as wide as the longest shown name and at least least cells. The
// frame's corner stays at column left when the person gave it (leftGiven)
// or when the column fits there; otherwise it moves left as far as the
// longest name needs, down to column 1. The column never takes the frame
// past column 80 (unless least alone does): a longer name is cut.
int16_t PlaceLongMenu(int16_t least, int16_t left, bool leftGiven);

// Entry k's shown name filled with blanks, or cut, to width cells. A cut
// name keeps its start and its end (the extension), one mark standing
// between them for the characters left out.
void LongRowCells(TableIndex k, int16_t width, ShortText<255>& cells);

// The menu column (1 holds the leading blank) of the search cursor on entry
// k's row, for a prefix that ends at column: on the mark once it runs past
// the cut of a name shown width cells wide.
int16_t LongSearchCursorColumn(TableIndex k, int16_t column, int16_t width);

// Whether entry k's shown name starts with the typed key bytes, letters
// compared without case.
bool LongEntryBeginsWith(TableIndex k, const ShortText<255>& keys);

#endif
