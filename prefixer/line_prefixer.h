// The line prefixing filter: copies a text file to standard output piece by
// piece, doubling every percent sign and putting a prefix and one blank in
// front of every non-empty piece.
#ifndef PREFIXER_LINE_PREFIXER_H
#define PREFIXER_LINE_PREFIXER_H

#include "platform/process.h"

// The most characters one output line holds after its prefix; a doubled
// percent sign counts as two.
const uint8_t kMaxPieceLength = 127;

enum PrefixOutcome {
  kPrefixDone,         // the whole file was copied
  kPrefixReadFailed,   // a read failed (InputErrorText tells why)
  kPrefixWriteFailed,  // standard output refused the text
};

// Copies the already opened file to standard output, ending every line with
// CR LF. prefix is nullptr when none was given; an empty prefix still puts
// its blank in front of each non-empty line. Reads the file as text: carriage
// returns are dropped and a Ctrl-Z byte ends the data. Standard output is
// flushed before a successful return, so a write that fails at the very end
// is reported too.
PrefixOutcome PrefixLines(InputFile& file, const char* prefix);

#endif
