#include "selection_menu.h"

#include <platform/console.h>
#include <platform/process.h>

#include "file_table.h"
#include "key_input.h"
#if PLATFORM_LONG_NAMES
#include "long_name_menu.h"
#include "long_name_table.h"
#endif
#include "picker_settings.h"
#include "screen_input.h"
#include "screen_window.h"
#include "screens.h"
#include "text_routines.h"

int16_t CurrentRow = 1;
SearchText SearchPrefix;

void DrawMenuRow(int16_t r, TableIndex i, uint8_t a) {
  ShortText<255> row;
  row.Assign(" ", 1);
#if PLATFORM_LONG_NAMES
  if (LongNameMode) {
    ShortText<255> cells;
    LongRowCells(i, PickerSettings.NameWidth, cells);
    row.Append(cells);
  } else
#endif
    row.Append(FitToWidth(TableEntry(i), PickerSettings.NameWidth));
  row.Append(' ');
  WriteTextAt(1, static_cast<uint8_t>(r), row, a);
}

void RedrawMenu(TableIndex n) {
  const PickerSettingsRecord& s = PickerSettings;
  int16_t half = static_cast<int16_t>((s.MenuRows + 1) / 2);
  // Each branch's row lies within the window: the counts compared are the
  // table's, wider than a row number where long names are.
  if (FileCount <= s.MenuRows || n <= half) {
    CurrentRow = static_cast<int16_t>(n);
  } else if (n > FileCount - half) {
    CurrentRow = static_cast<int16_t>(s.MenuRows - (FileCount - n));
  } else {
    CurrentRow = half;
  }
  ClearWindow();
  int16_t rows = FileCount < s.MenuRows ? static_cast<int16_t>(FileCount) : s.MenuRows;
  TableIndex top = n - CurrentRow + 1;
  for (int16_t r = 1; r <= rows; ++r) {
    DrawMenuRow(r, top + r - 1, r == CurrentRow ? s.CurrentAttr : s.ItemAttr);
  }
  if (SearchPrefix.Length == 0) {
    HideCursor();
  } else {
    // Column 1 holds the leading blank: the cursor stands under the last
    // typed character.
    int16_t column = static_cast<int16_t>(SearchPrefix.Length + 1);
#if PLATFORM_LONG_NAMES
    // In the last cell of a cut long name when the prefix goes past it.
    if (LongNameMode) column = MinOf(column, static_cast<int16_t>(s.NameWidth + 1));
#endif
    MoveCursor(static_cast<uint8_t>(column), static_cast<uint8_t>(CurrentRow));
  }
  CurrentIndex = n;
}

void MoveSelection(int16_t count) {
  const PickerSettingsRecord& s = PickerSettings;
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
    if (CurrentRow >= s.MenuRows) {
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

namespace {

// Whether entry k begins with text, byte for byte.
bool EntryBeginsWith(TableIndex k, const ShortText<255>& text) {
#if PLATFORM_LONG_NAMES
  if (LongNameMode) return LongEntryBeginsWith(k, text);
#endif
  const NameEntry& entry = TableEntry(k);
  if (text.Length > entry.Length) return false;
  for (uint8_t i = 0; i < text.Length; ++i) {
    if (entry.Chars[i] != text.Chars[i]) return false;
  }
  return true;
}

}  // namespace

void SearchByPrefix(KeyCode key) {
  ShortText<255> candidate;
  if (key == kKeyBackspace) {
    if (SearchPrefix.Length > 0) --SearchPrefix.Length;
    candidate.Assign(SearchPrefix);
  } else {
    candidate.Assign(SearchPrefix);
    // The table's entries are lower case; long names are compared without
    // case as they stand.
    char typed = static_cast<char>(key);
#if PLATFORM_LONG_NAMES
    if (LongNameMode) {
      candidate.Append(typed);
    } else
#endif
      candidate.Append(LowerChar(typed));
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
  const PickerSettingsRecord& s = PickerSettings;
  ShortText<255> message;
  message.Assign(kNoFileMessage, sizeof kNoFileMessage);
  message.Append(s.FileMask);
  message.Append("  ", 2);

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
  PickerSettingsRecord& s = PickerSettings;
  if (FileCount == 0) {
    KeyCode closing;
    RunStatus status = ShowNoFileBox(closing);
    // Whatever key closed the box, nothing was chosen.
    result = closing == kKeyRunEnding ? kKeyRunEnding : kKeyEsc;
    return status;
  }
  if (FileCount < s.MenuRows) s.MenuRows = static_cast<int16_t>(FileCount);
  if (s.ModeLetters.Find('e') != 0) s.NameWidth = 8;
#if PLATFORM_LONG_NAMES
  if (LongNameMode) s.NameWidth = LongNameColumnWidth(s.NameWidth, s.MenuLeft);
#endif

  if (!OpenScreenWindow(gMenuWindow, s.MenuLeft, s.MenuTop,
                        static_cast<int16_t>(s.MenuLeft + s.NameWidth + 3),
                        static_cast<int16_t>(s.MenuTop + s.MenuRows + 1))) {
    return HeapOverflow();
  }
  DrawFrame("", 0, s.FrameChars, s.TitleAttr, s.FrameAttr);
  SearchPrefix.Clear();
  RedrawMenu(CurrentIndex);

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
                                     : static_cast<int16_t>(s.MenuRows - 1));
        break;
      case kKeyPgDn:
        MoveSelection(CurrentRow < s.MenuRows ? static_cast<int16_t>(CurrentRow - s.MenuRows)
                                              : static_cast<int16_t>(1 - s.MenuRows));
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
        if (key > kKeySpace) SearchByPrefix(key);
#if PLATFORM_LONG_NAMES
        // Long names hold blanks: one goes on a search already begun.
        if (LongNameMode && key == kKeySpace && SearchPrefix.Length > 0) SearchByPrefix(key);
#endif
        break;
    }
  }
  result = key;
  CloseScreenWindow(gMenuWindow, true);
  return kRunGoesOn;
}
