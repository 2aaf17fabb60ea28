// The line editor of the long-name forms: the same field, label, keys and
// menu as the 8.3 editor's, but each position holds a character of any
// script with its marks, drawn in glyphs, its cells counted against the
// field's width. An untouched character gives back the exact bytes /i gave
// it (a byte that is no UTF-8 included), a typed one its UTF-8. The DOS
// build has only the 8.3 editor.
#ifndef PICKER_SCREENS_LONG_LINE_EDITOR_H
#define PICKER_SCREENS_LONG_LINE_EDITOR_H

#include <stdint.h>

#include "core/run_status.h"
#include "core/short_text.h"
#include "screens/key_codes.h"

// As EditLine, but text holds host bytes: the initial name on the way in,
// when key comes back as kKeyEnter the edited name on the way out. The
// field is moved in (and cut to the screen's width) where it would stand
// past the screen, and placed again when the screen's size changes.
RunStatus EditLongLine(int16_t x, int16_t y, int16_t width, ShortText<255>& text, KeyCode& key);

// Whether the edit that ended with Enter ended in the menu opened from it.
bool LongEditChoseFromMenu();

#endif
