// Splitting of a DOS command tail into parameters.
#include "platform/process.h"

namespace {

bool IsSeparator(char c) { return static_cast<unsigned char>(c) <= 0x20; }

}  // namespace

uint8_t SplitCommandTail(const char* tail, bool honourQuotes, char* storage,
                         const char* words[kMaxParams]) {
  uint8_t count = 0;
  uint16_t out = 0;
  const char* p = tail;
  while (*p != '\0') {
    while (*p != '\0' && IsSeparator(*p)) ++p;
    if (*p == '\0' || count == kMaxParams) break;
    words[count++] = storage + out;
    bool quoted = false;
    // A tail holds at most 127 characters, so the 256-byte storage always has
    // room for every word and its terminator.
    while (*p != '\0' && (quoted || !IsSeparator(*p))) {
      if (honourQuotes && *p == '"') {
        quoted = !quoted;
      } else if (out < 255) {
        storage[out++] = *p;
      }
      ++p;
    }
    storage[out < 255 ? out++ : 255] = '\0';
  }
  return count;
}
