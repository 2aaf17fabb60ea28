// Directory searches. A search holds its directory open and reads it as it
// goes, one entry at a time, as DOS's find-next does: a caller that stops
// early (the picker at its 1000th name) costs no more than the names it
// took, whatever the directory holds. Open searches live in a table here
// (see search_slots.h). Only names with an 8.3 form are seen, in the
// directory's own order, with "." and ".." first below the root as DOS
// gives them.
#include <dirent.h>
#include <errno.h>
#include <string.h>
#include <sys/stat.h>

#include <string>

#include "dos_names.h"
#include "dos_stamp.h"
#include "host_dir.h"
#include "platform/files.h"
#include "search_slots.h"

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
  DIR* listing = nullptr;
  hosted::DosMask mask{""};
  uint8_t attributes = 0;
  Detail detail = Detail::kFull;
  // "." and ".." still to come before the listing's own entries: 0 for
  // both, 1 for "..", 2 for none.
  int dotsGiven = 2;
};

// More than any program nests; a new search beyond them takes the place of
// the oldest, whose record then reports no more files.
hosted::SearchSlots<Search, 32> gSearches("PXSR");

void Close(Search& search) {
  search.open = false;
  if (search.listing != nullptr) closedir(search.listing);
  search.listing = nullptr;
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

// The next entry the search takes, or false at the end of its directory.
bool NextFound(Search& search, FoundEntry& entry) {
  bool wantDirectories = (search.attributes & kAttrDirectory) != 0;
  int dirFd = dirfd(search.listing);
  while (search.dotsGiven < 2) {
    const char* dots = search.dotsGiven == 0 ? "." : "..";
    ++search.dotsGiven;
    if (search.mask.Matches(dots) && Describe(dirFd, dots, entry)) {
      SetName(entry, dots);
      return true;
    }
  }
  while (const struct dirent* item = readdir(search.listing)) {
    const char* name = item->d_name;
    if (!search.mask.TakesListedName(name)) continue;
    Listed listed = search.detail == Detail::kNamesOnly ? DescribeFromListing(item->d_type, entry)
                                                        : Listed::kNeedsLookup;
    if (listed == Listed::kNotDosKind) continue;
    if (listed == Listed::kNeedsLookup && !Describe(dirFd, name, entry)) continue;
    if (entry.attribute == kAttrDirectory && !wantDirectories) continue;
    SetName(entry, name);
    return true;
  }
  return false;
}

uint16_t Start(const char* mask, uint8_t attributes, Detail detail, SearchRecord& record) {
  // A record holds one search: starting another ends the one it held.
  EndSearch(record);
  std::string dir;
  const char* pattern;
  bool atRoot;
  if (!posixfiles::ResolveMaskDir(mask, dir, pattern, atRoot)) return kDosPathNotFound;
  DIR* listing = opendir(dir.c_str());
  if (listing == nullptr) return errno == EACCES ? kDosAccessDenied : kDosPathNotFound;
  // A search for the volume label alone finds only the label, and there is
  // none; an empty name part matches nothing.
  if (attributes == kAttrVolumeLabel || pattern[0] == '\0') {
    closedir(listing);
    return kDosFileNotFound;
  }
  Search& search = gSearches.Open(record, Close);
  search.listing = listing;
  search.mask = hosted::DosMask(pattern);
  search.attributes = attributes;
  search.detail = detail;
  search.dotsGiven = (attributes & kAttrDirectory) != 0 && !atRoot ? 0 : 2;
  FoundEntry first;
  if (!NextFound(search, first)) {
    EndSearch(record);
    return kDosFileNotFound;
  }
  Fill(record, first);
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
  Search* search = gSearches.Find(record);
  if (search == nullptr) return kDosNoMoreFiles;
  FoundEntry entry;
  if (!NextFound(*search, entry)) {
    EndSearch(record);
    return kDosNoMoreFiles;
  }
  Fill(record, entry);
  return 0;
}

void EndSearch(SearchRecord& record) {
  Search* search = gSearches.Find(record);
  if (search != nullptr) Close(*search);
  memset(record.Reserved, 0, sizeof record.Reserved);
}
