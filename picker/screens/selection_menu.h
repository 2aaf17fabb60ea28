// The selection menu: the file table in a framed window, one entry a row,
// moved through with the cursor keys and searched by a typed prefix. RunMenu
// runs it; the steps of one menu run are open for the tests.
#ifndef PICKER_SCREENS_SELECTION_MENU_H
#define PICKER_SCREENS_SELECTION_MENU_H

#include <stdint.h>

#include "screens/key_codes.h"
#include "core/run_status.h"
#include "core/short_text.h"
#include "core/long_name_switch.h"

// The window row (1-based) that shows the current entry.
extern int16_t CurrentRow;

// The prefix typed so far in this menu run.
extern SearchText SearchPrefix;

// The menu over the table; result kKeyEnter when the entry at CurrentIndex
// was chosen, anything else when nothing was. The layout is derived here.
RunStatus RunMenu(KeyCode& result);

// Row r shows " " + entry i cut or filled to the layout's NameWidth + " " in attribute a.
void DrawMenuRow(int16_t r, TableIndex i, uint8_t a);

// Makes entry n current, chooses its row and redraws every row.
void RedrawMenu(TableIndex n);

// count > 0 moves towards entry 1, count < 0 towards the last, one entry a
// step, scrolling by one line at the window's edge.
void MoveSelection(int16_t count);

// Extends the prefix by the key's character (Backspace shortens it) and
// jumps to the first entry that begins with it; nothing when none does.
void SearchByPrefix(KeyCode key);

// A click or a wheel turn in the menu: the wheel moves a row a notch as
// Up and Down do; a click on a row makes its entry current as a move does,
// and on the current row chooses it (true); elsewhere a click does nothing.
struct ScreenInput;
bool ActOnMenuMouse(const ScreenInput& input);

// The framed message that no file matched FileMask, until a key or a
// click. key is the key that closed it (kKeyMouseClick for a click,
// kKeyRunEnding when the run is ending).
RunStatus ShowNoFileBox(KeyCode& key);

#endif
