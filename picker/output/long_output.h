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
// error line too, before anything of it is written. A name from the menu
// lies in the mask's folder. In the DOS form the folder is made full as
// FullCurrentDir makes the current directory, as long as the host's paths
// may be; a name whose folder cannot be had so writes nothing and ends the
// run when the template inserts [d] or [p] (folderNeeded), as
// WriteBatchCommands does.
RunStatus WriteLongCommands(bool folderNeeded);

// Before any screen opens, for a template that inserts [d] or [p]: in the
// DOS form, ends the run as PrepareBatchCommands does when a folder a choice
// could lie in cannot be had; the Unix form names any folder.
RunStatus PrepareLongCommands();

// The Unix form checks the whole template once, before any screen opens:
// a script learns of a bad piece before its user is asked to choose.
// Writes the piece's error line and gives the status that ends the run.
RunStatus CheckUnixTemplate();

#endif
