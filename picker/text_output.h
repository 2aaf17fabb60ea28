// The picker's lines on standard output: help, messages and commands, each
// ending with CR LF. Every line is flushed as it is written, so that a
// failing write (a full disk under redirection) is seen at once and the run
// ends before anything else is written.
#ifndef PICKER_TEXT_OUTPUT_H
#define PICKER_TEXT_OUTPUT_H

#include <stdint.h>

#include "run_status.h"

// Makes the picker's text go to standard output as lines; called first.
void StartTextOutput();

// Writes prefix (NUL-terminated), then count characters, then CR LF.
// kRunOutputFailed once a write has failed (reported on standard error, once).
RunStatus WriteLine(const char* prefix, const char* chars, uint16_t count);
inline RunStatus WriteLine(const char* text) {
  return WriteLine(text, "", 0);
}

#if PLATFORM_LONG_NAMES
// count characters, then LF alone: a command line of the Unix form.
RunStatus WriteUnixLine(const char* chars, uint16_t count);
#endif

#endif
