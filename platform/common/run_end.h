// The code with which a host has decided the run must end (RunEndCode and
// EndRun in process.h), kept once for every host, and the end that every
// host's entry point shares.
#ifndef PLATFORM_COMMON_RUN_END_H
#define PLATFORM_COMMON_RUN_END_H

#include "platform/process.h"

namespace platformcommon {

// Back to "no end decided". Only a host that runs several programs in one
// process (the test machine) needs it; a real run ends once.
void ForgetRunEnd();

// Runs ProgramMain and flushes standard output; the exit code is
// RunEndCode() when the host has ended the run, else what ProgramMain gave.
// Inline: each host's entry point is its only caller, and on DOS a call of
// its own would cost every .COM file bytes.
inline int RunProgramMain() {
  int code = ProgramMain();
  // A failed flush is the program's own business: it has already heard of
  // every failed write it cared about through WriteStdout's result.
  FlushStdout();
  if (RunEndCode() != 0) code = RunEndCode();
  return code;
}

}  // namespace platformcommon

#endif
