// The chosen name turned into command lines on standard output.
#ifndef PICKER_COMMAND_OUTPUT_H
#define PICKER_COMMAND_OUTPUT_H

#include <stdint.h>

#include "run_status.h"
#include "short_text.h"

// Writes one line per ";"-separated piece of CommandTemplate (consuming it),
// with "+" as a blank and the first bracket pair replaced by the chosen parts
// of SelectedName: d drive, p path, n name, e extension, always in that
// order ([] means [ne]). A piece with a lone or reversed bracket writes
// "Error in command: " and the piece, and ends the run.
RunStatus WriteCommands();

// The steps of WriteCommands that every form of output shares.
// Takes the text before the first ";" off CommandTemplate (all of it when
// there is none).
void TakePiece(ShortText<255>& piece);
// Turns every "+" of the piece into a blank and finds its first bracket
// pair: open and close are their positions (both 0 without brackets) and
// flags the letters between them, cut to 4 ("NE" for none). False for a
// lone or reversed bracket.
bool FindBracketPair(ShortText<255>& piece, uint8_t& open, uint8_t& close, ShortText<4>& flags);
// Whether the flags hold the letter in either case.
bool HasFlag(const ShortText<4>& flags, char lower);
// Writes "Error in command: " and the piece; the status that ends the run.
RunStatus CommandError(const ShortText<255>& piece);

#endif
