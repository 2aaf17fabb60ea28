// The picker's run from the command line to the exit code.
#ifndef PICKER_MAIN_SEQUENCE_H
#define PICKER_MAIN_SEQUENCE_H

#include "run_status.h"

// Runs the line editor (when EditTop is not 0) or the menu, and sets
// SelectedName when one of them reports Enter.
RunStatus ChooseName();

// Defaults, command line, file table, choice, command lines. Returns the
// exit code: 0 chosen, 1 nothing chosen, 3 help or an error line, 4 standard
// output failed, 203 heap overflow.
int RunPicker();

#endif
