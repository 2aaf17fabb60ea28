// The chosen name turned into command lines of the DOS form on standard
// output: the 8.3 table's form, on every host.
#ifndef PICKER_OUTPUT_BATCH_OUTPUT_H
#define PICKER_OUTPUT_BATCH_OUTPUT_H

#include "core/run_status.h"

// Writes one line per ";"-separated piece of the command template, with "+"
// as a blank and the first bracket pair replaced by the chosen parts of the
// chosen name (its first 79 characters): d drive, p path, n name, e extension, always in that
// order ([] means [ne]), written as a batch line must hold them (each "%"
// as "%%"; see WriteInsertForBatch). A name from the menu lies in the mask's
// folder, typed text without a folder in the current directory, each made
// full as FullCurrentDir makes the current directory. A piece with a lone or
// reversed bracket writes "Error in command: " and the piece, and ends the
// run. A name whose folder has no DOS path writes nothing and ends the run
// when the template inserts [d] or [p] (folderNeeded).
RunStatus WriteBatchCommands(bool folderNeeded);

// Before any screen opens, for a template that inserts [d] or [p]: ends the
// run (kRunDirTooDeep, one line on standard error) when a folder a choice
// could lie in has no DOS path: the mask's when the menu lists a name, the
// current directory when the editor may take typed text.
RunStatus PrepareBatchCommands();

#endif
