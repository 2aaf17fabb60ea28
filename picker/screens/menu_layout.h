// The menu's shape, derived afresh each time the menu opens from the
// options and the table: the options themselves stay as the command line
// gave them.
#ifndef PICKER_SCREENS_MENU_LAYOUT_H
#define PICKER_SCREENS_MENU_LAYOUT_H

#include <stdint.h>

#include "settings/picker_options.h"
#include "table/name_table.h"

struct MenuLayoutRecord {
  // Window rows: MenuRows, fewer when the table holds fewer entries; where
  // names are long, as many as fit the host screen (see MenuRowsOnScreen).
  int16_t Rows;
  // Cells of the name column: NameWidth, 8 under the mode letter "e", as
  // wide as the longest long name where those are listed (the menu then
  // moved left for it unless /p placed it: see MenuFrameLeft).
  int16_t NameWidth;
};

extern MenuLayoutRecord MenuLayout;

// Sets MenuLayout for the table as it stands. Inline: the menu is its one
// caller.
inline void DeriveMenuLayout() {
  const PickerOptionsRecord& s = PickerOptions;
  MenuLayout.Rows = FileCount < s.MenuRows ? static_cast<int16_t>(FileCount) : s.MenuRows;
  int16_t width = s.ModeLetters.Find('e') != 0 ? 8 : s.NameWidth;
  MenuLayout.NameWidth = NameColumnWidth(width, s.MenuLeft);
  MenuLayout.Rows = MenuRowsOnScreen(MenuLayout.Rows);
}

#endif
