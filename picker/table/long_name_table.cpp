#include "table/long_name_table.h"

#include <platform/long_names.h>
#include <platform/process.h>
#include <string.h>

#include "settings/picker_options.h"
#include "table/file_table.h"
#include "table/name_cells.h"
#include "table/number_sort.h"
#include "table/page_directory.h"
#include "table/table_sort.h"

char LongTableDir[kHostPathSize];

namespace {

// Pages from the picker's heap, which hands out at most 64 KiB at a time;
// an offset inside one fits 16 bits.
const uint16_t kArenaPageBytes = 65535;
const int kOffsetBits = 16;
// Each index entry is one number of 8 bytes, so that the index costs 8 bytes
// a name. Its low bits tell where the name lies (arena page, offset in it);
// once every name is in, the bits above them hold the name's bytes after
// the prefix that every name of the table shares, letters folded: 6 bytes
// while the names fill one page, 5 up to 256 pages (16 MiB), a few bits
// fewer for each doubling beyond. The index is sorted as plain numbers on
// those keys; only names whose keys tie are then compared themselves,
// somewhere in the arena, which is rare also in a folder of IMG_01234.jpg
// or "Chapter 12.tex" alike.
typedef uint64_t IndexEntry;
const uint8_t kIndexPageBits = 12;
const uint16_t kIndexPageEntries = 1u << kIndexPageBits;
const uint16_t kIndexPageBytes = kIndexPageEntries * sizeof(IndexEntry);
// The last position a table index can name.
const TableIndex kMostLongNames = 0x7FFFFFFF;

PageDirectory gArena(kArenaPageBytes);
uint16_t gArenaUsed = kArenaPageBytes;  // of the last page
PageDirectory gIndex(kIndexPageBytes);
// The bits of an entry that tell where its name lies: every bit until the
// keys are set.
int gPlaceBits = 64;
IndexEntry gPlaceMask = ~IndexEntry(0);

IndexEntry& IndexSlot(TableIndex k) {
  uint32_t at = static_cast<uint32_t>(k - 1);
  return reinterpret_cast<IndexEntry*>(gIndex.Page(at / kIndexPageEntries))[at % kIndexPageEntries];
}

uint8_t FoldAscii(uint8_t c) {
  return c >= 'A' && c <= 'Z' ? static_cast<uint8_t>(c + 32) : c;
}

// The number of first bytes, letters folded, that every name stored so far
// shares.
uint8_t gSharedLength = 0;

// The 8 bytes after the shared prefix, the first the highest; shorter names
// get zeros, which no name holds: a name before its continuations, as
// LongNameLess has it. Any number of its top bits orders names as their
// first bytes do.
uint64_t SortKey(const char* name, uint8_t length) {
  uint64_t key = 0;
  if (length >= gSharedLength + 8) {
    // Most names: eight bytes, and their letters folded all at once. In
    // each byte below 0x80 that lies from 'A' to 'Z', bit 7 of both sums
    // tells so (no sum carries into the next byte), and 0x20 is added.
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(name) + gSharedLength;
    for (int i = 0; i < 8; ++i) key = key << 8 | bytes[i];
    const uint64_t ones = 0x0101010101010101u;
    uint64_t low = key & 0x7F * ones;
    uint64_t fromA = low + (0x80 - 'A') * ones;
    uint64_t pastZ = low + (0x80 - 'Z' - 1) * ones;
    return key | (fromA & ~pastZ & ~key & 0x80 * ones) >> 2;
  }
  for (uint16_t i = gSharedLength; i < gSharedLength + 8; ++i) {
    key = key << 8 | (i < length ? FoldAscii(static_cast<uint8_t>(name[i])) : 0u);
  }
  return key;
}

bool StoreName(const char* name, uint16_t length) {
  if (length > 255) length = 255;
  if (FileCount == kMostLongNames) return false;
  if (gArenaUsed + 1u + length > kArenaPageBytes) {
    // A length of 0, which no name has, ends a page that has room left.
    if (gArenaUsed < kArenaPageBytes) gArena.Page(gArena.Count() - 1)[gArenaUsed] = 0;
    if (gArena.AddPage() == nullptr) return false;
    gArenaUsed = 0;
  }
  TableIndex k = FileCount + 1;
  if ((k - 1) % kIndexPageEntries == 0 && gIndex.AddPage() == nullptr) return false;
  uint32_t page = gArena.Count() - 1;
  uint8_t* entry = gArena.Page(page) + gArenaUsed;
  entry[0] = static_cast<uint8_t>(length);
  memcpy(entry + 1, name, length);
  IndexSlot(k) = static_cast<IndexEntry>(page) << kOffsetBits | gArenaUsed;
  gArenaUsed = static_cast<uint16_t>(gArenaUsed + 1 + length);
  if (k == 1) {
    gSharedLength = static_cast<uint8_t>(length);
  } else {
    const uint8_t* first = gArena.Page(0) + 1;
    uint8_t shared = 0;
    while (shared < gSharedLength && shared < length &&
           FoldAscii(first[shared]) == FoldAscii(static_cast<uint8_t>(name[shared]))) {
      ++shared;
    }
    gSharedLength = shared;
  }
  FileCount = k;
  return true;
}

LongName NameOf(IndexEntry entry) {
  IndexEntry place = entry & gPlaceMask;
  const uint8_t* at = gArena.Page(static_cast<uint32_t>(place >> kOffsetBits)) +
                      (place & ((1u << kOffsetBits) - 1));
  LongName name = {reinterpret_cast<const char*>(at + 1), at[0]};
  return name;
}

// The order of a run of entries whose keys tie.
bool EntryLess(IndexEntry a, IndexEntry b) {
  if ((a ^ b) >> gPlaceBits != 0) return a < b;
  // The partition meets its own pivot once a pass: no need to read it.
  if (a == b) return false;
  return LongNameLess(NameOf(a), NameOf(b));
}

// Once every name is in: as many place bits as the arena's pages need, and
// the keys after the prefix all names share in the bits above them.
void KeySlots() {
  int placeBits = kOffsetBits;
  while (static_cast<uint64_t>(gArena.Count() - 1) >> (placeBits - kOffsetBits) != 0) ++placeBits;
  IndexEntry placeMask = (IndexEntry(1) << placeBits) - 1;
  // The index a page at a time; the names lie in the arena in index order.
  for (uint32_t first = 0; first < static_cast<uint32_t>(FileCount); first += kIndexPageEntries) {
    IndexEntry* slot = reinterpret_cast<IndexEntry*>(gIndex.Page(first / kIndexPageEntries));
    uint32_t entries = static_cast<uint32_t>(FileCount) - first;
    IndexEntry* end = slot + (entries < kIndexPageEntries ? entries : kIndexPageEntries);
    for (; slot < end; ++slot) {
      LongName name = NameOf(*slot);
      *slot = (SortKey(name.Chars, name.Length) & ~placeMask) | *slot;
    }
  }
  gPlaceBits = placeBits;
  gPlaceMask = placeMask;
}

struct IndexSlots {
  typedef IndexEntry Entry;
  static IndexEntry At(TableIndex k) { return IndexSlot(k); }
  static bool Less(IndexEntry a, IndexEntry b) { return EntryLess(a, b); }
  static void Swap(TableIndex a, TableIndex b) {
    IndexEntry swap = IndexSlot(a);
    IndexSlot(a) = IndexSlot(b);
    IndexSlot(b) = swap;
  }
};

// Sorted as plain numbers, the entries stand in the order of their keys (the
// high bits), and entries of one key together, in the order of their places
// (the low bits): each such run of ties is sorted again by the names.
void SortKeyTies() {
  TableIndex run = 1;
  IndexEntry runKey = IndexSlot(1) >> gPlaceBits;
  for (TableIndex k = 2; k <= FileCount + 1; ++k) {
    IndexEntry key = k <= FileCount ? IndexSlot(k) >> gPlaceBits : ~runKey;
    if (key == runKey) continue;
    if (k - 1 > run) SortSlots<IndexSlots>(run, k - 1);
    run = k;
    runKey = key;
  }
}

// Whether the name starts with start, characters compared without case.
bool StartsWithIgnoringCase(LongName name, const ShortText<255>& start) {
  uint16_t i = 0;
  uint16_t j = 0;
  while (j < start.Length) {
    if (i >= name.Length) return false;
    if (FoldCase(NextCharacter(name.Chars, name.Length, i)) !=
        FoldCase(NextCharacter(start.Chars, start.Length, j))) {
      return false;
    }
  }
  return true;
}

}  // namespace

LongName LongEntry(TableIndex k) {
  return NameOf(IndexSlot(k));
}

bool NextStoredName(StoredNames& at, LongName& name) {
  for (; at.Page < gArena.Count(); ++at.Page, at.Offset = 0) {
    uint16_t end = at.Page + 1 == gArena.Count() ? gArenaUsed : kArenaPageBytes;
    if (at.Offset >= end) continue;
    const uint8_t* entry = gArena.Page(at.Page) + at.Offset;
    if (entry[0] == 0) continue;
    name.Chars = reinterpret_cast<const char*>(entry + 1);
    name.Length = entry[0];
    at.Offset = static_cast<uint16_t>(at.Offset + 1 + entry[0]);
    return true;
  }
  return false;
}

bool LongNameLess(LongName a, LongName b) {
  uint8_t common = a.Length < b.Length ? a.Length : b.Length;
  for (uint8_t i = 0; i < common; ++i) {
    uint8_t x = FoldAscii(static_cast<uint8_t>(a.Chars[i]));
    uint8_t y = FoldAscii(static_cast<uint8_t>(b.Chars[i]));
    if (x != y) return x < y;
  }
  if (a.Length != b.Length) return a.Length < b.Length;
  return memcmp(a.Chars, b.Chars, a.Length) < 0;
}

uint8_t ExtensionStart(const char* chars, uint8_t length) {
  for (uint8_t i = length; i > 1; --i) {
    if (chars[i - 1] == '.') return static_cast<uint8_t>(i - 1);
  }
  return length;
}

RunStatus BuildLongNameTable(const char* mask) {
  // The blocks are taken here and never given back; a program builds its
  // table once, a test more often, on a fresh heap each time.
  gArena.Forget();
  gArenaUsed = kArenaPageBytes;
  gIndex.Forget();
  gPlaceBits = 64;
  gPlaceMask = ~IndexEntry(0);
  FileCount = 0;
  CurrentIndex = 1;
  LongTableDir[0] = '\0';
  LongNameSearch search;
  if (StartLongNameSearch(mask, search) == 0) {
    const char* dir = LongSearchDirectory(search);
    size_t dirLength = strlen(dir);
    if (dirLength < sizeof LongTableDir) memcpy(LongTableDir, dir, dirLength + 1);
    uint16_t length;
    for (;;) {
      const char* name = NextLongName(search, length);
      if (name == nullptr) break;
      if (!StoreName(name, length)) {
        EndLongNameSearch(search);
        return HeapOverflow();
      }
    }
    EndLongNameSearch(search);
  }
  if (!KeepsDirectoryOrder() && FileCount >= 2) {
    KeySlots();
    SortPagedNumbers(gIndex, kIndexPageBits, static_cast<uint32_t>(FileCount));
    // Names in one directory are distinct, so no two are equal.
    SortKeyTies();
  }
  for (TableIndex k = 1; k <= FileCount; ++k) {
    if (StartsWithIgnoringCase(LongEntry(k), PickerOptions.InitialName)) {
      CurrentIndex = k;
      break;
    }
  }
  return kRunGoesOn;
}
