// The line editor: a one-line edit field, with an optional framed label in
// front, in which a name is typed; a cursor key opens the menu over it.
// EditLine itself is declared in screens.h.
#ifndef PICKER_LINE_EDITOR_H
#define PICKER_LINE_EDITOR_H

#include "run_status.h"

// Runs the menu from within an edit; Enter there ends the edit with the
// chosen entry.
RunStatus MenuFromEditor();

#endif
