// What the selection menu shows and searches in long-name mode: each name on
// the host screen in glyphs of any script, its cells counted as the host
// counts them, without its extension when ModeLetters holds "e"; and where
// the menu stands on a screen of the host's size.
#ifndef PICKER_TABLE_LONG_NAME_MENU_H
#define PICKER_TABLE_LONG_NAME_MENU_H

#include <platform/host_screen.h>
#include <stdint.h>

#include "core/short_text.h"
#include "table/file_table.h"

// The long-name menu's place: its frame's left column and top row, set by
// PlaceLongMenu and PlaceLongMenuRows.
extern int16_t LongMenuLeft;
extern int16_t LongMenuTop;

// Places the menu for the names (LongMenuLeft) and gives its name column's
// width: as wide as the longest shown name and at least least cells. The
// frame's corner stays at column left when the person gave it (leftGiven)
// or when the column fits there; otherwise it moves left as far as the
// longest name needs, down to column 1. The column never takes the frame
// past the screen's last column: a longer name is cut, and a corner the
// person gave that leaves no room for least cells moves left until it does.
int16_t PlaceLongMenu(int16_t least, int16_t left, bool leftGiven);

// Places the menu's frame from row top down (LongMenuTop) and gives its
// rows: rows when the person gave them (rowsGiven), else as many as the
// table holds; in either case no more than the table holds and the screen
// has below top, the frame included. A top row that leaves no room for a
// row moves up until the rows fit, the frame's bottom on the last row.
int16_t PlaceLongMenuRows(int16_t top, int16_t rows, bool rowsGiven);

// Entry k's shown name in width cells: filled with blanks, or cut in its
// middle. A cut name keeps its start and its end (the extension), one mark
// standing between them for the characters left out; a double-width
// character that would straddle the cut gives a blank instead.
void LongRowGlyphs(TableIndex k, int16_t width, CellGlyph* cells);

// Draws window row r of the menu: a blank, entry k's name in width cells
// and a blank, in attribute a.
void DrawLongMenuRow(int16_t r, TableIndex k, int16_t width, uint8_t a);

// The menu column (1 holds the leading blank) of the search cursor on entry
// k's row: under the name's character that the last typed one matched,
// counted in cells; on the mark once that lies past the cut of a name shown
// width cells wide.
int16_t LongSearchCursorColumn(TableIndex k, int16_t width);

// Whether entry k's shown name starts with the typed characters (UTF-8),
// each compared as the host folds its case.
bool LongEntryBeginsWith(TableIndex k, const ShortText<255>& keys);

#endif
