// The remover's walk over a Windows volume: one handle for each level the
// walk stands in. A level is listed through its own handle, the next one is
// opened relative to it (NtCreateFile with the held handle as the root
// directory, as openat opens relative to a descriptor), without following a
// junction or a symbolic link, and checked to be a real directory with the
// file id the listing gave; files are deleted through a handle opened the
// same way. A held level is opened without delete sharing, so it cannot be
// renamed or removed while the walk stands in it. Nothing is ever reached
// by a path, so nothing swapped into the tree meanwhile can lead the walk
// out of it.
#include <string.h>
#include <windows.h>
#include <winternl.h>

#include "dos_names.h"
#include "long_mask.h"
#include "platform/dir_walk.h"
#include "platform/files.h"
#include "walk_end_hosted.h"
#include "windows_host.h"

namespace {

typedef NTSTATUS(NTAPI* CreateFileCall)(PHANDLE, ACCESS_MASK, POBJECT_ATTRIBUTES, PIO_STATUS_BLOCK,
                                        PLARGE_INTEGER, ULONG, ULONG, ULONG, ULONG, PVOID, ULONG);

// A report path: the base's DOS form and two names.
const size_t kPathSize = MAX_PATH * 4;
const size_t kNameSize = MAX_PATH + 1;

struct HeldDir {
  HANDLE handle;
  char reportPath[kPathSize];
};

// Entries come in blocks from the file system; the block is read through.
struct Listing {
  bool open;
  bool restart;
  union {
    FILE_ID_BOTH_DIR_INFO first;  // for its alignment
    unsigned char bytes[16384];
  } block;
  size_t next;  // offset of the next entry in block, or the block's end
  bool more;    // whether the block has an entry at next
  char mask[kNameSize];
  wchar_t name[kNameSize];  // the entry given out last, as the volume spells it
  char shown[kNameSize];    // its DOS form, as reports name it
  LARGE_INTEGER fileId;
};

HeldDir gHeld[kWalkDepths];
Listing gListings[kWalkDepths];

bool ValidDepth(uint8_t depth) {
  return depth < kWalkDepths && gHeld[depth].handle != nullptr;
}

CreateFileCall NtCreate() {
  static CreateFileCall call = nullptr;
  if (call == nullptr) {
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    if (ntdll != nullptr) {
      call = reinterpret_cast<CreateFileCall>(
          reinterpret_cast<void*>(GetProcAddress(ntdll, "NtCreateFile")));
    }
  }
  return call;
}

// Opens name inside the directory held as parent, never following a
// reparse point; nullptr when it cannot be opened.
HANDLE OpenBelow(HANDLE parent, const wchar_t* name, ACCESS_MASK access, ULONG share,
                 ULONG options) {
  CreateFileCall create = NtCreate();
  if (create == nullptr) return nullptr;
  UNICODE_STRING objectName;
  size_t bytes = wcslen(name) * sizeof(wchar_t);
  objectName.Length = static_cast<USHORT>(bytes);
  objectName.MaximumLength = static_cast<USHORT>(bytes);
  objectName.Buffer = const_cast<wchar_t*>(name);
  OBJECT_ATTRIBUTES attributes;
  InitializeObjectAttributes(&attributes, &objectName, OBJ_CASE_INSENSITIVE, parent, nullptr);
  IO_STATUS_BLOCK status;
  HANDLE handle = nullptr;
  NTSTATUS result = create(
      &handle, access | SYNCHRONIZE | FILE_READ_ATTRIBUTES, &attributes, &status, nullptr, 0, share,
      FILE_OPEN, options | FILE_OPEN_REPARSE_POINT | FILE_SYNCHRONOUS_IO_NONALERT, nullptr, 0);
  return result >= 0 ? handle : nullptr;
}

void Upper(char* text) {
  for (; *text != '\0'; ++text) {
    if (*text >= 'a' && *text <= 'z') *text = static_cast<char>(*text - 'a' + 'A');
  }
}

// The entry's name in the DOS form reports use: the name itself when it is
// an 8.3 name, else its short alias, else the long name in the code page;
// in capitals, as the current directory's DOS form is written.
bool ShownName(const wchar_t* name, const wchar_t* shortName, char* out) {
  bool plain = winhost::DosFromWide(name, out, kNameSize);
  if (!(plain && hosted::IsDosName(out)) && shortName[0] != L'\0') {
    if (!winhost::DosFromWide(shortName, out, kNameSize)) return false;
  } else if (!plain) {
    return false;
  }
  Upper(out);
  return true;
}

// Copies count UTF-16 units, which the listing does not end with a NUL.
bool CopyWide(const WCHAR* from, DWORD bytes, wchar_t* out) {
  size_t count = bytes / sizeof(WCHAR);
  if (count + 1 > kNameSize) return false;
  memcpy(out, from, count * sizeof(WCHAR));
  out[count] = L'\0';
  return true;
}

// Takes the entry when it is a real directory whose name (long, or its DOS
// form) the mask matches.
bool Take(Listing& listing, const FILE_ID_BOTH_DIR_INFO& entry) {
  const DWORD unwanted = FILE_ATTRIBUTE_REPARSE_POINT;
  if ((entry.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return false;
  if ((entry.FileAttributes & unwanted) != 0) return false;
  wchar_t shortName[16];
  if (!CopyWide(entry.FileName, entry.FileNameLength, listing.name)) return false;
  if (!CopyWide(entry.ShortName, static_cast<DWORD>(entry.ShortNameLength), shortName)) {
    return false;
  }
  if (!ShownName(listing.name, shortName, listing.shown)) return false;
  char longForm[kNameSize];
  bool matches = winhost::DosFromWide(listing.name, longForm, sizeof longForm) &&
                 hosted::LongMaskMatches(listing.mask, longForm);
  if (!matches && !hosted::LongMaskMatches(listing.mask, listing.shown)) return false;
  listing.fileId = entry.FileId;
  return true;
}

bool ReadBlock(Listing& listing, HANDLE dir) {
  FILE_INFO_BY_HANDLE_CLASS kind =
      listing.restart ? FileIdBothDirectoryRestartInfo : FileIdBothDirectoryInfo;
  listing.restart = false;
  listing.next = 0;
  listing.more = GetFileInformationByHandleEx(dir, kind, &listing.block, sizeof listing.block);
  return listing.more;
}

}  // namespace

bool IsBareFileName(const char* name) {
  // ":" names a drive at the start and a stream of the file after it.
  return strpbrk(name, "\\/:") == nullptr;
}

uint16_t HoldWalkBase() {
  EndWalk();
  HANDLE base = CreateFileW(L".", FILE_LIST_DIRECTORY | FILE_TRAVERSE | SYNCHRONIZE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (base == INVALID_HANDLE_VALUE) return kDosPathNotFound;
  gHeld[0].handle = base;
  if (LongBareCurrentDir(gHeld[0].reportPath, sizeof gHeld[0].reportPath) != 0) {
    EndWalk();
    return kDosPathNotFound;
  }
  return 0;
}

uint16_t StartWalkList(uint8_t depth, const char* mask) {
  if (!ValidDepth(depth) || strlen(mask) + 1 > kNameSize) return kDosPathNotFound;
  Listing& listing = gListings[depth];
  listing.open = true;
  listing.restart = true;
  listing.more = false;
  strcpy(listing.mask, mask);
  return 0;
}

const char* NextWalkName(uint8_t depth) {
  Listing& listing = gListings[depth];
  if (!listing.open || !ValidDepth(depth)) return nullptr;
  for (;;) {
    if (!listing.more && !ReadBlock(listing, gHeld[depth].handle)) break;
    const FILE_ID_BOTH_DIR_INFO& entry =
        *reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(listing.block.bytes + listing.next);
    if (entry.NextEntryOffset == 0) {
      listing.more = false;
    } else {
      listing.next += entry.NextEntryOffset;
    }
    if (Take(listing, entry)) return listing.shown;
  }
  EndWalkList(depth);
  return nullptr;
}

void EndWalkList(uint8_t depth) {
  if (depth < kWalkDepths) gListings[depth].open = false;
}

uint16_t EnterWalkDir(uint8_t depth) {
  if (!ValidDepth(depth) || depth + 1 >= kWalkDepths) return kDosPathNotFound;
  const Listing& listing = gListings[depth];
  if (!listing.open) return kDosPathNotFound;
  if (wcscmp(listing.name, L".") == 0 || wcscmp(listing.name, L"..") == 0) {
    return kDosPathNotFound;
  }
  // Without delete sharing: while it is held, no one can rename or remove it.
  HANDLE child = OpenBelow(gHeld[depth].handle, listing.name, FILE_LIST_DIRECTORY | FILE_TRAVERSE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE,
                           FILE_DIRECTORY_FILE | FILE_OPEN_FOR_BACKUP_INTENT);
  if (child == nullptr) return kDosPathNotFound;
  BY_HANDLE_FILE_INFORMATION info;
  bool same = GetFileInformationByHandle(child, &info) &&
              (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
              (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0 &&
              info.nFileIndexLow == static_cast<DWORD>(listing.fileId.LowPart) &&
              info.nFileIndexHigh == static_cast<DWORD>(listing.fileId.HighPart);
  HeldDir& held = gHeld[depth + 1];
  const char* parent = gHeld[depth].reportPath;
  size_t parentLength = strlen(parent);
  size_t nameLength = strlen(listing.shown);
  if (!same || parentLength + 1 + nameLength + 1 > sizeof held.reportPath) {
    CloseHandle(child);
    return kDosPathNotFound;
  }
  hosted::ReleaseWalkDir(static_cast<uint8_t>(depth + 1));
  held.handle = child;
  char* to = held.reportPath;
  memcpy(to, parent, parentLength);
  to += parentLength;
  if (parentLength > 0) *to++ = '\\';
  memcpy(to, listing.shown, nameLength + 1);
  return 0;
}

uint16_t EraseWalkFile(uint8_t depth, const char* name) {
  if (!ValidDepth(depth) || !IsBareFileName(name)) return kDosPathNotFound;
  if (name[0] == '\0' || strpbrk(name, "*?") != nullptr) return kDosFileNotFound;
  wchar_t wide[kNameSize];
  if (!winhost::WideFromDos(name, wide, kNameSize)) return kDosFileNotFound;
  HANDLE file =
      OpenBelow(gHeld[depth].handle, wide, DELETE,
                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, FILE_NON_DIRECTORY_FILE);
  if (file == nullptr) return kDosFileNotFound;
  // DOS refuses to delete a read-only file.
  BY_HANDLE_FILE_INFORMATION info;
  uint16_t status = kDosAccessDenied;
  if (GetFileInformationByHandle(file, &info) &&
      (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) == 0) {
    FILE_DISPOSITION_INFO dispose = {TRUE};
    if (SetFileInformationByHandle(file, FileDispositionInfo, &dispose, sizeof dispose)) {
      status = 0;
    }
  }
  CloseHandle(file);
  return status;
}

void hosted::ReleaseWalkDir(uint8_t depth) {
  if (gHeld[depth].handle != nullptr) CloseHandle(gHeld[depth].handle);
  gHeld[depth].handle = nullptr;
}

const char* WalkDirPath(uint8_t depth) {
  return ValidDepth(depth) ? gHeld[depth].reportPath : nullptr;
}
