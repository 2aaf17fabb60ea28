// The command lines for the chosen name, in the form the run asked for:
// the one place where the long-name forms enter the output.
#ifndef PICKER_OUTPUT_COMMAND_OUTPUT_H
#define PICKER_OUTPUT_COMMAND_OUTPUT_H

#include "core/run_status.h"
#include "output/long_output.h"
#include "core/long_name_switch.h"

// The long-name forms (long_output.h) where this run lists long names, else
// the DOS form (batch_output.h), whose rules and errors hold for all.
RunStatus WriteCommands();

// Before the table and the screen: the Unix form finds a bad template piece
// at once; the DOS and "l" forms find it where they write it, after the
// choice, as they always have. Inline, so the DOS build keeps no call.
inline RunStatus CheckTemplateFirst() {
  if constexpr (kLongNames) {
    if (UnixForm) return CheckUnixTemplate();
  }
  return kRunGoesOn;
}

// Once the table is built and before any screen opens: a template that
// inserts [d] or [p] ends the run here (kRunDirTooDeep) when a folder the
// choice could lie in cannot be written, so that nobody chooses for
// nothing; without them no folder is needed and none is looked at.
RunStatus PrepareCommands();

#endif
