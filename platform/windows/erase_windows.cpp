// Deletion of one file, as DOS deletes it: a name or a path, no wildcards,
// never a directory or a read-only file. A link is removed itself, never what
// it points to.
#include <windows.h>

#include <string.h>

#include "platform/files.h"
#include "windows_host.h"

uint16_t EraseFile(const char* name) {
  wchar_t wide[MAX_PATH + 1];
  if (name[0] == '\0' || strpbrk(name, "*?") != nullptr) return kDosFileNotFound;
  if (!winhost::WideFromDos(name, wide, MAX_PATH + 1)) return kDosPathNotFound;
  DWORD attributes = GetFileAttributesW(wide);
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    return GetLastError() == ERROR_PATH_NOT_FOUND ? kDosPathNotFound : kDosFileNotFound;
  }
  if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0) {
    return kDosAccessDenied;
  }
  if (DeleteFileW(wide)) return 0;
  return GetLastError() == ERROR_FILE_NOT_FOUND ? kDosFileNotFound : kDosAccessDenied;
}
