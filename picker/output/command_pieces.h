// The steps of turning the command template into lines that every form of
// the output shares. The small ones are inline; the piece reader and the
// bracket finder are out of line, since both the output and the look at
// the template before any screen opens use them.
#ifndef PICKER_OUTPUT_COMMAND_PIECES_H
#define PICKER_OUTPUT_COMMAND_PIECES_H

#include <stdint.h>

#include <platform/process.h>

#include "core/run_status.h"
#include "core/short_text.h"
#include "core/text_output.h"
#include "settings/picker_options.h"

// Whether the flags hold the letter in either case.
inline bool HasFlag(const ShortText<4>& flags, char lower) {
  return flags.Find(lower) != 0 || flags.Find(static_cast<char>(lower - 32)) != 0;
}

// Reads the ";"-separated pieces of the command template in turn, where
// they stand: the template itself stays as the command line gave it.
struct TemplateCursor {
  uint16_t Next;  // 0-based offset of the first character not yet read
};

inline void StartTemplate(TemplateCursor& cursor) {
  cursor.Next = 0;
}

// The next piece into piece: the text before the first ";" of what is left
// (all of it when there is none). False when nothing is left (a ";" at the
// very end starts no piece).
bool TakePiece(TemplateCursor& cursor, ShortText<255>& piece);

// Turns every "+" of the piece into a blank and finds its first bracket
// pair: open and close are their positions (both 0 without brackets) and
// flags the letters between them, cut to 4 ("NE" for none). False for a
// lone or reversed bracket.
bool FindBracketPair(ShortText<255>& piece, uint8_t& open, uint8_t& close, ShortText<4>& flags);

// The chosen name would lie in a folder that has no path in the form the
// run writes: one line on standard error, and the status that ends the run.
inline RunStatus DirTooDeep() {
  WriteStderrLine("tamarlin: the folder is too deep for a DOS path");
  return kRunDirTooDeep;
}

// Writes "Error in command: " and the piece; the status that ends the run.
inline RunStatus CommandError(const ShortText<255>& piece) {
  return EndWithLine("Error in command: ", piece.Chars, piece.Length);
}

#endif
