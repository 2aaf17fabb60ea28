#include "output/command_pieces.h"

bool TakePiece(TemplateCursor& cursor, ShortText<255>& piece) {
  const ShortText<255>& commands = PickerOptions.CommandTemplate;
  uint16_t end = cursor.Next;
  if (end >= commands.Length) return false;
  while (end < commands.Length && commands.Chars[end] != ';') ++end;
  piece.Assign(commands.Chars + cursor.Next, static_cast<uint16_t>(end - cursor.Next));
  // Past the ";"; past the end when there was none.
  cursor.Next = static_cast<uint16_t>(end + 1);
  return true;
}

bool FindBracketPair(ShortText<255>& piece, uint8_t& open, uint8_t& close, ShortText<4>& flags) {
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
