#include "command_tail_windows.h"

#include "code_page.h"

namespace winhost {

void TailOfCommandLine(const uint16_t* commandLine, char* tail) {
  const uint16_t* p = commandLine;
  if (*p == '"') {
    ++p;
    while (*p != 0 && *p != '"') ++p;
    if (*p == '"') ++p;
  } else {
    while (*p != 0 && *p != ' ' && *p != '\t') ++p;
  }
  uint16_t used = 0;
  for (; *p != 0 && used < kMaxTail; ++p) {
    uint16_t c = *p;
    int byte = c < 0x80 ? c : hosted::ByteForUnicode(c);
    // Half of a surrogate pair names nothing the code page has.
    tail[used++] = static_cast<char>(byte < 0 ? '?' : byte);
  }
  tail[used] = '\0';
}

}  // namespace winhost
