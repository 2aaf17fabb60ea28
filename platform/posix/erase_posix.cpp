// Deletion of one file for the remover. It only ever removes one entry of the
// current directory: a name with a directory in it, wildcards, directories
// and anything DOS would not call a file are refused, and a link is removed
// itself, never what it points to.
#include <errno.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "host_dir.h"
#include "platform/files.h"

uint16_t EraseFile(const char* name) {
  if (!posixfiles::StripDrive(name)) return kDosPathNotFound;
  if (name[0] == '\0') return kDosFileNotFound;
  if (posixfiles::HasSeparator(name)) return kDosPathNotFound;
  if (strpbrk(name, "*?") != nullptr) return kDosFileNotFound;
  std::string entry;
  if (!posixfiles::FindEntry(".", name, entry)) return kDosFileNotFound;
  struct stat info;
  if (lstat(entry.c_str(), &info) != 0) return kDosFileNotFound;
  if (S_ISDIR(info.st_mode)) return kDosAccessDenied;
  // DOS refuses to delete a read-only file; a file its owner may not write
  // is what the searches report as read-only.
  if (S_ISREG(info.st_mode) && (info.st_mode & S_IWUSR) == 0) return kDosAccessDenied;
  if (!S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode)) return kDosFileNotFound;
  // unlink never removes a directory, should one take the name meanwhile.
  if (unlink(entry.c_str()) != 0) return errno == ENOENT ? kDosFileNotFound : kDosAccessDenied;
  return 0;
}
