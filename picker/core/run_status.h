// How a stage of the picker ended: the run goes on, or it must end now with
// an exit code. Stages never end the program themselves; they hand the status
// back until ProgramMain returns it, so every failure leaves through one door.
#ifndef PICKER_CORE_RUN_STATUS_H
#define PICKER_CORE_RUN_STATUS_H

#include <stdint.h>

enum RunStatus : uint8_t {
  kRunGoesOn = 0,
  // The help text or an error line (option, number, template piece) was
  // written; batch files test this code.
  kRunEndsWithMessage = 3,
  // A write to standard output failed (a full disk under redirection).
  kRunOutputFailed = 4,
  // The chosen name lies in a directory deeper than a DOS path can name
  // (only where the host's paths are longer); nothing was written.
  kRunDirTooDeep = 5,
  // A heap block could not be had: the run-time heap-overflow error.
  kRunHeapOverflow = 203,
};

// Exit codes of a run that got through its stages.
const uint8_t kExitChosen = 0;
const uint8_t kExitNothingChosen = 1;

// Reports the heap-overflow error on standard error (standard output belongs
// to the calling batch file) and gives the status to hand back.
RunStatus HeapOverflow();

#endif
