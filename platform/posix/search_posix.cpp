// Directory searches. A search reads its whole directory when it starts and
// keeps the matching entries in a table here; the record's Reserved bytes
// name the table slot, so any number of searches may be nested. Only names
// with an 8.3 form are seen, in the directory's own order, with "." and ".."
// first below the root as DOS gives them.
#include <dirent.h>
#include <errno.h>
#include <string.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "dos_names.h"
#include "dos_stamp.h"
#include "host_dir.h"
#include "platform/files.h"

namespace {

struct FoundEntry {
  char name[sizeof(SearchRecord().FoundName)];
  uint8_t attribute;
  uint16_t time;
  uint16_t date;
  uint32_t size;
};

// Whether each entry is looked up for its size, time and read-only bit, or
// only the listing's own word on its kind is taken where it has one.
enum class Detail { kFull, kNamesOnly };

struct Search {
  bool open = false;
  uint32_t generation = 0;
  std::vector<FoundEntry> entries;
  size_t next = 0;
};

// More than any program nests; a new search beyond them takes the place of
// the oldest, whose record then reports no more files.
const size_t kSearchSlots = 32;
Search gSearches[kSearchSlots];
uint32_t gLastGeneration = 0;

const uint8_t kHandleMark[4] = {'P', 'X', 'S', 'R'};
const size_t kSlotByte = 4;
const size_t kGenerationBytes = 5;

void WriteHandle(SearchRecord& record, size_t slot, uint32_t generation) {
  memset(record.Reserved, 0, sizeof record.Reserved);
  memcpy(record.Reserved, kHandleMark, sizeof kHandleMark);
  record.Reserved[kSlotByte] = static_cast<uint8_t>(slot);
  memcpy(record.Reserved + kGenerationBytes, &generation, sizeof generation);
}

Search* SearchOf(const SearchRecord& record) {
  if (memcmp(record.Reserved, kHandleMark, sizeof kHandleMark) != 0) return nullptr;
  size_t slot = record.Reserved[kSlotByte];
  uint32_t generation;
  memcpy(&generation, record.Reserved + kGenerationBytes, sizeof generation);
  if (slot >= kSearchSlots) return nullptr;
  Search& search = gSearches[slot];
  if (!search.open || search.generation != generation) return nullptr;
  return &search;
}

void Close(Search& search) {
  search.open = false;
  search.entries.clear();
  search.entries.shrink_to_fit();
  search.next = 0;
}

size_t FreeSlot() {
  size_t oldest = 0;
  for (size_t slot = 0; slot < kSearchSlots; ++slot) {
    if (!gSearches[slot].open) return slot;
    if (gSearches[slot].generation < gSearches[oldest].generation) oldest = slot;
  }
  Close(gSearches[oldest]);
  return oldest;
}

void Fill(SearchRecord& record, const FoundEntry& entry) {
  record.Attribute = entry.attribute;
  record.Time = entry.time;
  record.Date = entry.date;
  record.Size = entry.size;
  memcpy(record.FoundName, entry.name, sizeof record.FoundName);
}

// The entry as DOS would list it, or false for what DOS has no kind for.
bool Describe(int dirFd, const char* name, FoundEntry& entry) {
  struct stat info;
  if (fstatat(dirFd, name, &info, 0) != 0) return false;
  if (S_ISDIR(info.st_mode)) {
    entry.attribute = kAttrDirectory;
    entry.size = 0;
  } else if (S_ISREG(info.st_mode)) {
    entry.attribute = kAttrArchive;
    if ((info.st_mode & S_IWUSR) == 0) entry.attribute |= kAttrReadOnly;
    const uint64_t largest = 0xFFFFFFFFu;
    uint64_t size = static_cast<uint64_t>(info.st_size);
    entry.size = static_cast<uint32_t>(size > largest ? largest : size);
  } else {
    return false;
  }
  posixfiles::PackDosStamp(info.st_mtime, entry.time, entry.date);
  return true;
}

// The entry from the listing alone, where its type says enough: a file or a
// directory as it stands. Links (which count as what they point to) and
// listings that give no type need the lookup.
enum class Listed { kDescribed, kNotDosKind, kNeedsLookup };

Listed DescribeFromListing(unsigned char type, FoundEntry& entry) {
  entry.time = 0;
  entry.date = 0;
  entry.size = 0;
  switch (type) {
    case DT_REG:
      entry.attribute = kAttrArchive;
      return Listed::kDescribed;
    case DT_DIR:
      entry.attribute = kAttrDirectory;
      return Listed::kDescribed;
    case DT_LNK:
    case DT_UNKNOWN:
      return Listed::kNeedsLookup;
    default:
      return Listed::kNotDosKind;
  }
}

// Names found by readdir are at most 12 characters (8.3 forms only).
void SetName(FoundEntry& entry, const char* name) {
  memset(entry.name, 0, sizeof entry.name);
  memcpy(entry.name, name, strlen(name));
}

uint16_t ReadMatches(const std::string& dir, bool atRoot, const char* pattern, uint8_t attributes,
                     Detail detail, std::vector<FoundEntry>& found) {
  DIR* listing = opendir(dir.c_str());
  if (listing == nullptr) return errno == EACCES ? kDosAccessDenied : kDosPathNotFound;
  // A search for the volume label alone finds only the label; there is none.
  if (attributes == kAttrVolumeLabel) {
    closedir(listing);
    return 0;
  }
  const posixfiles::DosMask mask(pattern);
  bool wantDirectories = (attributes & kAttrDirectory) != 0;
  int dirFd = dirfd(listing);
  if (wantDirectories && !atRoot) {
    for (const char* dots : {".", ".."}) {
      FoundEntry entry;
      if (mask.Matches(dots) && Describe(dirFd, dots, entry)) {
        SetName(entry, dots);
        found.push_back(entry);
      }
    }
  }
  while (const struct dirent* item = readdir(listing)) {
    const char* name = item->d_name;
    if (!mask.TakesListedName(name)) continue;
    FoundEntry entry;
    Listed listed = detail == Detail::kNamesOnly ? DescribeFromListing(item->d_type, entry)
                                                 : Listed::kNeedsLookup;
    if (listed == Listed::kNotDosKind) continue;
    if (listed == Listed::kNeedsLookup && !Describe(dirFd, name, entry)) continue;
    if (entry.attribute == kAttrDirectory && !wantDirectories) continue;
    SetName(entry, name);
    found.push_back(entry);
  }
  closedir(listing);
  return 0;
}

uint16_t Start(const char* mask, uint8_t attributes, Detail detail, SearchRecord& record) {
  // A record holds one search: starting another ends the one it held.
  EndSearch(record);
  std::string dir;
  const char* pattern;
  bool atRoot;
  if (!posixfiles::ResolveMaskDir(mask, dir, pattern, atRoot)) return kDosPathNotFound;
  std::vector<FoundEntry> found;
  uint16_t status = ReadMatches(dir, atRoot, pattern, attributes, detail, found);
  if (status != 0) return status;
  if (found.empty() || pattern[0] == '\0') return kDosFileNotFound;
  size_t slot = FreeSlot();
  Search& search = gSearches[slot];
  search.open = true;
  search.generation = ++gLastGeneration;
  search.entries.swap(found);
  search.next = 1;
  WriteHandle(record, slot, search.generation);
  Fill(record, search.entries[0]);
  return 0;
}

}  // namespace

uint16_t StartSearch(const char* mask, uint8_t attributes, SearchRecord& record) {
  return Start(mask, attributes, Detail::kFull, record);
}

uint16_t StartNameSearch(const char* mask, uint8_t attributes, SearchRecord& record) {
  return Start(mask, attributes, Detail::kNamesOnly, record);
}

uint16_t NextMatch(SearchRecord& record) {
  Search* search = SearchOf(record);
  if (search == nullptr) return kDosNoMoreFiles;
  if (search->next >= search->entries.size()) {
    EndSearch(record);
    return kDosNoMoreFiles;
  }
  Fill(record, search->entries[search->next++]);
  return 0;
}

void EndSearch(SearchRecord& record) {
  Search* search = SearchOf(record);
  if (search != nullptr) Close(*search);
  memset(record.Reserved, 0, sizeof record.Reserved);
}
