// The line editor: a one-line edit field, with an optional framed label in
// front, in which a name is typed; a cursor key opens the menu over it.
#ifndef PICKER_SCREENS_LINE_EDITOR_H
#define PICKER_SCREENS_LINE_EDITOR_H

#include <stdint.h>

#include "core/run_status.h"
#include "core/short_text.h"
#include "screens/key_codes.h"

// The line editor at screen column x, row y, width characters wide. text is
// the initial text and, when key comes back as kKeyEnter, the edited one.
RunStatus EditLine(int16_t x, int16_t y, int16_t width, ShortText<255>& text, KeyCode& key);

// Whether the edit that ended with Enter ended in the menu opened from it,
// with the table entry at CurrentIndex, rather than with typed text.
bool EditChoseFromMenu();

// Runs the menu from within an edit; Enter there ends the edit with the
// chosen entry.
RunStatus MenuFromEditor();

#endif
