// The parts of the chosen name that a bracket pair stands for, written for a
// batch line of the DOS form so that the batch interpreter reads back exactly
// those characters: a name must never expand a variable or start a command.
#ifndef PICKER_OUTPUT_BATCH_INSERT_H
#define PICKER_OUTPUT_BATCH_INSERT_H

#include "core/short_text.h"

// The insert as the line must hold it. Each "%" is written "%%", the batch
// file's form of one literal percent sign (a batch interpreter expands "%"
// everywhere in a line, inside a name too). Where batch files run in cmd.exe
// (the host defines PLATFORM_CMD_BATCH), an insert that holds any character
// cmd.exe reads as syntax ("&", "^", "(", ")", "%", a blank...) is also put
// between double quotes, as the long-name form writes it.
void WriteInsertForBatch(const ShortText<79>& insert, ShortText<255>& written);

#endif
