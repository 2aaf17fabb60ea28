// Deletion of one file, for the remover. It only ever removes one entry of a
// directory: a name with a directory in it, wildcards, directories and
// anything DOS would not call a file are refused, and a link is removed
// itself, never what it points to.
#include "erase_entry.h"

#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "host_dir.h"
#include "platform/files.h"

namespace posixfiles {

uint16_t EraseEntryAt(int dirFd, const char* name) {
  if (name[0] == '\0' || strpbrk(name, "*?") != nullptr) return kDosFileNotFound;
  std::string entry;
  if (!FindEntryAt(dirFd, name, entry)) return kDosFileNotFound;
  struct stat info;
  if (fstatat(dirFd, entry.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return kDosFileNotFound;
  if (S_ISDIR(info.st_mode)) return kDosAccessDenied;
  // DOS refuses to delete a read-only file; a file its owner may not write
  // is what the searches report as read-only.
  if (S_ISREG(info.st_mode) && (info.st_mode & S_IWUSR) == 0) return kDosAccessDenied;
  if (!S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode)) return kDosFileNotFound;
  // Without AT_REMOVEDIR unlinkat never removes a directory, should one take
  // the name meanwhile; a link put in its place is removed itself.
  if (unlinkat(dirFd, entry.c_str(), 0) != 0) return kDosAccessDenied;
  return 0;
}

}  // namespace posixfiles

uint16_t EraseFile(const char* name) {
  if (!posixfiles::StripDrive(name)) return kDosPathNotFound;
  if (name[0] == '\0') return kDosFileNotFound;
  if (posixfiles::HasSeparator(name)) return kDosPathNotFound;
  return posixfiles::EraseEntryAt(AT_FDCWD, name);
}
