// Drives and current directories as the command prompt keeps them: the
// process's current directory is the current drive's, and each other drive's
// is in the environment variable "=X:" (the drive's root without one).
// Directories are given in the DOS form: short names, in capitals.
#include <string.h>
#include <windows.h>

#include "platform/files.h"
#include "windows_host.h"

namespace {

const uint16_t kDosInvalidDrive = 15;
const DWORD kWidePath = MAX_PATH + 1;

wchar_t LetterOf(uint8_t driveNumber /* 1 = A: */) {
  return static_cast<wchar_t>(L'A' + driveNumber - 1);
}

bool DriveExists(wchar_t letter) {
  wchar_t root[] = {letter, L':', L'\\', L'\0'};
  return GetDriveTypeW(root) != DRIVE_NO_ROOT_DIR;
}

// The current directory of a drive as Windows names it ("X:\..."), false
// when there is none to be had.
bool DirOfDrive(wchar_t letter, wchar_t* out) {
  wchar_t here[kWidePath];
  DWORD length = GetCurrentDirectoryW(kWidePath, here);
  if (length > 0 && length < kWidePath && here[1] == L':' && towupper(here[0]) == letter) {
    wcscpy(out, here);
    return true;
  }
  wchar_t variable[] = {L'=', letter, L':', L'\0'};
  length = GetEnvironmentVariableW(variable, out, kWidePath);
  if (length > 0 && length < kWidePath) return true;
  if (!DriveExists(letter)) return false;
  out[0] = letter;
  wcscpy(out + 1, L":\\");
  return true;
}

void RememberDirOfDrive(const wchar_t* dir) {
  wchar_t variable[] = {L'=', static_cast<wchar_t>(towupper(dir[0])), L':', L'\0'};
  SetEnvironmentVariableW(variable, dir);
}

// The path below the drive's root in the DOS form, false when it has none or
// it does not fit in size bytes.
bool DosFormBelowRoot(const wchar_t* dir, char* out, size_t size) {
  wchar_t shortForm[kWidePath];
  DWORD length = GetShortPathNameW(dir, shortForm, kWidePath);
  const wchar_t* use = length > 0 && length < kWidePath ? shortForm : dir;
  if (wcslen(use) < 3 || use[1] != L':') return false;
  use += 3;
  if (!winhost::DosFromWide(use, out, size)) return false;
  size_t used = strlen(out);
  if (used > 0 && out[used - 1] == '\\') out[used - 1] = '\0';
  for (char* c = out; *c != '\0'; ++c) {
    if (*c >= 'a' && *c <= 'z') *c = static_cast<char>(*c - 'a' + 'A');
  }
  return true;
}

uint16_t StatusOf(DWORD error) {
  return error == ERROR_ACCESS_DENIED ? kDosAccessDenied : kDosPathNotFound;
}

bool HasSeparator(const char* path) {
  return strpbrk(path, "\\/") != nullptr;
}

}  // namespace

uint8_t CurrentDrive() {
  wchar_t here[kWidePath];
  DWORD length = GetCurrentDirectoryW(kWidePath, here);
  if (length == 0 || length >= kWidePath || here[1] != L':') return 2;  // C:
  return static_cast<uint8_t>(towupper(here[0]) - L'A');
}

void SelectDrive(uint8_t drive) {
  if (drive >= 26 || drive == CurrentDrive()) return;
  wchar_t letter = static_cast<wchar_t>(L'A' + drive);
  wchar_t target[kWidePath];
  if (!DirOfDrive(letter, target)) return;  // no such drive: unchanged, as DOS leaves it
  wchar_t here[kWidePath];
  DWORD length = GetCurrentDirectoryW(kWidePath, here);
  if (!SetCurrentDirectoryW(target)) {
    wchar_t root[] = {letter, L':', L'\\', L'\0'};
    if (!SetCurrentDirectoryW(root)) return;
  }
  if (length > 0 && length < kWidePath && here[1] == L':') RememberDirOfDrive(here);
}

uint16_t ChangeDir(const char* path) {
  wchar_t typed[kWidePath];
  if (path[0] == '\0' || !winhost::WideFromDos(path, typed, kWidePath)) return kDosPathNotFound;
  bool hasDrive = path[1] == ':';
  const char* rest = hasDrive ? path + 2 : path;
  if (rest[0] == '\0') return kDosPathNotFound;
  wchar_t full[kWidePath];
  DWORD length = GetFullPathNameW(typed, kWidePath, full, nullptr);
  if (length == 0 || length >= kWidePath) return kDosPathNotFound;
  DWORD attributes = GetFileAttributesW(full);
  if (attributes == INVALID_FILE_ATTRIBUTES) return StatusOf(GetLastError());
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return kDosPathNotFound;
  // A single name is a step of a walk through a tree: it enters only a real
  // subdirectory, never a junction or link that leads out of the tree.
  bool step = !HasSeparator(rest) && strcmp(rest, ".") != 0 && strcmp(rest, "..") != 0;
  if (step && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return kDosPathNotFound;
  wchar_t letter = static_cast<wchar_t>(towupper(full[0]));
  if (full[1] != L':') return kDosPathNotFound;
  if (letter != L'A' + CurrentDrive()) {
    // Another drive's directory changes without that drive becoming current.
    RememberDirOfDrive(full);
    return 0;
  }
  if (!SetCurrentDirectoryW(full)) return StatusOf(GetLastError());
  return 0;
}

uint16_t BareCurrentDir(uint8_t drive, char* out) {
  out[0] = '\0';
  uint8_t number = drive == 0 ? static_cast<uint8_t>(CurrentDrive() + 1) : drive;
  wchar_t dir[kWidePath];
  if (number > 26 || !DirOfDrive(LetterOf(number), dir)) return kDosInvalidDrive;
  if (!DosFormBelowRoot(dir, out, kBareDirSize)) {
    out[0] = '\0';
    return kDosPathNotFound;
  }
  return 0;
}

uint16_t LongBareCurrentDir(char* out, uint16_t size) {
  if (size > 0) out[0] = '\0';
  wchar_t dir[kWidePath];
  if (!DirOfDrive(static_cast<wchar_t>(L'A' + CurrentDrive()), dir)) return kDosPathNotFound;
  if (!DosFormBelowRoot(dir, out, size)) {
    if (size > 0) out[0] = '\0';
    return kDosPathNotFound;
  }
  return 0;
}

// Windows makes the folder full itself (each drive's own current directory
// through its "=X:" variable, as cmd.exe keeps them); the path below the
// root is its DOS form, as BareCurrentDir gives the current directory's.
uint16_t FullDirOf(const char* folder, char* out, uint16_t bareSize) {
  out[0] = '\0';
  bool hasDrive = folder[0] != '\0' && folder[1] == ':';
  wchar_t dir[kWidePath];
  if (folder[hasDrive ? 2 : 0] == '\0') {
    char typed = folder[0] >= 'a' && folder[0] <= 'z' ? static_cast<char>(folder[0] - 'a' + 'A')
                                                       : folder[0];
    wchar_t letter = hasDrive ? static_cast<wchar_t>(typed) : static_cast<wchar_t>(L'A' + CurrentDrive());
    if (letter < L'A' || letter > L'Z' || !DirOfDrive(letter, dir)) return kDosInvalidDrive;
  } else {
    wchar_t typed[kWidePath];
    if (!winhost::WideFromDos(folder, typed, kWidePath)) return kDosPathNotFound;
    DWORD length = GetFullPathNameW(typed, kWidePath, dir, nullptr);
    if (length == 0 || length >= kWidePath) return kDosPathNotFound;
    DWORD attributes = GetFileAttributesW(dir);
    if (attributes == INVALID_FILE_ATTRIBUTES) return StatusOf(GetLastError());
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return kDosPathNotFound;
  }
  if (dir[1] != L':') return kDosPathNotFound;
  out[0] = static_cast<char>(towupper(dir[0]));
  out[1] = ':';
  out[2] = '\\';
  out[3] = '\0';
  if (!DosFormBelowRoot(dir, out + 3, bareSize)) {
    out[3] = '\0';
    return kDosPathNotFound;
  }
  return 0;
}
