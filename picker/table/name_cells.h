// Long names are bytes, usually UTF-8. These routines read them a character
// at a time: for the screen, whose code page holds a few hundred characters,
// and for comparisons that ignore case.
#ifndef PICKER_TABLE_NAME_CELLS_H
#define PICKER_TABLE_NAME_CELLS_H

#include <platform/screen_code_page.h>
#include <stdint.h>

#include "core/short_text.h"

// A byte that starts no valid UTF-8 sequence reads as this plus the byte, a
// value that no character has, so it still compares only with itself.
const uint32_t kInvalidByteBase = 0x110000;

// Shown for a character the code page does not hold, for a control
// character and for every invalid byte (■).
const uint8_t kPlaceholderCell = kPlaceholderByte;
// Shown in place of the middle of a name that is too long for its column
// (∙): the code page's nearest to an ellipsis, and an operator that file
// names hardly ever hold.
const uint8_t kCutMarkCell = 0xF9;

// The character that starts at chars[i], i moved past it.
uint32_t NextCharacter(const char* chars, uint16_t length, uint16_t& i);

// The screen byte that shows the character, or the placeholder.
uint8_t CellForCharacter(uint32_t character);

// The character that a typed key byte (a screen byte) stands for.
uint32_t CharacterForKey(uint8_t key);

// Lower case for the letters of Latin-1 and Latin Extended-A, which hold
// every letter of the screen's code page; anything else is returned as it is.
uint32_t FoldCase(uint32_t character);

// How many cells the name takes on the screen: one per character.
uint16_t CellCount(const char* chars, uint16_t length);

// The name as screen bytes, one a character, for the line editor, which
// edits a byte a cell. With origins (255 places), each cell's character's
// first byte in chars, 1-based, and 0 for every place past the last cell.
void CellsOfName(const char* chars, uint16_t length, ShortText<255>& cells,
                 uint8_t* origins = nullptr);
// The name that the editor's cells stand for, as the host names files: a
// cell with an origin gives back the exact bytes of its character in source
// (also what the screen showed as a placeholder), a typed cell its character
// in UTF-8.
void NameOfCells(const ShortText<255>& cells, const uint8_t* origins,
                 const ShortText<255>& source, ShortText<255>& name);

#endif
