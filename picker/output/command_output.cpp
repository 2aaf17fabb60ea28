#include "output/command_output.h"

#include "output/batch_output.h"
#include "output/command_pieces.h"
#include "output/long_output.h"
#include "table/long_name_switch.h"

namespace {

// Whether a piece's first bracket pair (the only one expanded) asks for the
// drive or the path. A piece with a bad bracket inserts nothing.
bool TemplateInsertsFolder() {
  ShortText<255> piece;
  TemplateCursor cursor;
  StartTemplate(cursor);
  while (TakePiece(cursor, piece)) {
    uint8_t open;
    uint8_t close;
    ShortText<4> flags;
    if (!FindBracketPair(piece, open, close, flags) || open == 0) continue;
    if (HasFlag(flags, 'd') || HasFlag(flags, 'p')) return true;
  }
  return false;
}

}  // namespace

RunStatus PrepareCommands() {
  if (!TemplateInsertsFolder()) return kRunGoesOn;
  if constexpr (kLongNames) {
    if (LongNameMode) return PrepareLongCommands();
  }
  return PrepareBatchCommands();
}

RunStatus WriteCommands() {
  bool folderNeeded = TemplateInsertsFolder();
  if constexpr (kLongNames) {
    if (LongNameMode) return WriteLongCommands(folderNeeded);
  }
  return WriteBatchCommands(folderNeeded);
}
