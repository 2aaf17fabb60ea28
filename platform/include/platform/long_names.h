// Names as a host with long names holds them: any length, any case, any
// bytes. Only such hosts provide this (their platform defines
// PLATFORM_LONG_NAMES); DOS has 8.3 names alone and compiles every caller
// out.
#ifndef PLATFORM_LONG_NAMES_H
#define PLATFORM_LONG_NAMES_H

#include <stdint.h>

// One listing of a directory; the host keeps its state behind Host.
struct LongNameSearch {
  void* Host;
};

// Starts listing the entries of the mask's directory that the mask's last
// part matches as DOS masks match long names on later systems: "*" any run
// of characters, dots included, "?" one character, ASCII letters in either
// case, a final ".*" also matching nothing (so "*.*" takes every name).
// Only regular files and links to them are listed, and names starting with
// "." only when the mask's last part does. The directory part is read as a
// DOS path, as StartSearch reads it. 0, or a DOS error when the directory
// cannot be listed.
uint16_t StartLongNameSearch(const char* mask, LongNameSearch& search);
// The next name in the directory's own order, NUL-terminated and valid until
// the next call; length gets its bytes (at most 255). nullptr at the end.
const char* NextLongName(LongNameSearch& search, uint16_t& length);
// The searched directory as an absolute host path ("/" at the root, else
// without a final "/"). Valid until EndLongNameSearch.
const char* LongSearchDirectory(const LongNameSearch& search);
void EndLongNameSearch(LongNameSearch& search);

// The current directory as an absolute host path, as the shell's pwd shows
// it when $PWD names it, else the real path; "/" at the root, else without a
// final "/". The number of bytes written (and a NUL), 0 when it is unknown or
// does not fit in size - 1 bytes.
uint16_t HostCurrentDir(char* out, uint16_t size);

#endif
