// The steps of turning CommandTemplate into lines that every form of the
// output shares. Inline: the DOS form is their only user there, and keeps
// them inside WriteCommands.
#ifndef PICKER_COMMAND_PIECES_H
#define PICKER_COMMAND_PIECES_H

#include <stdint.h>

#include <platform/process.h>

#include "picker_settings.h"
#include "run_status.h"
#include "short_text.h"
#include "text_output.h"

// Whether the flags hold the letter in either case.
inline bool HasFlag(const ShortText<4>& flags, char lower) {
  return flags.Find(lower) != 0 || flags.Find(static_cast<char>(lower - 32)) != 0;
}

// Takes the text before the first ";" off CommandTemplate (all of it when
// there is none).
inline void TakePiece(ShortText<255>& piece) {
  ShortText<255>& commands = PickerSettings.CommandTemplate;
  uint8_t semicolon = commands.Find(';');
  if (semicolon == 0) {
    piece.Assign(commands);
    commands.Clear();
  } else {
    piece.Assign(commands.Chars, static_cast<uint16_t>(semicolon - 1));
    commands.Delete(1, semicolon);
  }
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

// The chosen name lies in a current directory that has no DOS form: one
// line on standard error, and the status that ends the run.
inline RunStatus DirTooDeep() {
  WriteStderrLine("tamarlin: the current directory is too deep for a DOS path");
  return kRunDirTooDeep;
}

// Writes "Error in command: " and the piece; the status that ends the run.
inline RunStatus CommandError(const ShortText<255>& piece) {
  RunStatus status = WriteLine("Error in command: ", piece.Chars, piece.Length);
  return status != kRunGoesOn ? status : kRunEndsWithMessage;
}

#endif
