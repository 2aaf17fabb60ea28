// The process pieces that the hosted builds (Unix, Windows) share: standard
// output gathered in a large buffer, the heap from malloc and the calendar
// clock from time() (process.h). What differs is where the gathered bytes
// go, which each host gives here. DOS keeps its own small buffer.
#ifndef PLATFORM_HOSTED_PROCESS_HOSTED_H
#define PLATFORM_HOSTED_PROCESS_HOSTED_H

#include <stddef.h>

namespace hosted {

// Defined by each hosted build: hands gathered standard output on (to the
// screen, the terminal or the console as text, a file or a pipe); false when
// the write failed. Every write after a failure is then dropped, as
// process.h promises.
bool DrainStdout(const char* data, size_t count);

}  // namespace hosted

#endif
