// The chosen name turned into command lines on standard output.
#ifndef PICKER_COMMAND_OUTPUT_H
#define PICKER_COMMAND_OUTPUT_H

#include "run_status.h"

// Writes one line per ";"-separated piece of CommandTemplate (consuming it),
// with "+" as a blank and the first bracket pair replaced by the chosen parts
// of SelectedName: d drive, p path, n name, e extension, always in that
// order ([] means [ne]), written as a batch line must hold them (each "%"
// as "%%"; see WriteInsertForBatch). A piece with a lone or reversed bracket
// writes "Error in command: " and the piece, and ends the run. A name in a
// current directory that has no DOS form writes nothing and ends the run.
RunStatus WriteCommands();

#endif
