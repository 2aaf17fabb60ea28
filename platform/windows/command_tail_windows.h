// The DOS command tail of a Windows command line: what follows the program's
// name, as bytes of the screen's code page; and the split of that tail as
// Windows programs split their parameters.
#ifndef PLATFORM_WINDOWS_COMMAND_TAIL_WINDOWS_H
#define PLATFORM_WINDOWS_COMMAND_TAIL_WINDOWS_H

#include <stdint.h>

#include "platform/process.h"

namespace winhost {

const uint16_t kMaxTail = 127;  // as much as a DOS program's PSP holds

// commandLine is the whole line (GetCommandLineW), NUL-terminated UTF-16.
// The program's name is stepped over as Windows reads it (a double-quoted
// stretch, or up to the first blank or tab); the rest, blanks included, goes
// to tail (kMaxTail + 1 bytes) with each character in the code page ('?'
// where it has none) and is cut after kMaxTail bytes.
void TailOfCommandLine(const uint16_t* commandLine, char* tail);

// Splits tail as CommandLineToArgvW splits what follows the program's name:
// blanks and tabs part words outside double quotes, the quotes are removed,
// "\"" is a quote kept, backslashes count only in front of a quote, and a
// third quote in a row inside quotes is one kept. Same storage contract as
// SplitCommandTail (a tail of at most kMaxTail bytes always fits).
uint8_t SplitAsWindowsArguments(const char* tail, char* storage /* 256 */,
                                const char* words[kMaxParams]);

// Whether the picker's parameters in tail ask for long names: the last "m"
// option (after the mask, "/m=", "-m=" or "m=", either case) holds "l" or
// "u". Read from the Windows split, which the long-name forms then use.
bool TailAsksForLongNames(const char* tail);

}  // namespace winhost

#endif
