#include "table/long_name_menu.h"

#include <platform/screen_size.h>

#include "screens/glyph_cells.h"
#include "screens/selection_menu.h"
#include "settings/picker_options.h"
#include "table/file_table.h"
#include "table/long_name_table.h"
#include "table/name_cells.h"
#include "table/name_glyphs.h"

namespace {

// Entry k as the menu shows it: without its extension under "e".
LongName ShownName(TableIndex k) {
  LongName name = LongEntry(k);
  if (PickerOptions.ModeLetters.Find('e') != 0)
    name.Length = ExtensionStart(name.Chars, name.Length);
  return name;
}

}  // namespace

int16_t LongMenuLeft = 40;
int16_t LongMenuTop = 10;

namespace {

// The widest shown name in cells, at least least, looking no further once a
// name reaches enough: no column can be wider than the screen allows.
int16_t WidestShownName(int16_t least, int16_t enough) {
  int16_t widest = least;
  const bool withoutExtension = PickerOptions.ModeLetters.Find('e') != 0;
  StoredNames at = {};
  LongName name;
  while (widest < enough && NextStoredName(at, name)) {
    if (withoutExtension) name.Length = ExtensionStart(name.Chars, name.Length);
    // A name never takes more cells than bytes (a wide character has three
    // or four, a mark or a two-byte character one cell at most): most are
    // narrower than the widest found so far and need no closer look.
    if (name.Length <= widest) continue;
    int16_t cells = static_cast<int16_t>(ShownCellCount(name.Chars, name.Length));
    if (cells > widest) widest = cells;
  }
  return widest;
}

// Cells before the mark when a name is cut to width cells; the rest after
// it go to the name's end, its extension, which tells most names apart.
int16_t HeadCells(int16_t width) {
  return static_cast<int16_t>(width - 1 - (width - 1) / 2);
}

int16_t Smaller(int16_t a, int16_t b) {
  return a < b ? a : b;
}

}  // namespace

int16_t PlaceLongMenu(int16_t least, int16_t left, bool leftGiven) {
  const int16_t columns = ScreenColumnCount();
  // The frame takes columns left .. left + width + 3; from column 1 the
  // widest column leaves the screen's last column to the frame.
  const int16_t most = static_cast<int16_t>(columns - 4);
  least = Smaller(least, most);
  int16_t widest = Smaller(WidestShownName(least, most), most);
  if (left < 1) left = 1;
  if (!leftGiven && left + widest + 3 > columns) left = static_cast<int16_t>(columns - 3 - widest);
  // Even a corner the person gave moves in for the least column.
  if (left + least + 3 > columns) left = static_cast<int16_t>(columns - 3 - least);
  LongMenuLeft = left;
  int16_t room = static_cast<int16_t>(columns - left - 3);
  return Smaller(widest, room);
}

int16_t PlaceLongMenuRows(int16_t top, int16_t rows, bool rowsGiven) {
  const int16_t screenRows = ScreenRowCount();
  int16_t wanted = FileCount < screenRows ? static_cast<int16_t>(FileCount) : screenRows;
  if (rowsGiven) wanted = Smaller(wanted, rows);
  if (wanted < 1) wanted = 1;
  wanted = Smaller(wanted, static_cast<int16_t>(screenRows - 2));
  if (top < 1) top = 1;
  if (top + 2 > screenRows) top = static_cast<int16_t>(screenRows - 1 - wanted);
  LongMenuTop = top;
  return Smaller(wanted, static_cast<int16_t>(screenRows - 1 - top));
}

void LongRowGlyphs(TableIndex k, int16_t width, CellGlyph* cells) {
  LongName name = ShownName(k);
  const CellGlyph blank = GlyphOf(' ');
  for (int16_t c = 0; c < width; ++c) cells[c] = blank;
  if (width <= 0) return;
  uint16_t count = ShownCellCount(name.Chars, name.Length);
  // A name too long for its column shows its start, the mark, and its end.
  bool cut = count > static_cast<uint16_t>(width);
  uint16_t head = cut ? static_cast<uint16_t>(HeadCells(width)) : count;
  uint16_t tailStart = cut ? static_cast<uint16_t>(count - (width - 1 - head)) : count;
  if (cut) cells[head] = GlyphOf(UnicodeForScreenByte(kCutMarkCell));
  uint16_t cell = 0;
  for (uint16_t i = 0; i < name.Length;) {
    ShownCharacter shown = NextShownCharacter(name.Chars, name.Length, i);
    uint16_t end = static_cast<uint16_t>(cell + shown.Cells);
    // Where it lands in the row: the head as it stands, the tail after the
    // mark. A character partly in the cut leaves its cells blank.
    int16_t at = -1;
    if (end <= head) {
      at = static_cast<int16_t>(cell);
    } else if (cell >= tailStart) {
      at = static_cast<int16_t>(cell - tailStart + head + 1);
    }
    if (at >= 0) {
      cells[at] = shown.Glyph;
      if (shown.Cells == 2) cells[at + 1].Count = 0;  // its right half
    }
    cell = end;
  }
}

void DrawLongMenuRow(int16_t r, TableIndex k, int16_t width, uint8_t a) {
  CellGlyph cells[255];
  if (width > 253) width = 253;
  cells[0] = GlyphOf(' ');
  LongRowGlyphs(k, width, cells + 1);
  cells[width + 1] = GlyphOf(' ');
  WriteGlyphsAt(1, static_cast<uint8_t>(r), cells, static_cast<uint8_t>(width + 2), a);
}

int16_t LongSearchCursorColumn(TableIndex k, int16_t width) {
  LongName name = ShownName(k);
  uint8_t typed = CharacterCount(SearchPrefix);
  // The cell where the shown character holding the last typed one starts.
  uint16_t cell = 0;
  uint16_t start = 0;
  uint8_t read = 0;
  for (uint16_t i = 0; i < name.Length && read < typed;) {
    uint16_t from = i;
    start = cell;
    cell = static_cast<uint16_t>(cell + NextShownCharacter(name.Chars, name.Length, i).Cells);
    for (uint16_t j = from; j < i && read < typed; ++read) NextCharacter(name.Chars, i, j);
  }
  int16_t column = static_cast<int16_t>(start + 2);
  // A prefix that runs past the cut leaves the cursor on the mark.
  if (width > 0 && ShownCellCount(name.Chars, name.Length) > static_cast<uint16_t>(width)) {
    int16_t mark = static_cast<int16_t>(HeadCells(width) + 2);
    if (column > mark) return mark;
  }
  return column;
}

bool LongEntryBeginsWith(TableIndex k, const ShortText<255>& keys) {
  LongName name = ShownName(k);
  uint16_t i = 0;
  for (uint16_t j = 0; j < keys.Length;) {
    if (i >= name.Length) return false;
    uint32_t shown = FoldCase(NextCharacter(name.Chars, name.Length, i));
    if (shown != FoldCase(NextCharacter(keys.Chars, keys.Length, j))) return false;
  }
  return true;
}
