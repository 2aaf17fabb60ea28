// Deletion of one entry of a directory, as DOS deletes a file.
#ifndef PLATFORM_POSIX_ERASE_ENTRY_H
#define PLATFORM_POSIX_ERASE_ENTRY_H

#include <stdint.h>

namespace posixfiles {

// Deletes the entry of the directory open as dirFd (AT_FDCWD: the current
// one) that name means (exact, else the one equal ignoring case). No
// wildcards, never a directory or a read-only file; a link is removed
// itself, never what it points to. A DOS status.
uint16_t EraseEntryAt(int dirFd, const char* name);

}  // namespace posixfiles

#endif
