// The table of file names that match the mask, in one normalised form: lower
// case, the base name filled with blanks so that the "." stands in column 9,
// blanks up to 12 characters (readme  .txt, makefile    ).
#ifndef PICKER_FILE_TABLE_H
#define PICKER_FILE_TABLE_H

#include <stdint.h>

#include "picker_settings.h"
#include "run_status.h"
#include "short_text.h"

typedef ShortText<12> NameEntry;

// A position in the table, 1-based. The DOS form holds at most 1000 names;
// a long-name table holds as many as memory does, so its positions and
// counts need more than 16 bits where it is built.
#if PLATFORM_LONG_NAMES
typedef int32_t TableIndex;
#else
typedef int16_t TableIndex;
#endif

const int16_t kFileTableSlots = 1000;
const uint16_t kFileTableBytes = 13000;  // one heap block, taken once

static_assert(sizeof(NameEntry) == 13, "a table slot is a length byte and 12 characters");

// The block of kFileTableSlots slots; entries 1..FileCount are filled.
extern NameEntry* FileTable;
extern TableIndex FileCount;
// 1-based; 1 whenever nothing better is known, also for an empty table.
extern TableIndex CurrentIndex;

// Entry k of the table, 1-based as everywhere in the picker.
inline NameEntry& TableEntry(TableIndex k) {
  return FileTable[k - 1];
}

// Takes the table's block, fills it from a search for mask (plain, read-only,
// hidden, system and archive files; no directories, no volume label), sorts
// it unless ModeLetters holds "s" or "S", normalises InitialName and makes
// the first entry it begins current. The search stops at the 1000th name.
// kRunHeapOverflow when the block cannot be had.
RunStatus BuildFileTable(const ShortText<79>& mask);

// Whether ModeLetters asks for the directory's own order ("s" or "S").
inline bool KeepsDirectoryOrder() {
  const ShortText<4>& mode = PickerSettings.ModeLetters;
  return mode.Find('s') != 0 || mode.Find('S') != 0;
}

// Entries 1..FileCount in ascending byte order.
void SortTable();
// The quicksort over entries lo..hi, with a copied middle pivot.
void SortRange(TableIndex lo, TableIndex hi);

// Byte by byte as unsigned values; on a common prefix the shorter is less.
bool EntryLess(const NameEntry& a, const NameEntry& b);

#endif
