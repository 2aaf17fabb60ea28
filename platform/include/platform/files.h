// DOS file services: directory search, current directory and drive, change
// of directory and drive, deletion of one file, and path splitting.
// Statuses are DOS error numbers: 0 success, anything else a failure.
#ifndef PLATFORM_FILES_H
#define PLATFORM_FILES_H

#include <stdint.h>

const uint8_t kAttrReadOnly = 0x01;
const uint8_t kAttrHidden = 0x02;
const uint8_t kAttrSystem = 0x04;
const uint8_t kAttrVolumeLabel = 0x08;
const uint8_t kAttrDirectory = 0x10;
const uint8_t kAttrArchive = 0x20;

const uint16_t kDosFileNotFound = 2;
const uint16_t kDosPathNotFound = 3;
const uint16_t kDosTooManyOpenFiles = 4;
const uint16_t kDosInsufficientMemory = 8;
const uint16_t kDosAccessDenied = 5;
const uint16_t kDosNoMoreFiles = 18;

// One directory search: the DOS disk transfer area layout (43 bytes).
// Reserved holds the host's continuation state.
struct __attribute__((packed)) SearchRecord {
  uint8_t Reserved[21];
  uint8_t Attribute;
  uint16_t Time;
  uint16_t Date;
  uint32_t Size;
  char FoundName[13];  // 8.3 form as DOS spells it, NUL-terminated
};

// First entry matching mask (wildcards in the last component) in the mask's
// directory with the attribute set; then the next one.
uint16_t StartSearch(const char* mask, uint8_t attributes, SearchRecord& record);
// The same search for a caller that reads only FoundName and the directory
// bit of Attribute: a host that must look up each entry to learn its size,
// time and other attributes may leave them at zero. Seen names, their order
// and the statuses are those of StartSearch; NextMatch goes on alike.
uint16_t StartNameSearch(const char* mask, uint8_t attributes, SearchRecord& record);
uint16_t NextMatch(SearchRecord& record);
// Releases what a host holds for a search left before NextMatch failed.
void EndSearch(SearchRecord& record);

const uint16_t kFullDirSize = 68;  // 67 characters and NUL
const uint16_t kBareDirSize = 64;  // the path and NUL

// Drive 0 = current, 1 = A:. Letter, ":", "\" and the path without leading or
// trailing backslash; only the first three at the root or when refused. The
// status tells a refusal from the root: a host whose directories may lie
// deeper than a DOS path refuses one that BareCurrentDir cannot hold.
uint16_t FullCurrentDir(uint8_t drive, char* out /* kFullDirSize */);
// The path without drive letter and leading backslash (empty at the root).
uint16_t BareCurrentDir(uint8_t drive, char* out /* kBareDirSize */);
// The current directory of the current drive in the same form, into a buffer
// of size bytes: a host whose paths may be longer than a DOS path gives them
// whole where they fit, and refuses a longer one whole. On DOS it is
// BareCurrentDir (0).
uint16_t LongBareCurrentDir(char* out, uint16_t size);
// The directory that a typed folder names (a search mask's part up to its
// last "\", "/" or ":"; "" the current directory, "D:" drive D:'s current
// one), made full as FullCurrentDir makes the current directory: "X:\" on
// that directory's drive and the path below the root, into out (3 +
// bareSize bytes). The path below the root must fit in bareSize bytes with
// its NUL: kBareDirSize gives FullCurrentDir's refusals; a host whose paths
// may be longer than a DOS path gives them whole where they fit in a larger
// bareSize. Nonzero (out "X:\" or empty) when the directory cannot be found
// or does not fit. The current directories stay as they were.
uint16_t FullDirOf(const char* folder, char* out, uint16_t bareSize);
uint16_t ChangeDir(const char* path);
uint8_t CurrentDrive();  // 0 = A:
void SelectDrive(uint8_t drive);
uint16_t EraseFile(const char* name);

const uint16_t kSplitDirSize = 68;   // 67 characters and NUL
const uint16_t kSplitNameSize = 9;   // 8 characters and NUL
const uint16_t kSplitExtSize = 5;    // 4 characters and NUL
// dir: up to and including the last "\" or ":"; name: the rest up to its first
// "."; ext: that "." and what follows. Too long a part is cut; the next part
// still begins where the whole one ends.
void SplitPath(const char* path, char* dir, char* name, char* ext);

#endif
