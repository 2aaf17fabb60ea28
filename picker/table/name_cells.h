// Long names are bytes, usually UTF-8. These routines read them a character
// at a time, for the screen (name_glyphs.h) and for comparisons that ignore
// case.
#ifndef PICKER_TABLE_NAME_CELLS_H
#define PICKER_TABLE_NAME_CELLS_H

#include <platform/screen_code_page.h>
#include <stdint.h>

#include "core/short_text.h"

// A byte that starts no valid UTF-8 sequence reads as this plus the byte, a
// value that no character has, so it still compares only with itself.
const uint32_t kInvalidByteBase = 0x110000;

// The code page's byte of the placeholder (■), shown for a character the
// screen cannot show, for a control character and for every invalid byte.
const uint8_t kPlaceholderCell = kPlaceholderByte;
// Shown in place of the middle of a name that is too long for its column
// (∙): the code page's nearest to an ellipsis, and an operator that file
// names hardly ever hold.
const uint8_t kCutMarkCell = 0xF9;

// The character that starts at chars[i], i moved past it.
uint32_t NextCharacter(const char* chars, uint16_t length, uint16_t& i);

// The character that a typed key byte (a screen byte) stands for.
uint32_t CharacterForKey(uint8_t key);

// Lower case for the letters of Latin-1 and Latin Extended-A, which hold
// every letter of the screen's code page; anything else is returned as it is.
uint32_t FoldCase(uint32_t character);

#endif
