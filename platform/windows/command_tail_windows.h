// The DOS command tail of a Windows command line: what follows the program's
// name, as bytes of the screen's code page.
#ifndef PLATFORM_WINDOWS_COMMAND_TAIL_WINDOWS_H
#define PLATFORM_WINDOWS_COMMAND_TAIL_WINDOWS_H

#include <stdint.h>

namespace winhost {

const uint16_t kMaxTail = 127;  // as much as a DOS program's PSP holds

// commandLine is the whole line (GetCommandLineW), NUL-terminated UTF-16.
// The program's name is stepped over as Windows reads it (a double-quoted
// stretch, or up to the first blank or tab); the rest, blanks included, goes
// to tail (kMaxTail + 1 bytes) with each character in the code page ('?'
// where it has none) and is cut after kMaxTail bytes.
void TailOfCommandLine(const uint16_t* commandLine, char* tail);

}  // namespace winhost

#endif
