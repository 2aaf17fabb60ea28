// Directory searches over FindFirstFileExW. Every entry of the directory is
// read and the DOS mask is matched here against its 8.3 form (the name
// itself when it has one, else its short alias where the volume keeps one),
// so a search finds what DOS would find: "*" only names without an
// extension, "*.*" all. Names come in the DOS form, in capitals.
#include <string.h>
#include <windows.h>

#include "dos_names.h"
#include "platform/files.h"
#include "search_slots.h"
#include "output_code_page.h"
#include "platform/process.h"
#include "windows_host.h"

namespace {

// The attributes that hide an entry from a search that does not ask for them.
const uint8_t kSelectiveAttributes = kAttrHidden | kAttrSystem | kAttrDirectory;

struct Search {
  bool open = false;
  uint32_t generation = 0;
  HANDLE find = INVALID_HANDLE_VALUE;
  hosted::DosMask mask{""};
  uint8_t attributes = 0;
};

void Close(Search& search) {
  if (search.find != INVALID_HANDLE_VALUE) FindClose(search.find);
  search.find = INVALID_HANDLE_VALUE;
  search.open = false;
}

// More than any program nests; a new search beyond them takes the place of
// the oldest, whose record then reports no more files.
hosted::SearchSlots<Search, 32> gSearches("WNSR");

bool IsDots(const wchar_t* name) {
  return wcscmp(name, L".") == 0 || wcscmp(name, L"..") == 0;
}

// The entry's 8.3 form in capitals, or false when it has none.
bool DosFormOf(const WIN32_FIND_DATAW& entry, char* out) {
  const size_t size = sizeof(SearchRecord().FoundName);
  if (IsDots(entry.cFileName)) return winhost::DosFromWide(entry.cFileName, out, size);
  // A name cmd.exe could not read back in its code page is listed by its
  // short alias where the volume keeps one, as the picker writes it.
  bool readable = !kStdoutInConsoleCodePage || winhost::FitsOutputCodePage(entry.cFileName);
  if (!readable || !winhost::DosFromWide(entry.cFileName, out, size) || !hosted::IsDosName(out)) {
    if (entry.cAlternateFileName[0] == L'\0') return false;
    if (!winhost::DosFromWide(entry.cAlternateFileName, out, size)) return false;
  }
  for (char* c = out; *c != '\0'; ++c) {
    if (*c >= 'a' && *c <= 'z') *c = static_cast<char>(*c - 'a' + 'A');
  }
  return true;
}

// Fills the record when the entry is one the search reports.
bool Take(const Search& search, const WIN32_FIND_DATAW& entry, SearchRecord& record) {
  uint8_t attribute =
      static_cast<uint8_t>(entry.dwFileAttributes & (kAttrReadOnly | kAttrHidden | kAttrSystem |
                                                     kAttrDirectory | kAttrArchive));
  if ((attribute & kSelectiveAttributes & ~search.attributes) != 0) return false;
  char name[sizeof record.FoundName];
  if (!DosFormOf(entry, name)) return false;
  bool dots = IsDots(entry.cFileName);
  if (dots ? !search.mask.Matches(name) : !search.mask.TakesListedName(name)) return false;
  memset(record.FoundName, 0, sizeof record.FoundName);
  memcpy(record.FoundName, name, strlen(name));
  record.Attribute = attribute;
  record.Size = entry.nFileSizeHigh != 0 ? 0xFFFFFFFFu : entry.nFileSizeLow;
  FILETIME local;
  WORD date = 0, time = 0;
  if (FileTimeToLocalFileTime(&entry.ftLastWriteTime, &local)) {
    FileTimeToDosDateTime(&local, &date, &time);
  }
  record.Date = date;
  record.Time = time;
  return true;
}

uint16_t Advance(Search& search, SearchRecord& record) {
  WIN32_FIND_DATAW entry;
  while (FindNextFileW(search.find, &entry)) {
    if (Take(search, entry, record)) return 0;
  }
  return kDosNoMoreFiles;
}

uint16_t StatusOfFailure(DWORD error) {
  if (error == ERROR_ACCESS_DENIED) return kDosAccessDenied;
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_NO_MORE_FILES) return kDosFileNotFound;
  return kDosPathNotFound;
}

uint16_t Start(const char* mask, uint8_t attributes, SearchRecord& record) {
  // A record holds one search: starting another ends the one it held.
  EndSearch(record);
  const char* pattern;
  wchar_t listing[MAX_PATH + 2];
  if (!winhost::WideMaskDir(mask, "*", listing, MAX_PATH + 2, &pattern)) return kDosPathNotFound;
  // A search for the volume label alone finds only the label, which the
  // programs never ask for.
  if (attributes == kAttrVolumeLabel || pattern[0] == '\0') return kDosFileNotFound;

  Search& search = gSearches.Open(record, Close);
  search.mask = hosted::DosMask(pattern);
  search.attributes = attributes;
  WIN32_FIND_DATAW entry;
  search.find =
      FindFirstFileExW(listing, FindExInfoStandard, &entry, FindExSearchNameMatch, nullptr, 0);
  if (search.find == INVALID_HANDLE_VALUE) {
    uint16_t status = StatusOfFailure(GetLastError());
    EndSearch(record);
    return status;
  }
  if (Take(search, entry, record) || Advance(search, record) == 0) return 0;
  EndSearch(record);
  return kDosFileNotFound;
}

}  // namespace

uint16_t StartSearch(const char* mask, uint8_t attributes, SearchRecord& record) {
  return Start(mask, attributes, record);
}

// A Windows listing gives each entry's size, time and attributes anyway.
uint16_t StartNameSearch(const char* mask, uint8_t attributes, SearchRecord& record) {
  return Start(mask, attributes, record);
}

uint16_t NextMatch(SearchRecord& record) {
  Search* search = gSearches.Find(record);
  if (search == nullptr) return kDosNoMoreFiles;
  if (Advance(*search, record) == 0) return 0;
  EndSearch(record);
  return kDosNoMoreFiles;
}

void EndSearch(SearchRecord& record) {
  Search* search = gSearches.Find(record);
  if (search != nullptr) Close(*search);
  memset(record.Reserved, 0, sizeof record.Reserved);
}
