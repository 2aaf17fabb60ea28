// The picker's lines on standard output: help, messages and commands, each
// ending with CR LF. Every line is flushed as it is written, so that a
// failing write (a full disk under redirection) is seen at once and the run
// ends before anything else is written.
#ifndef PICKER_CORE_TEXT_OUTPUT_H
#define PICKER_CORE_TEXT_OUTPUT_H

#include <stdint.h>

#include "core/run_status.h"

// Makes the picker's text go to standard output as lines; called first.
void StartTextOutput();

// Writes prefix (NUL-terminated), then count characters, then CR LF.
// kRunOutputFailed once a write has failed (reported on standard error, once).
RunStatus WriteLine(const char* prefix, const char* chars, uint16_t count);
inline RunStatus WriteLine(const char* text) {
  return WriteLine(text, "", 0);
}

// count characters, then LF alone: a command line of the Unix form (only
// the long-name output calls it; the DOS link drops it).
RunStatus WriteUnixLine(const char* chars, uint16_t count);

// Writes an error line (as WriteLine; on standard error in the Unix form)
// and gives the status that ends the run with it: kRunEndsWithMessage, or
// kRunOutputFailed when it could not be written. Every stage that stops on
// bad input ends through here.
RunStatus EndWithLine(const char* prefix, const char* chars, uint16_t count);
inline RunStatus EndWithLine(const char* text) {
  return EndWithLine(text, "", 0);
}

#endif
