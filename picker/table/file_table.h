// The table of file names that match the mask, in one normalised form: lower
// case, the base name filled with blanks so that the "." stands in column 9,
// blanks up to 12 characters (readme  .txt, makefile    ).
#ifndef PICKER_TABLE_FILE_TABLE_H
#define PICKER_TABLE_FILE_TABLE_H

#include <stdint.h>

#include "core/run_status.h"
#include "core/short_text.h"
#include "settings/picker_options.h"
#include "core/long_name_switch.h"

typedef ShortText<12> NameEntry;

const int16_t kFileTableSlots = 1000;
const uint16_t kFileTableBytes = 13000;  // one heap block, taken once

static_assert(sizeof(NameEntry) == 13, "a table slot is a length byte and 12 characters");

// The block of kFileTableSlots slots; entries 1..FileCount are filled.
extern NameEntry* FileTable;
// Of whichever table the run built, 8.3 or long names.
extern TableIndex FileCount;
// 1-based; 1 whenever nothing better is known, also for an empty table.
extern TableIndex CurrentIndex;
// The 8.3 table's start: /i cut to 8 characters, lower case, and without
// its dot and extension when it had one; the line editor's initial text.
extern ShortText<8> InitialEntry;

// Entry k of the table, 1-based as everywhere in the picker.
inline NameEntry& TableEntry(TableIndex k) {
  return FileTable[k - 1];
}

// Takes the table's block, fills it from a search for mask (plain, read-only,
// hidden, system and archive files; no directories, no volume label), sorts
// it unless ModeLetters holds "s" or "S", sets InitialEntry and makes
// the first entry it begins current. The search stops at the 1000th name.
// kRunHeapOverflow when the block cannot be had.
RunStatus BuildFileTable(const ShortText<79>& mask);

// Whether ModeLetters asks for the directory's own order ("s" or "S").
inline bool KeepsDirectoryOrder() {
  return PickerOptions.ModeLetters.Find('s') != 0 || PickerOptions.ModeLetters.Find('S') != 0;
}

// Entries 1..FileCount in ascending byte order.
void SortTable();

// Byte by byte as unsigned values; on a common prefix the shorter is less.
bool EntryLess(const NameEntry& a, const NameEntry& b);

#endif
