// The picker's run from the command line to the exit code: settings, then
// the table, then a screen for the choice, then the command output.
#ifndef PICKER_MAIN_SEQUENCE_H
#define PICKER_MAIN_SEQUENCE_H

#include "core/run_status.h"

// Runs the line editor (when EditTop is not 0) or the menu, and records the
// name chosen with Enter in ChosenName.
RunStatus ChooseName();

// Defaults, command line, file table, choice, command lines; on Unix and
// Windows "--help" and "--version" first. Returns the exit code: 0 chosen
// (or the usage written), 1 nothing chosen, 3 help or an error line, 4 standard
// output failed, 203 heap overflow.
int RunPicker();

#endif
