#include "table/long_name_menu.h"

#include "table/file_table.h"
#include "table/long_name_table.h"
#include "table/name_cells.h"
#include "settings/picker_options.h"

namespace {

const int16_t kScreenColumns = 80;

// Entry k as the menu shows it: without its extension under "e".
LongName ShownName(TableIndex k) {
  LongName name = LongEntry(k);
  if (PickerOptions.ModeLetters.Find('e') != 0) name.Length = ExtensionStart(name.Chars, name.Length);
  return name;
}

}  // namespace

int16_t LongNameColumnWidth(int16_t least, int16_t left) {
  // The frame takes columns left .. left + width + 3.
  int16_t room = static_cast<int16_t>(kScreenColumns - left - 3);
  int16_t widest = least;
  // Once a name fills the room no other can widen the column.
  for (TableIndex k = 1; k <= FileCount && widest < room; ++k) {
    LongName name = ShownName(k);
    // A name never takes more cells than bytes: most are narrower than the
    // widest found so far and need no closer look.
    if (name.Length <= widest) continue;
    int16_t cells = static_cast<int16_t>(CellCount(name.Chars, name.Length));
    if (cells > widest) widest = cells;
  }
  if (widest > room) widest = room;
  return widest > least ? widest : least;
}

void LongRowCells(TableIndex k, int16_t width, ShortText<255>& cells) {
  LongName name = ShownName(k);
  cells.Clear();
  uint16_t i = 0;
  while (i < name.Length && cells.Length < width) {
    cells.Append(static_cast<char>(CellForCharacter(NextCharacter(name.Chars, name.Length, i))));
  }
  if (i < name.Length && width > 0) {
    cells.Chars[cells.Length - 1] = static_cast<char>(kCutMarkCell);
  }
  while (cells.Length < width) cells.Append(' ');
}

bool LongEntryBeginsWith(TableIndex k, const ShortText<255>& keys) {
  LongName name = ShownName(k);
  uint16_t i = 0;
  for (uint8_t j = 0; j < keys.Length; ++j) {
    if (i >= name.Length) return false;
    uint32_t shown = FoldCase(NextCharacter(name.Chars, name.Length, i));
    if (shown != FoldCase(CharacterForKey(static_cast<uint8_t>(keys.Chars[j])))) return false;
  }
  return true;
}
