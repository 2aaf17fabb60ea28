// The picker's two ways of choosing a name, as the main sequence calls them.
#ifndef PICKER_SCREENS_H
#define PICKER_SCREENS_H

#include <stdint.h>

#include "key_codes.h"
#include "run_status.h"
#include "short_text.h"

// The selection menu over FileTable; result kKeyEnter when the entry at
// CurrentIndex was chosen, anything else when nothing was.
RunStatus RunMenu(KeyCode& result);

// The line editor at screen column x, row y, width characters wide. text is
// the initial text and, when key comes back as kKeyEnter, the edited one.
RunStatus EditLine(int16_t x, int16_t y, int16_t width, ShortText<255>& text, KeyCode& key);

#endif
