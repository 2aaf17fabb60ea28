// The steps of turning the command template into lines that every form of
// the output shares. Inline: the DOS form is their only user there, and keeps
// them inside WriteCommands. The look at the template before any screen
// opens reads it on its own, so that it does not keep them out of line.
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
inline bool TakePiece(TemplateCursor& cursor, ShortText<255>& piece) {
  const ShortText<255>& commands = PickerOptions.CommandTemplate;
  uint16_t end = cursor.Next;
  if (end >= commands.Length) return false;
  while (end < commands.Length && commands.Chars[end] != ';') ++end;
  piece.Assign(commands.Chars + cursor.Next, static_cast<uint16_t>(end - cursor.Next));
  // Past the ";"; past the end when there was none.
  cursor.Next = static_cast<uint16_t>(end + 1);
  return true;
}

// Turns every "+" of the piece into a blank and finds its first bracket
// pair: open and close are their positions (both 0 without brackets) and
// flags the letters between them, cut to 4 ("NE" for none). False for a
// lone or reversed bracket.
inline bool FindBracketPair(ShortText<255>& piece, uint8_t& open, uint8_t& close, ShortText<4>& flags) {
  for (uint8_t i = 0; i < piece.Length; ++i) {
    if (piece.Chars[i] == '+') piece.Chars[i] = ' ';
  }
  open = piece.Find('[');
  close = piece.Find(']');
  if (open == 0 && close == 0) return true;
  if (open == 0 || close == 0 || open > close) return false;
  flags.Assign(piece.Chars + open, static_cast<uint16_t>(close - open - 1));
  if (flags.Length == 0) flags.Assign("NE");
  return true;
}

// Whether a piece's first bracket pair (the only one expanded) asks for the
// drive or the path, as FindBracketPair and HasFlag would read it: the
// first 4 letters of a good pair. A piece with a bad bracket inserts
// nothing.
bool TemplateInsertsFolder();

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
