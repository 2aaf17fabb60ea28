#include "output/command_pieces.h"

// Reads the template in place rather than through TakePiece and
// FindBracketPair: the DOS form's writer is then their only user there and
// keeps them inline.
bool TemplateInsertsFolder() {
  const ShortText<255>& commands = PickerOptions.CommandTemplate;
  const char* end = commands.Chars + commands.Length;
  // The piece's first "[" while its first "]" is still to come; end once
  // that "]" is read, since the piece's other brackets are not expanded.
  const char* open = nullptr;
  for (const char* c = commands.Chars; c < end; ++c) {
    if (*c == ';') {
      open = nullptr;
    } else if (open == end) {
      continue;
    } else if (*c == '[') {
      if (open == nullptr) open = c;
    } else if (*c == ']') {
      // Without a "[" before it the pair is reversed or lone: a bad piece.
      // The flags are the first 4 letters of a good pair; "d" and "D"
      // differ only in 20h, as do "p" and "P".
      if (open != nullptr) {
        for (const char* flag = open + 1; flag < c && flag <= open + 4; ++flag) {
          if ((*flag | 0x20) == 'd' || (*flag | 0x20) == 'p') return true;
        }
      }
      open = end;
    }
  }
  return false;
}
