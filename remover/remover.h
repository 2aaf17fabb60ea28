// skorvi: deletes one named file from every subdirectory of the directories
// that match a mask below a base path, reporting each deletion.
#ifndef REMOVER_REMOVER_H
#define REMOVER_REMOVER_H

#include <stdint.h>

const int kExitWalked = 0;
const int kExitUsage = 1;
const int kExitNoBaseDir = 2;
// The file name holds a path or a drive, so it could name a file outside
// the two levels walked; nothing is deleted.
const int kExitNameHoldsPath = 3;
// Standard output could not be written: the record of deletions is lost.
// DOS batch files know only 0, 1 and 2, so this code is apart from them.
const int kExitOutputFailed = 4;
// The host had no descriptor or memory left to open a level with: the walk
// stopped short, and a batch file must not take it for a whole walk.
const int kExitWalkStopped = 5;

// The whole run over the process's parameters; returns the exit code.
int RunRemover();

#endif
