// The table in long-name mode (mode letter "l", or "u" which implies it), on
// hosts with long names: every matching name spelled exactly as the
// directory holds it, as many as memory holds. The names lie one after
// another in the pages of one arena, each a length byte and its bytes, so
// 20 000 names of 40 bytes take about a megabyte; an index of 8 bytes a name
// in pages of its own gives entry k.
#ifndef PICKER_TABLE_LONG_NAME_TABLE_H
#define PICKER_TABLE_LONG_NAME_TABLE_H

#include <stdint.h>

#include "table/file_table.h"
#include "core/run_status.h"
#include "core/short_text.h"

// The longest host path the Unix form writes, NUL included.
const uint16_t kHostPathSize = 4096;

// The directory the mask named, as an absolute host path without a final
// "/" ("/" itself at the root): where every name in the table lies.
extern char LongTableDir[kHostPathSize];

// A name of the table: its bytes and how many.
struct LongName {
  const char* Chars;
  uint8_t Length;
};
LongName LongEntry(TableIndex k);

// Every name of the table once, in the order the folder gave them, where
// they lie one after another in memory: a look at every name whose order
// does not matter (the widest) reads memory in a row, not in the sort's
// order. Start from a StoredNames{}; false after the last name.
struct StoredNames {
  uint32_t Page;
  uint16_t Offset;
};
bool NextStoredName(StoredNames& at, LongName& name);

// Fills the table with every name a long-name search with mask (of any
// length the host's paths may have) finds (the
// heap-overflow error when memory runs out first, never a part of them),
// sorts it unless ModeLetters holds "s" or "S" (ASCII letters folded, ties
// in byte order) and makes current the first entry that starts with
// /i (whole, not cut to 8 characters), ignoring case.
RunStatus BuildLongNameTable(const char* mask);

// Case ignored for ASCII letters; equal names then in byte order.
bool LongNameLess(LongName a, LongName b);

// The text from the last "." on, which the Unix form calls the extension;
// none when there is no dot or the only one starts the name. The position
// of that "." (the name's length when there is none).
uint8_t ExtensionStart(const char* chars, uint8_t length);

#endif
