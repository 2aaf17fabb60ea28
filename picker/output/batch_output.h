// The chosen name turned into command lines of the DOS form on standard
// output: the 8.3 table's form, on every host.
#ifndef PICKER_OUTPUT_BATCH_OUTPUT_H
#define PICKER_OUTPUT_BATCH_OUTPUT_H

#include "core/run_status.h"

// Writes one line per ";"-separated piece of the command template, with "+"
// as a blank and the first bracket pair replaced by the chosen parts of the
// chosen name (its first 79 characters): d drive, p path, n name, e extension, always in that
// order ([] means [ne]), written as a batch line must hold them (each "%"
// as "%%"; see WriteInsertForBatch). A piece with a lone or reversed bracket
// writes "Error in command: " and the piece, and ends the run. A name in a
// current directory that has no DOS form writes nothing and ends the run.
RunStatus WriteBatchCommands();

#endif
