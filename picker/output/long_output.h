// The command lines of long-name mode. With "l" alone they keep the DOS
// form (drive, backslashes, CR LF) and the name in its own case and length,
// an insert that a batch file would misread written between double quotes.
// With "u" they take the Unix form: [d] empty, [p] the absolute POSIX
// directory ending in "/", every insert a POSIX shell word, LF alone; with
// "r" the same inserts unquoted, for $(...) to capture.
// In both, [n] is the name up to its last "." and [e] the rest.
#ifndef PICKER_OUTPUT_LONG_OUTPUT_H
#define PICKER_OUTPUT_LONG_OUTPUT_H

#include "core/run_status.h"

// Writes one line per piece of the command template for the chosen name; a bad
// piece ends the run as it does in the DOS form. A line that cannot be
// written whole (a directory of more than 4095 bytes) ends the run with an
// error line too, before anything of it is written. In the DOS form a name
// in a current directory that has no DOS form writes nothing and ends the
// run, as WriteBatchCommands does.
RunStatus WriteLongCommands();

// The Unix form checks the whole template once, before any screen opens:
// a script learns of a bad piece before its user is asked to choose.
// Writes the piece's error line and gives the status that ends the run.
RunStatus CheckUnixTemplate();

#endif
