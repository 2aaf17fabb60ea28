#include "screens/selection_menu.h"

#include <platform/console.h>
#include <platform/process.h>

#include "core/text_routines.h"
#include "screens/key_input.h"
#include "screens/menu_layout.h"
#include "screens/screen_input.h"
#include "screens/screen_resize.h"
#include "screens/screen_window.h"
#include "settings/picker_options.h"
#include "table/name_table.h"

int16_t CurrentRow = 1;
SearchText SearchPrefix;

void DrawMenuRow(int16_t r, TableIndex i, uint8_t a) {
  if constexpr (kLongNames) {
    // Long names are drawn in glyphs of any script.
    if (DrawnInGlyphs(r, i, MenuLayout.NameWidth, a)) return;
  }
  ShortText<255> row;
  row.Assign(" ", 1);
  AppendEntryCells(i, MenuLayout.NameWidth, row);
  row.Append(' ');
  WriteTextAt(1, static_cast<uint8_t>(r), row, a);
}

void RedrawMenu(TableIndex n) {
  const PickerOptionsRecord& s = PickerOptions;
  const int16_t menuRows = MenuLayout.Rows;
  int16_t half = static_cast<int16_t>((menuRows + 1) / 2);
  // Each branch's row lies within the window: the counts compared are the
  // table's, wider than a row number where long names are.
  if (FileCount <= menuRows || n <= half) {
    CurrentRow = static_cast<int16_t>(n);
  } else if (n > FileCount - half) {
    CurrentRow = static_cast<int16_t>(menuRows - (FileCount - n));
  } else {
    CurrentRow = half;
  }
  ClearWindow();
  int16_t rows = FileCount < menuRows ? static_cast<int16_t>(FileCount) : menuRows;
  TableIndex top = static_cast<TableIndex>(n - CurrentRow + 1);
  for (int16_t r = 1; r <= rows; ++r) {
    DrawMenuRow(r, static_cast<TableIndex>(top + r - 1), r == CurrentRow ? s.CurrentAttr : s.ItemAttr);
  }
  if (SearchPrefix.Length == 0) {
    HideCursor();
  } else {
    // Column 1 holds the leading blank: the cursor stands under the last
    // typed character.
    int16_t column = SearchCursorColumn(static_cast<int16_t>(SearchPrefix.Length + 1),
                                        MenuLayout.NameWidth, n);
    MoveCursor(static_cast<uint8_t>(column), static_cast<uint8_t>(CurrentRow));
  }
  CurrentIndex = n;
}

void MoveSelection(int16_t count) {
  const PickerOptionsRecord& s = PickerOptions;
  // Only the two rows concerned are repainted; the rest scrolls as a block.
  while (count > 0 && CurrentIndex > 1) {
    DrawMenuRow(CurrentRow, CurrentIndex, s.ItemAttr);
    --CurrentIndex;
    if (CurrentRow == 1) {
      MoveCursor(1, 1);
      InsertLine();
    } else {
      --CurrentRow;
    }
    DrawMenuRow(CurrentRow, CurrentIndex, s.CurrentAttr);
    --count;
  }
  while (count < 0 && CurrentIndex < FileCount) {
    DrawMenuRow(CurrentRow, CurrentIndex, s.ItemAttr);
    ++CurrentIndex;
    if (CurrentRow >= MenuLayout.Rows) {
      MoveCursor(1, 1);
      DeleteLine();
    } else {
      ++CurrentRow;
    }
    DrawMenuRow(CurrentRow, CurrentIndex, s.CurrentAttr);
    ++count;
  }
  SearchPrefix.Clear();
  HideCursor();
}

void SearchByPrefix(KeyCode key) {
  ShortText<255> candidate;
  if (key == kKeyBackspace) {
    if (!LastCharacterDropped(SearchPrefix) && SearchPrefix.Length > 0) --SearchPrefix.Length;
    candidate.Assign(SearchPrefix);
  } else {
    candidate.Assign(SearchPrefix);
    if (!TypedCharacterAppended(candidate, key)) {
      candidate.Append(SearchCharOfKey(static_cast<char>(key)));
    }
  }
  for (TableIndex k = 1; k <= FileCount; ++k) {
    if (EntryBeginsWith(k, candidate)) {
      SearchPrefix.Assign(candidate);
      RedrawMenu(k);
      return;
    }
  }
}

namespace {

// "Není žádný soubor" in the Kamenický code page, a blank before and two
// after; it goes to video memory unconverted.
const char kNoFileMessage[20] = {0x20,
                                 0x4E,
                                 0x65,
                                 0x6E,
                                 static_cast<char>(0xA1),
                                 0x20,
                                 static_cast<char>(0x91),
                                 static_cast<char>(0xA0),
                                 0x64,
                                 0x6E,
                                 static_cast<char>(0x98),
                                 0x20,
                                 0x73,
                                 0x6F,
                                 0x75,
                                 0x62,
                                 0x6F,
                                 0x72,
                                 0x20,
                                 0x20};

const int16_t kDoubleLineStyle = 2;

// One menu run's state, besides SearchPrefix and CurrentRow.
ScreenWindow gMenuWindow;

}  // namespace

RunStatus ShowNoFileBox(KeyCode& key) {
  const PickerOptionsRecord& s = PickerOptions;
  ShortText<255> message;
  message.Assign(kNoFileMessage, sizeof kNoFileMessage);
  message.Append(s.FileMask);
  message.Append("  ", 2);
  if constexpr (kLongNames) {
    if (LongNameMode) return ShowFittedNoFileBox(message, sizeof kNoFileMessage, key);
  }

  ScreenWindow box;
  if (!OpenScreenWindow(box, s.MenuLeft, s.MenuTop,
                        static_cast<int16_t>(s.MenuLeft + message.Length + 1),
                        static_cast<int16_t>(s.MenuTop + 2))) {
    return HeapOverflow();
  }
  char frame[kFrameCharCount];
  FrameCharsOfStyle(kDoubleLineStyle, frame);
  DrawFrame("", 0, frame, s.MessageAttr, s.MessageAttr);
  WriteTextAt(1, 1, message, s.MessageAttr);
  // A key or a click ends it; the wheel does not.
  ScreenInput input;
  do {
    input = ReadScreenInput();
  } while (input.Kind == kInputWheel);
  key = input.Kind == kInputKey ? input.Key : kKeyMouseClick;
  if (key == kKeyRunEnding) {
    AbandonScreenWindow(box);
    return kRunGoesOn;
  }
  CloseScreenWindow(box, true);
  return kRunGoesOn;
}

bool ActOnMenuMouse(const ScreenInput& input) {
  if (input.Kind == kInputWheel) {
    MoveSelection(static_cast<int16_t>(-input.Notches));
    return false;
  }
  uint8_t x, y;
  // The window is the frame's inside, every row an entry.
  if (!ClickInWindow(input, x, y)) return false;
  if (y == CurrentRow) return true;
  MoveSelection(static_cast<int16_t>(CurrentRow - y));
  return false;
}

RunStatus RunMenu(KeyCode& result) {
  const PickerOptionsRecord& s = PickerOptions;
  if (FileCount == 0) {
    KeyCode closing;
    RunStatus status = ShowNoFileBox(closing);
    // Whatever key closed the box, nothing was chosen.
    result = closing == kKeyRunEnding ? kKeyRunEnding : kKeyEsc;
    return status;
  }
  DeriveMenuLayout();
  // Laid out again when the host screen changes its size.
  int16_t menuRows = MenuLayout.Rows;

  // The frame's left column is read where it is used, twice: a copy held
  // beforehand reorders the DOS build's code for nothing.
  if (!OpenScreenWindow(gMenuWindow, MenuFrameLeft(s.MenuLeft), MenuFrameTop(s.MenuTop),
                        static_cast<int16_t>(MenuFrameLeft(s.MenuLeft) +
                                             MenuLayout.NameWidth + 3),
                        static_cast<int16_t>(MenuFrameTop(s.MenuTop) + menuRows + 1))) {
    return HeapOverflow();
  }
  DrawFrame("", 0, s.FrameChars, s.TitleAttr, s.FrameAttr);
  SearchPrefix.Clear();
  RedrawMenu(CurrentIndex);
  // The size the menu was laid out for, where the host screen can change it.
  [[maybe_unused]] ScreenSize laidOutFor = {80, 25};
  if constexpr (kLongNames) laidOutFor = CurrentScreenSize();

  KeyCode key = kKeyEsc;
  bool ending = false;
  while (!ending) {
    ScreenInput input = ReadScreenInput();
    if (input.Kind != kInputKey) {
      if (ActOnMenuMouse(input)) {
        key = kKeyEnter;
        ending = true;
      }
      continue;
    }
    key = input.Key;
    switch (key) {
      case kKeyRunEnding:
        AbandonScreenWindow(gMenuWindow);
        result = kKeyRunEnding;
        return kRunGoesOn;
      case kKeyUp:
        MoveSelection(1);
        break;
      case kKeyDown:
        MoveSelection(-1);
        break;
      case kKeyPgUp:
        // First to the window's top row; from there a page of MenuRows - 1.
        MoveSelection(CurrentRow > 1 ? static_cast<int16_t>(CurrentRow - 1)
                                     : static_cast<int16_t>(menuRows - 1));
        break;
      case kKeyPgDn:
        MoveSelection(CurrentRow < menuRows ? static_cast<int16_t>(CurrentRow - menuRows)
                                             : static_cast<int16_t>(1 - menuRows));
        break;
      case kKeyHome:
        SearchPrefix.Clear();
        RedrawMenu(1);
        break;
      case kKeyEnd:
        SearchPrefix.Clear();
        RedrawMenu(FileCount);
        break;
      case kKeyEsc:
      case kKeyEnter:
        ending = true;
        break;
      case kKeyBackspace:
        SearchByPrefix(kKeyBackspace);
        break;
      default:
        if constexpr (kLongNames) {
          if (key == kKeyScreenResized) {
            if (!RelayMenu(gMenuWindow, laidOutFor)) return HeapOverflow();
            menuRows = MenuLayout.Rows;
            break;
          }
        }
        if (key > kKeySpace) SearchByPrefix(key);
        if (BlankGoesOnSearch() && key == kKeySpace && SearchPrefix.Length > 0) SearchByPrefix(key);
        break;
    }
  }
  result = key;
  CloseScreenWindow(gMenuWindow, true);
  return kRunGoesOn;
}
