// Long-name listings over FindFirstFileExW: names as the volume holds them,
// in UTF-8, any length and case. The mask's last part, typed in the screen's
// code page, is matched in UTF-8 as later DOS-family systems match long
// names; directories are the Windows form of the path ("C:\...").
#include <stdlib.h>
#include <string.h>
#include <windows.h>

#include "code_page.h"
#include "long_mask.h"
#include "platform/files.h"
#include "platform/long_names.h"
#include "output_code_page.h"
#include "utf8_encoding.h"
#include "windows_host.h"

namespace {

// Taken from the C heap rather than with new, which would bring the C++
// library's exception machinery into the program for this one block.
struct Listing {
  HANDLE find;
  WIN32_FIND_DATAW entry;
  bool entryPending;  // the first entry, found with the handle
  char directory[MAX_PATH * 3];
  char pattern[MAX_PATH * 3];
  char name[MAX_PATH * 3];
  bool dotFiles;  // names starting with "." are wanted
};

bool Utf8FromWide(const wchar_t* wide, char* out, int size) {
  return WideCharToMultiByte(CP_UTF8, 0, wide, -1, out, size, nullptr, nullptr) > 0;
}

// A text of the screen's code page in UTF-8.
void Utf8FromCodePage(const char* text, char* out, size_t size) {
  size_t used = 0;
  for (; *text != '\0'; ++text) {
    uint8_t byte = static_cast<uint8_t>(*text);
    uint32_t c = byte < 0x80 ? byte : hosted::UnicodeForByte(byte);
    char bytes[hosted::kMaxUtf8Bytes];
    size_t length = hosted::EncodeUtf8(c, bytes);
    if (used + length + 1 > size) break;
    memcpy(out + used, bytes, length);
    used += length;
  }
  out[used] = '\0';
}

bool Wanted(Listing& listing, const WIN32_FIND_DATAW& entry) {
  if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return false;
  if (entry.cFileName[0] == L'.' && !listing.dotFiles) return false;
  // A name cmd.exe could not read back in its code page is listed by its
  // short alias where the volume keeps one, as the picker writes it.
  const wchar_t* name = entry.cFileName;
  if (entry.cAlternateFileName[0] != L'\0' && !winhost::FitsOutputCodePage(name)) {
    name = entry.cAlternateFileName;
  }
  if (!Utf8FromWide(name, listing.name, sizeof listing.name)) return false;
  return hosted::LongMaskMatches(listing.pattern, listing.name);
}

}  // namespace

uint16_t StartLongNameSearch(const char* mask, LongNameSearch& search) {
  search.Host = nullptr;
  const char* pattern;
  wchar_t typed[MAX_PATH + 1];
  if (!winhost::WideMaskDir(mask, ".", typed, MAX_PATH + 1, &pattern)) return kDosPathNotFound;
  if (pattern[0] == '\0') return kDosFileNotFound;
  wchar_t full[MAX_PATH + 1];
  DWORD length = GetFullPathNameW(typed, MAX_PATH + 1, full, nullptr);
  if (length == 0 || length + 2 >= MAX_PATH) return kDosPathNotFound;
  if (length > 3 && full[length - 1] == L'\\') full[--length] = L'\0';
  wchar_t listing[MAX_PATH + 3];
  wcscpy(listing, full);
  wcscat(listing, full[length - 1] == L'\\' ? L"*" : L"\\*");
  Listing* state = static_cast<Listing*>(calloc(1, sizeof(Listing)));
  if (state == nullptr) return kDosPathNotFound;
  state->find = FindFirstFileExW(listing, FindExInfoStandard, &state->entry, FindExSearchNameMatch,
                                 nullptr, 0);
  if (state->find == INVALID_HANDLE_VALUE) {
    DWORD error = GetLastError();
    free(state);
    return error == ERROR_ACCESS_DENIED ? kDosAccessDenied : kDosPathNotFound;
  }
  state->entryPending = true;
  Utf8FromWide(full, state->directory, sizeof state->directory);
  Utf8FromCodePage(pattern, state->pattern, sizeof state->pattern);
  state->dotFiles = pattern[0] == '.';
  search.Host = state;
  return 0;
}

const char* NextLongName(LongNameSearch& search, uint16_t& length) {
  Listing* state = static_cast<Listing*>(search.Host);
  if (state == nullptr) return nullptr;
  for (;;) {
    if (!state->entryPending && !FindNextFileW(state->find, &state->entry)) return nullptr;
    state->entryPending = false;
    if (!Wanted(*state, state->entry)) continue;
    size_t bytes = strlen(state->name);
    if (bytes > 255) continue;  // no picker line holds it
    length = static_cast<uint16_t>(bytes);
    return state->name;
  }
}

const char* LongSearchDirectory(const LongNameSearch& search) {
  const Listing* state = static_cast<const Listing*>(search.Host);
  return state != nullptr ? state->directory : "";
}

void EndLongNameSearch(LongNameSearch& search) {
  Listing* state = static_cast<Listing*>(search.Host);
  if (state == nullptr) return;
  FindClose(state->find);
  free(state);
  search.Host = nullptr;
}

uint16_t HostCurrentDir(char* out, uint16_t size) {
  wchar_t here[MAX_PATH + 1];
  DWORD length = GetCurrentDirectoryW(MAX_PATH + 1, here);
  if (length == 0 || length > MAX_PATH) return 0;
  if (length > 3 && here[length - 1] == L'\\') here[length - 1] = L'\0';
  int bytes = WideCharToMultiByte(CP_UTF8, 0, here, -1, out, size, nullptr, nullptr);
  return bytes > 0 ? static_cast<uint16_t>(bytes - 1) : 0;
}
