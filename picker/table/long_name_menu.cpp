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

int16_t LongMenuLeft = 40;

namespace {

// The widest shown name in cells, at least least, looking no further once a
// name reaches enough: no column can be wider than the screen allows.
int16_t WidestShownName(int16_t least, int16_t enough) {
  int16_t widest = least;
  for (TableIndex k = 1; k <= FileCount && widest < enough; ++k) {
    LongName name = ShownName(k);
    // A name never takes more cells than bytes: most are narrower than the
    // widest found so far and need no closer look.
    if (name.Length <= widest) continue;
    int16_t cells = static_cast<int16_t>(CellCount(name.Chars, name.Length));
    if (cells > widest) widest = cells;
  }
  return widest;
}

// Cells before the mark when a name is cut to width cells; the rest after
// it go to the name's end, its extension, which tells most names apart.
int16_t HeadCells(int16_t width) {
  return static_cast<int16_t>(width - 1 - (width - 1) / 2);
}

}  // namespace

int16_t PlaceLongMenu(int16_t least, int16_t left, bool leftGiven) {
  // The frame takes columns left .. left + width + 3; from column 1 the
  // widest column leaves the screen's last column to the frame.
  int16_t widest = WidestShownName(least, static_cast<int16_t>(kScreenColumns - 4));
  if (!leftGiven && left + widest + 3 > kScreenColumns) {
    left = static_cast<int16_t>(kScreenColumns - 3 - widest);
    if (left < 1) left = 1;
  }
  LongMenuLeft = left;
  int16_t room = static_cast<int16_t>(kScreenColumns - left - 3);
  if (widest > room) widest = room;
  return widest > least ? widest : least;
}

void LongRowCells(TableIndex k, int16_t width, ShortText<255>& cells) {
  LongName name = ShownName(k);
  cells.Clear();
  if (width <= 0) return;
  uint16_t count = CellCount(name.Chars, name.Length);
  // A name too long for its column shows its start, the mark, and its end.
  bool cut = count > width;
  uint16_t head = cut ? static_cast<uint16_t>(HeadCells(width)) : count;
  uint16_t tailStart = cut ? static_cast<uint16_t>(count - (width - 1 - head)) : count;
  uint16_t i = 0;
  for (uint16_t c = 0; i < name.Length; ++c) {
    uint32_t character = NextCharacter(name.Chars, name.Length, i);
    if (c < head || c >= tailStart) {
      cells.Append(static_cast<char>(CellForCharacter(character)));
    } else if (c == head) {
      cells.Append(static_cast<char>(kCutMarkCell));
    }
  }
  while (cells.Length < width) cells.Append(' ');
}

int16_t LongSearchCursorColumn(TableIndex k, int16_t column, int16_t width) {
  LongName name = ShownName(k);
  // A prefix that runs past the cut leaves the cursor on the mark.
  if (width > 0 && CellCount(name.Chars, name.Length) > static_cast<uint16_t>(width)) {
    int16_t mark = static_cast<int16_t>(HeadCells(width) + 2);
    if (column > mark) return mark;
  }
  return column;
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
