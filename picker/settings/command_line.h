// Reading the picker's command line into PickerOptions.
#ifndef PICKER_SETTINGS_COMMAND_LINE_H
#define PICKER_SETTINGS_COMMAND_LINE_H

#include <stdint.h>

#include <platform/process.h>

#include "core/run_status.h"
#include "core/short_text.h"

// Reads the parameters into PickerOptions. Without parameters it writes the
// help text; on a bad option it writes one error line. Both end the run
// (kRunEndsWithMessage); a failed write gives kRunOutputFailed.
RunStatus ParseCommandLine();

// Parameter 1 whole, the mask as the host gave it. FileMask holds its first
// 79 characters, the longest DOS path and name; the long-name forms take
// the mask whole, as long as the host's paths may be.
inline const char* WholeMask() {
  return ParamStr(1);
}

// Applies one parameter of the form [/ or -]letter=value.
RunStatus ParseOption(const ShortText<255>& option);

// Takes the first ";"-separated item off list and converts it: an optional
// sign, then decimal digits or "$" and hexadecimal digits. The result is the
// low 16 bits. An item that is no number writes "Invalid number: " and the
// item, and ends the run.
RunStatus NextNumber(ShortText<255>& list, int16_t& number);

#endif
