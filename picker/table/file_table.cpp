#include "table/file_table.h"

#include <platform/files.h>
#include <platform/process.h>

#include "core/text_routines.h"
#include "settings/picker_options.h"
#include "table/table_sort.h"

NameEntry* FileTable = nullptr;
TableIndex FileCount = 0;
TableIndex CurrentIndex = 1;
ShortText<8> InitialEntry;

namespace {

// Plain files and those that are read-only, hidden, system or archive.
const uint8_t kTableSearchAttributes = kAttrReadOnly | kAttrHidden | kAttrSystem | kAttrArchive;

SearchRecord gSearch;

// Puts blanks in front of the first "." so that it moves to column 9 (none
// when it already stands there or further right); the text's size cuts what
// no longer fits.
template <uint8_t kMax>
void MoveDotToColumnNine(ShortText<kMax>& name) {
  uint8_t dot = name.Find('.');
  if (dot == 0) return;
  ShortText<255> blanks = Blanks(static_cast<int16_t>(9 - dot));
  name.Insert(dot, blanks.Chars, blanks.Length);
}

void StoreFoundName(const char* found) {
  ShortText<12> name;
  name.Assign(found);
  LowerText(name);
  MoveDotToColumnNine(name);
  ++FileCount;
  TableEntry(FileCount).Assign(FitToWidth(name, 12));
}

// The first entry whose first characters are start; 1 when none is.
TableIndex FirstEntryStartingWith(const ShortText<8>& start) {
  for (TableIndex k = 1; k <= FileCount; ++k) {
    const NameEntry& entry = TableEntry(k);
    if (entry.Length < start.Length) continue;
    uint8_t i = 0;
    while (i < start.Length && entry.Chars[i] == start.Chars[i]) ++i;
    if (i == start.Length) return k;
  }
  return 1;
}

}  // namespace

bool EntryLess(const NameEntry& a, const NameEntry& b) {
  uint8_t common = a.Length < b.Length ? a.Length : b.Length;
  for (uint8_t i = 0; i < common; ++i) {
    uint8_t x = static_cast<uint8_t>(a.Chars[i]);
    uint8_t y = static_cast<uint8_t>(b.Chars[i]);
    if (x != y) return x < y;
  }
  return a.Length < b.Length;
}

namespace {

struct NameEntrySlots {
  typedef NameEntry Entry;
  static NameEntry& At(TableIndex k) { return TableEntry(k); }
  static bool Less(const NameEntry& a, const NameEntry& b) { return EntryLess(a, b); }
  static void Swap(TableIndex i, TableIndex j) {
    NameEntry swap = TableEntry(i);
    TableEntry(i) = TableEntry(j);
    TableEntry(j) = swap;
  }
};

}  // namespace

void SortTable() {
  if (FileCount >= 2) SortSlots<NameEntrySlots>(1, FileCount);
}

RunStatus BuildFileTable(const ShortText<79>& mask) {
  FileCount = 0;
  CurrentIndex = 1;
  void* block = GetBlock(kFileTableBytes);
  if (block == nullptr) return HeapOverflow();
  FileTable = static_cast<NameEntry*>(block);

  // With a dot, the base name filled to 8 characters; the dot and the
  // extension fall off the end of the 8-character field.
  ShortText<8>& initial = InitialEntry;
  initial.Assign(PickerOptions.InitialName);
  LowerText(initial);
  MoveDotToColumnNine(initial);

  char searchMask[80];
  mask.CopyToCString(searchMask);
  uint16_t status = StartNameSearch(searchMask, kTableSearchAttributes, gSearch);
  while (status == 0) {
    StoreFoundName(gSearch.FoundName);
    if (FileCount == kFileTableSlots) {
      // The table is full: the search ends here and further names are not
      // seen at all.
      EndSearch(gSearch);
      break;
    }
    status = NextMatch(gSearch);
  }

  if (!KeepsDirectoryOrder()) SortTable();

  CurrentIndex = FirstEntryStartingWith(initial);
  return kRunGoesOn;
}
