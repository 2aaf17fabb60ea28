// The parts of the chosen name that a bracket pair stands for, written into
// a batch line of the DOS form so that the batch interpreter reads back
// exactly those characters: a name must never expand a variable or start a
// command.
#ifndef PICKER_BATCH_INSERT_H
#define PICKER_BATCH_INSERT_H

#include <stdint.h>

#include "short_text.h"

// Puts insert in front of the 1-based position of line. Each "%" is written
// "%%", the batch file's form of one literal percent sign (a batch
// interpreter expands "%" everywhere in a line, inside a name too). Where
// batch files run in cmd.exe (the host defines PLATFORM_CMD_BATCH), an insert
// that holds any character cmd.exe reads as syntax ("&", "^", "(", ")", "%",
// blanks...) is also put between double quotes, as the long-name form writes
// it. What passes 255 characters falls off the end, but never half of a
// "%%".
void InsertIntoBatchLine(ShortText<255>& line, uint8_t position, const ShortText<79>& insert);

#endif
