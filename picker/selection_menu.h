// The selection menu: the file table in a framed window, one entry a row,
// moved through with the cursor keys and searched by a typed prefix. RunMenu
// itself is declared in screens.h; these are the steps of one menu run,
// open for the tests.
#ifndef PICKER_SELECTION_MENU_H
#define PICKER_SELECTION_MENU_H

#include <stdint.h>

#include "file_table.h"
#include "key_codes.h"
#include "run_status.h"
#include "short_text.h"

// The window row (1-based) that shows the current entry.
extern int16_t CurrentRow;

// The prefix typed so far in this menu run. No entry holds more than 12
// characters, so a longer prefix never matches; long names may take it on
// to the longest name.
#if PLATFORM_LONG_NAMES
typedef ShortText<255> SearchText;
#else
typedef ShortText<12> SearchText;
#endif
extern SearchText SearchPrefix;

// Row r shows " " + entry i cut or filled to NameWidth + " " in attribute a.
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
