// A typed folder made full by DOS itself: the folder is made the current
// directory of its drive for a moment and read back as FullCurrentDir reads
// the current directory, so ".", "..", case and any form DOS accepts give
// the same "X:\PATH" as a "cd" there would show. A DOS current directory
// always has a DOS path, so the one it was is always reached again.
#include "platform/files.h"

uint16_t FullDirOf(const char* folder, char* out, uint16_t) {
  // "A" and "a" both end in 00001: drive 1.
  uint8_t drive = folder[0] != '\0' && folder[1] == ':' ? static_cast<uint8_t>(folder[0] & 0x1F) : 0;
  uint16_t rootEnd = drive != 0 ? 3 : 1;
  char target[kFullDirSize + 12];
  uint16_t length = 0;
  while (folder[length] != '\0' && length < sizeof target - 1) {
    target[length] = folder[length];
    ++length;
  }
  if (length == rootEnd - 1u) return FullCurrentDir(drive, out);
  // DOS refuses "\TEX\" with its final backslash; the root keeps its own.
  char last = target[length - 1];
  if (length > rootEnd && (last == '\\' || last == '/')) --length;
  target[length] = '\0';
  char back[kFullDirSize];
  uint16_t status = FullCurrentDir(drive, back);
  if (status == 0) status = ChangeDir(target);
  if (status != 0) return status;
  status = FullCurrentDir(drive, out);
  ChangeDir(back);
  return status;
}
