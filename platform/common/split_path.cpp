// Splitting of a DOS path into directory, name and extension.
#include "platform/files.h"

namespace {

// Copies the characters [from, to) of path, at most limit of them.
void CopyPart(const char* path, uint16_t from, uint16_t to, char* out, uint16_t limit) {
  uint16_t length = 0;
  for (uint16_t i = from; i < to && length < limit; ++i) out[length++] = path[i];
  out[length] = '\0';
}

}  // namespace

void SplitPath(const char* path, char* dir, char* name, char* ext) {
  uint16_t length = 0;
  uint16_t nameStart = 0;
  while (path[length] != '\0') {
    if (path[length] == '\\' || path[length] == ':') nameStart = static_cast<uint16_t>(length + 1);
    ++length;
  }
  uint16_t extStart = nameStart;
  while (extStart < length && path[extStart] != '.') ++extStart;

  CopyPart(path, 0, nameStart, dir, kSplitDirSize - 1);
  CopyPart(path, nameStart, extStart, name, kSplitNameSize - 1);
  CopyPart(path, extStart, length, ext, kSplitExtSize - 1);
}
