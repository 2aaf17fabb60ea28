// A typed folder made full by DOS itself: the folder is made the current
// directory of its drive for a moment and read back as FullCurrentDir reads
// the current directory, so ".", "..", case and any form DOS accepts give
// the same "X:\PATH" as a "cd" there would show. A DOS current directory
// always has a DOS path, so the one it was is always reached again.
#include "platform/files.h"

namespace {

uint8_t DriveOfFolder(const char* folder) {
  if (folder[0] == '\0' || folder[1] != ':') return 0;
  char letter = folder[0];
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  return static_cast<uint8_t>(letter - 'A' + 1);
}

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

}  // namespace

uint16_t FullDirOf(const char* folder, char* out, uint16_t) {
  uint8_t drive = DriveOfFolder(folder);
  const char* rest = drive != 0 ? folder + 2 : folder;
  if (rest[0] == '\0') return FullCurrentDir(drive, out);
  // DOS refuses "\TEX\" with its final backslash; the root keeps its own.
  char target[kFullDirSize + 12];
  uint16_t length = 0;
  while (folder[length] != '\0' && length < sizeof target - 1) {
    target[length] = folder[length];
    ++length;
  }
  if (length > static_cast<uint16_t>(rest - folder) + 1 && IsSeparator(target[length - 1])) --length;
  target[length] = '\0';
  char back[kFullDirSize];
  uint16_t status = FullCurrentDir(drive, back);
  if (status != 0) return status;
  status = ChangeDir(target);
  if (status != 0) return status;
  status = FullCurrentDir(drive, out);
  ChangeDir(back);
  return status;
}
