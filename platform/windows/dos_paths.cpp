// DOS names, which are bytes of the screen's code page, as Windows's UTF-16
// names and back.
#include <string.h>
#include <windows.h>

#include "code_page.h"
#include "windows_host.h"

namespace winhost {

// Each byte becomes one UTF-16 unit: ASCII stays as it is, and higher bytes go through the code
// page table. With count 4, "ABC" fills out[0..2] plus the terminator, while "ABCD" fails on its
// fourth byte, since 3 + 1 >= 4.
bool WideFromDos(const char* dos, wchar_t* out, size_t count) {
  size_t used = 0;
  for (; *dos != '\0'; ++dos) {
    if (used + 1 >= count) return false;
    uint8_t byte = static_cast<uint8_t>(*dos);
    out[used++] = byte < 0x80 ? static_cast<wchar_t>(byte)
                              : static_cast<wchar_t>(hosted::UnicodeForByte(byte));
  }
  out[used] = L'\0';
  return count > 0;
}

bool DosFromWide(const wchar_t* wide, char* out, size_t count) {
  size_t used = 0;
  for (; *wide != L'\0'; ++wide) {
    if (used + 1 >= count) return false;
    uint16_t c = static_cast<uint16_t>(*wide);
    // A character outside the code page gives a negative value, which the next test refuses just
    // as it refuses control characters.
    int byte = c < 0x80 ? c : hosted::ByteForUnicode(c);
    if (byte < 0x20) return false;  // no name holds it
    out[used++] = static_cast<char>(byte);
  }
  out[used] = '\0';
  return count > 0;
}

bool WideMaskDir(const char* mask, const char* what, wchar_t* out, size_t count,
                 const char** pattern) {
  *pattern = mask;
  for (const char* c = mask; *c != '\0'; ++c) {
    // The pattern starts after the last separator, and a drive colon counts as one. So
    // "C:\DOS\*.EXE" with what "." gives the directory "C:\DOS\." and the pattern "*.EXE".
    if (*c == '\\' || *c == '/' || *c == ':') *pattern = c + 1;
  }
  char dir[MAX_PATH];
  size_t dirLength = static_cast<size_t>(*pattern - mask);
  size_t whatLength = strlen(what);
  if (dirLength + whatLength + 1 > sizeof dir) return false;
  memcpy(dir, mask, dirLength);
  memcpy(dir + dirLength, what, whatLength + 1);
  return WideFromDos(dir, out, count);
}

}  // namespace winhost
