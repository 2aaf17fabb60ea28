// The English usage of the hosted builds (see usage_switch.h): a short
// summary of the options, mode letters and exit codes, and the version.
#ifndef PICKER_SETTINGS_USAGE_TEXT_H
#define PICKER_SETTINGS_USAGE_TEXT_H

#include "core/run_status.h"

// Whether the first parameter asks for the usage or the version:
// "--help", "--version", and on Windows "/?". Any other first parameter
// stays the mask, and no parameter at all still gives the Czech help.
bool UsageAsked();

// Writes what was asked for on standard output. 0, or kRunOutputFailed
// when it could not be written.
int WriteUsage();

#endif
