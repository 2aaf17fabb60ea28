// Where each cell of the line editor's text came from, on hosts with long
// names. The editor edits one screen byte a cell, and every character the
// screen's code page cannot show (€, ł, CJK, a byte that is no UTF-8) is the
// same placeholder cell: made a name again from the cells alone, an
// untouched /i would name another file. So each cell keeps the place of its
// character's first byte in the text the edit began from (1-based), or 0 once
// typed, and every edit moves the places with their cells. DOS has one byte a
// character: the editor reaches these through table/name_table.h, which
// compiles them out there.
#ifndef PICKER_TABLE_CELL_ORIGINS_H
#define PICKER_TABLE_CELL_ORIGINS_H

#include <stdint.h>

// Set with the initial text before EditLine (CellsOfName fills it); after an
// edit ended with Enter, the origins of the edited text's cells.
extern uint8_t CellOrigins[255];

// The editor's steps: the edit begins (the origins are kept for Esc), Esc
// brings the initial text back, the text is cleared, a typed cell is put in
// front of the 1-based position, the cell there is deleted. Cells beyond the
// text have no origin, so blanks that a typed cell brings before it have
// none either.
void KeepInitialOrigins();
void RestoreInitialOrigins();
void ClearOrigins();
void TypedCellInserted(uint8_t position);
void CellDeleted(uint8_t position);

#endif
