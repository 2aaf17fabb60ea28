// The picker's help: 15 lines of Czech without diacritics, written when the
// command line is empty.
#ifndef PICKER_SETTINGS_HELP_TEXT_H
#define PICKER_SETTINGS_HELP_TEXT_H

#include <stdint.h>

#include "core/run_status.h"

const uint8_t kHelpLineCount = 15;
// Every line is written as exactly this many characters, filled with blanks.
const uint8_t kHelpLineWidth = 59;

// The lines without their filling blanks.
extern const char* const HelpText[kHelpLineCount];

// The 15 help lines, each kHelpLineWidth characters and CR LF.
RunStatus ShowHelp();

#endif
