// The table as the screens and the main sequence see it, whichever form the
// run built: the 8.3 table (file_table.h) or, on hosts with long names under
// the mode letters "l" and "u", the long-name table (long_name_table.h).
// This is where the long-name forms enter the screens: every function here
// takes its long branch under `if constexpr (kLongNames)`, so that the menu
// and the editor hold no switch of their own and the DOS build keeps the
// 8.3 code alone, inline as it was written.
#ifndef PICKER_TABLE_NAME_TABLE_H
#define PICKER_TABLE_NAME_TABLE_H

#include <stdint.h>

#include "core/run_status.h"
#include "core/short_text.h"
#include "core/text_routines.h"
#include "screens/key_codes.h"
#include "settings/command_line.h"
#include "settings/picker_options.h"
#include "table/file_table.h"
#include "table/long_name_menu.h"
#include "core/long_name_switch.h"
#include "table/long_name_table.h"
#include "table/name_cells.h"
#include "table/name_glyphs.h"

// Reads the mode letters and builds the table they ask for (see
// BuildFileTable and BuildLongNameTable): the 8.3 table over the mask's
// first 79 characters, long names over the mask whole.
inline RunStatus BuildNameTable() {
  if constexpr (kLongNames) {
    ReadLongNameModes();
    if (LongNameMode) return BuildLongNameTable(WholeMask());
  }
  return BuildFileTable(PickerOptions.FileMask);
}

// The long-name forms show their screens on the host's own screen, of its
// size and in any script, from before the first of them opens; the DOS form
// keeps the PC's 80x25 on every host.
inline void BeginScreens() {
  if constexpr (kLongNames) {
    if (LongNameMode) UseHostScreen();
  }
}

// Draws the menu's window row r for entry k in glyphs where names are long
// (true); the 8.3 table's rows are code-page bytes, drawn by the caller.
inline bool DrawnInGlyphs(int16_t r, TableIndex k, int16_t width, uint8_t a) {
  if constexpr (kLongNames) {
    if (LongNameMode) {
      DrawLongMenuRow(r, k, width, a);
      return true;
    }
  }
  return false;
}

// Appends entry k of the 8.3 table as the menu's name column shows it,
// filled with blanks or cut to width cells (long names are drawn in glyphs:
// DrawnInGlyphs).
inline void AppendEntryCells(TableIndex k, int16_t width, ShortText<255>& row) {
  row.Append(FitToWidth(TableEntry(k), width));
}

// The name column's width: least for the 8.3 table, as wide as the longest
// long name shown but inside the screen otherwise, the menu placed for it
// (see MenuFrameLeft).
inline int16_t NameColumnWidth(int16_t least, int16_t left) {
  if constexpr (kLongNames) {
    if (LongNameMode) return PlaceLongMenu(least, left, MenuLeftGiven);
  }
  return least;
}

// The menu frame's left column once NameColumnWidth has run: left as the
// options give it, or where the long names moved it to fit.
inline int16_t MenuFrameLeft(int16_t left) {
  if constexpr (kLongNames) {
    if (LongNameMode) return LongMenuLeft;
  }
  return left;
}

// The menu frame's top row and its rows once the layout is derived: as the
// options give them, or, where names are long, fitted to the host screen
// (see PlaceLongMenuRows).
inline int16_t MenuFrameTop(int16_t top) {
  if constexpr (kLongNames) {
    if (LongNameMode) return LongMenuTop;
  }
  return top;
}
inline int16_t MenuRowsOnScreen(int16_t rows) {
  if constexpr (kLongNames) {
    if (LongNameMode) {
      return PlaceLongMenuRows(PickerOptions.MenuTop, PickerOptions.MenuRows, MenuRowsGiven);
    }
  }
  return rows;
}

// Where names are long a typed key extends the search by the character it
// stands for, in any script, and Backspace takes the last character (not
// byte) away (true); the 8.3 table's search goes by the key's byte.
inline bool TypedCharacterAppended(ShortText<255>& prefix, KeyCode key) {
  if constexpr (kLongNames) {
    if (LongNameMode) {
      AppendUtf8(TypedCharacter(static_cast<uint8_t>(key)), prefix);
      return true;
    }
  }
  return false;
}
// (A template: the DOS build's prefix is shorter, and never reaches here.)
template <uint8_t kMax>
bool LastCharacterDropped(ShortText<kMax>& prefix) {
  if constexpr (kLongNames) {
    if (LongNameMode) {
      DropLastCharacter(prefix);
      return true;
    }
  }
  return false;
}

// The search's form of a typed character: the 8.3 table's entries are lower
// case; long names are compared without case as they stand.
inline char SearchCharOfKey(char typed) {
  if constexpr (kLongNames) {
    if (LongNameMode) return typed;
  }
  return LowerChar(typed);
}

// Whether a blank goes on a search already begun: long names hold blanks.
inline bool BlankGoesOnSearch() {
  return LongNamesInUse();
}

// Whether entry k begins with the search text.
inline bool EntryBeginsWith(TableIndex k, const ShortText<255>& text) {
  if constexpr (kLongNames) {
    if (LongNameMode) return LongEntryBeginsWith(k, text);
  }
  const NameEntry& entry = TableEntry(k);
  if (text.Length > entry.Length) return false;
  for (uint8_t i = 0; i < text.Length; ++i) {
    if (entry.Chars[i] != text.Chars[i]) return false;
  }
  return true;
}

// The menu column (1 holds the leading blank) of the search cursor on entry
// k's row; a long name's prefix that runs past its cut keeps it on the mark.
inline int16_t SearchCursorColumn(int16_t column, int16_t nameWidth, TableIndex k) {
  if constexpr (kLongNames) {
    if (LongNameMode) return LongSearchCursorColumn(k, nameWidth);
  }
  return column;
}

// The line editor's initial text: the 8.3 table's start as BuildFileTable
// left it, or /i as given, which the long-name forms' editor reads a
// character at a time.
inline void InitialEditText(ShortText<255>& text) {
  if constexpr (kLongNames) {
    if (LongNameMode) {
      text.Assign(PickerOptions.InitialName);
      return;
    }
  }
  text.Assign(InitialEntry);
}

// What the editor shows of entry k when the menu opened from it chose it.
inline void EditTextOfEntry(TableIndex k, ShortText<255>& text) {
  text.Assign(TableEntry(k));
}

// The chosen name of entry k: the entry exactly as stored, blanks included,
// or the long name as the directory holds it.
inline void NameOfEntry(TableIndex k, ShortText<255>& name) {
  if constexpr (kLongNames) {
    if (LongNameMode) {
      LongName entry = LongEntry(k);
      name.Assign(entry.Chars, entry.Length);
      return;
    }
  }
  name.Assign(TableEntry(k));
}

// The chosen name of an edit that ended with Enter: the entry the menu
// opened from it chose, else the editor's text made a name: its first 79
// characters (no DOS path and name is longer), or the host name the
// long-name forms' editor gave back, each untouched character the bytes /i
// gave it. In the 8.3 table the
// text of a chosen entry is the entry itself.
inline void NameOfEdit(const ShortText<255>& text, bool fromMenu, ShortText<255>& name) {
  if constexpr (kLongNames) {
    if (LongNameMode) {
      if (fromMenu) {
        NameOfEntry(CurrentIndex, name);
      } else {
        name.Assign(text);
      }
      return;
    }
  }
  name.Assign(text.Chars, text.Length < 79 ? text.Length : 79);
}

#endif
