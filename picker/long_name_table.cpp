#include "long_name_table.h"

#include <platform/long_names.h>
#include <platform/process.h>
#include <string.h>

#include "file_table.h"
#include "name_cells.h"
#include "picker_settings.h"

bool LongNameMode = false;
bool UnixForm = false;
ShortText<255> LongInitialName;
ShortText<255> LongSelectedName;
bool ChoseFromTable = false;
char LongTableDir[kHostPathSize];

namespace {

// Blocks from the picker's heap, which hands out at most 64 KiB at a time;
// an offset inside one fits 16 bits.
const uint16_t kArenaBlockBytes = 65535;
// Enough blocks for kLongTableSlots names of 255 bytes each; their number
// fits 8 bits.
const uint16_t kMostArenaBlocks =
    static_cast<uint16_t>((static_cast<uint32_t>(kLongTableSlots) * 256 + kArenaBlockBytes - 1) /
                          kArenaBlockBytes);
static_assert(kMostArenaBlocks <= 256, "an arena block's number fits 8 bits");
// Each index entry is one number of 8 bytes, so that the index costs 8 bytes
// a name: in its low 3 bytes where the name lies (arena block, offset in
// it), in its top 5 bytes the name's 5 bytes after the prefix that every
// name of the table shares, letters folded. Most comparisons of the sort end
// there, without a visit to the name itself somewhere in the arena, also in
// a folder of IMG_01234.jpg or "Chapter 12.tex" alike.
typedef uint64_t IndexEntry;
const int kKeyShift = 24;
const int16_t kIndexBlockEntries = 4096;
const int16_t kMostIndexBlocks = (kLongTableSlots + kIndexBlockEntries - 1) / kIndexBlockEntries;
const uint16_t kIndexBlockBytes = kIndexBlockEntries * sizeof(IndexEntry);

uint8_t* gArena[kMostArenaBlocks];
uint16_t gArenaBlocks = 0;
uint16_t gArenaUsed = kArenaBlockBytes;  // of the last block
IndexEntry* gIndex[kMostIndexBlocks];

IndexEntry& IndexSlot(int16_t k) {
  uint16_t at = static_cast<uint16_t>(k - 1);
  return gIndex[at / kIndexBlockEntries][at % kIndexBlockEntries];
}

uint8_t FoldAscii(uint8_t c) {
  return c >= 'A' && c <= 'Z' ? static_cast<uint8_t>(c + 32) : c;
}

// The number of first bytes, letters folded, that every name stored so far
// shares.
uint8_t gSharedLength = 0;

// The bytes after the shared prefix; shorter names get zeros, which no name
// holds: a name before its continuations, as LongNameLess has it.
uint64_t SortKey(const char* name, uint8_t length) {
  uint64_t key = 0;
  for (uint16_t i = gSharedLength; i < gSharedLength + 8 - kKeyShift / 8; ++i) {
    key = key << 8 | (i < length ? FoldAscii(static_cast<uint8_t>(name[i])) : 0u);
  }
  return key << kKeyShift;
}

bool StoreName(const char* name, uint16_t length) {
  if (length > 255) length = 255;
  if (gArenaUsed + 1u + length > kArenaBlockBytes) {
    uint8_t* block = static_cast<uint8_t*>(GetBlock(kArenaBlockBytes));
    if (block == nullptr) return false;
    gArena[gArenaBlocks++] = block;
    gArenaUsed = 0;
  }
  int16_t k = static_cast<int16_t>(FileCount + 1);
  if ((k - 1) % kIndexBlockEntries == 0) {
    IndexEntry* block = static_cast<IndexEntry*>(GetBlock(kIndexBlockBytes));
    if (block == nullptr) return false;
    gIndex[(k - 1) / kIndexBlockEntries] = block;
  }
  uint8_t* entry = gArena[gArenaBlocks - 1] + gArenaUsed;
  entry[0] = static_cast<uint8_t>(length);
  memcpy(entry + 1, name, length);
  uint32_t place = static_cast<uint32_t>(gArenaBlocks - 1) << 16 | gArenaUsed;
  gArenaUsed = static_cast<uint16_t>(gArenaUsed + 1 + length);
  IndexSlot(k) = place;
  if (k == 1) {
    gSharedLength = static_cast<uint8_t>(length);
  } else {
    const uint8_t* first = gArena[0] + 1;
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
  const uint8_t* at = gArena[entry >> 16 & 0xFF] + (entry & 0xFFFF);
  LongName name = {reinterpret_cast<const char*>(at + 1), at[0]};
  return name;
}

bool EntryLess(IndexEntry a, IndexEntry b) {
  if (a >> kKeyShift != b >> kKeyShift) return a < b;
  // The partition meets its own pivot once a pass: no need to read it.
  if (a == b) return false;
  return LongNameLess(NameOf(a), NameOf(b));
}

// Once every name is in: the keys after the prefix they all share.
void KeySlots() {
  for (int16_t k = 1; k <= FileCount; ++k) {
    IndexEntry& slot = IndexSlot(k);
    LongName name = NameOf(slot);
    slot = SortKey(name.Chars, name.Length) | (slot & ((1u << kKeyShift) - 1));
  }
}

void SwapSlots(int16_t a, int16_t b) {
  IndexEntry swap = IndexSlot(a);
  IndexSlot(a) = IndexSlot(b);
  IndexSlot(b) = swap;
}

// Quicksort with a copied middle pivot, as the DOS table sorts: the smaller
// part recursively, the larger by going round again, so the stack stays
// shallow. Names in one directory are distinct, so no two are equal.
void SortSlots(int16_t lo, int16_t hi) {
  while (lo < hi) {
    IndexEntry pivot = IndexSlot(static_cast<int16_t>(lo + (hi - lo) / 2));
    int16_t i = lo;
    int16_t j = hi;
    do {
      while (EntryLess(IndexSlot(i), pivot)) ++i;
      while (EntryLess(pivot, IndexSlot(j))) --j;
      if (i <= j) {
        SwapSlots(i, j);
        ++i;
        --j;
      }
    } while (i <= j);
    if (j - lo < hi - i) {
      if (lo < j) SortSlots(lo, j);
      lo = i;
    } else {
      if (i < hi) SortSlots(i, hi);
      hi = j;
    }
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

void ReadLongNameModes() {
  const ShortText<4>& mode = PickerSettings.ModeLetters;
  UnixForm = mode.Find('u') != 0;
  LongNameMode = UnixForm || mode.Find('l') != 0;
}

LongName LongEntry(int16_t k) {
  return NameOf(IndexSlot(k));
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

RunStatus BuildLongNameTable(const ShortText<79>& mask) {
  // The blocks are taken here and never given back; a program builds its
  // table once, a test more often, on a fresh heap each time.
  gArenaBlocks = 0;
  gArenaUsed = kArenaBlockBytes;
  FileCount = 0;
  CurrentIndex = 1;
  LongTableDir[0] = '\0';
  char searchMask[80];
  mask.CopyToCString(searchMask);
  LongNameSearch search;
  if (StartLongNameSearch(searchMask, search) == 0) {
    const char* dir = LongSearchDirectory(search);
    size_t dirLength = strlen(dir);
    if (dirLength < sizeof LongTableDir) memcpy(LongTableDir, dir, dirLength + 1);
    uint16_t length;
    while (FileCount < kLongTableSlots) {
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
    SortSlots(1, FileCount);
  }
  for (int16_t k = 1; k <= FileCount; ++k) {
    if (StartsWithIgnoringCase(LongEntry(k), LongInitialName)) {
      CurrentIndex = k;
      break;
    }
  }
  return kRunGoesOn;
}
