// Change of directory on the one drive C:. A single name (what a directory
// walk passes on from its search) enters only a real subdirectory, never a
// link, and ".." goes back to the directory the walk came from; so a walk
// stays inside its tree. A typed path goes through links as the shell's cd
// does.
#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "host_dir.h"
#include "platform/files.h"

using posixfiles::CurrentDir;

namespace {

#ifdef O_PATH
const int kDirectoryHandle = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
const int kDirectoryHandle = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif

uint16_t StatusOf(int error) {
  return (error == EACCES || error == EPERM) ? kDosAccessDenied : kDosPathNotFound;
}

uint16_t ChangeDirUp() {
  const std::string here = CurrentDir();
  if (here.empty() || here == "/") return kDosPathNotFound;
  const std::string parent = posixfiles::ParentPath(here);
  int remembered = posixfiles::TakeParent(parent);
  if (remembered >= 0) {
    int result = fchdir(remembered);
    close(remembered);
    if (result == 0) {
      posixfiles::SetCurrentDir(parent);
      return 0;
    }
    posixfiles::ForgetParents();
  }
  if (chdir(parent.c_str()) != 0) return StatusOf(errno);
  posixfiles::SetCurrentDir(parent);
  return 0;
}

uint16_t ChangeDirToChild(const char* name) {
  const std::string here = CurrentDir();
  std::string entry;
  if (!posixfiles::FindEntry(".", name, entry)) return kDosPathNotFound;
  // O_NOFOLLOW refuses a link in the same step that opens the directory, so
  // nothing can swap a link in between a check and the change.
  int child = open(entry.c_str(), kDirectoryHandle | O_NOFOLLOW);
  if (child < 0) return StatusOf(errno);
  struct stat info;
  if (fstat(child, &info) != 0 || !S_ISDIR(info.st_mode)) {
    close(child);
    return kDosPathNotFound;
  }
  int parent = open(".", kDirectoryHandle);
  if (fchdir(child) != 0) {
    int error = errno;
    close(child);
    if (parent >= 0) close(parent);
    return StatusOf(error);
  }
  close(child);
  if (here.empty()) {
    // Where the walk came from is unknown: the next reading asks the host.
    if (parent >= 0) close(parent);
    posixfiles::ForgetParents();
    posixfiles::SetCurrentDir(std::string());
    return 0;
  }
  if (parent >= 0) posixfiles::RememberParent(parent, here);
  posixfiles::SetCurrentDir(posixfiles::JoinPath(here, entry));
  return 0;
}

uint16_t ChangeDirByPath(const char* path) {
  const std::string start = posixfiles::IsSeparator(path[0]) ? std::string("/") : CurrentDir();
  if (start.empty()) return kDosPathNotFound;
  std::string target;
  if (!posixfiles::ResolveDirPath(start, path, target)) return kDosPathNotFound;
  if (chdir(target.c_str()) != 0) return StatusOf(errno);
  posixfiles::ForgetParents();
  posixfiles::SetCurrentDir(target);
  return 0;
}

// The current directory as DOS writes it: no drive, no leading "\".
bool DosFormOfCurrentDir(std::string& out) {
  const std::string& here = CurrentDir();
  if (here.empty()) return false;
  out = posixfiles::BareDosForm(here);
  return true;
}

bool NamesDriveC(uint8_t drive) {
  return drive == 0 || drive == posixfiles::kDriveC + 1;
}

}  // namespace

uint16_t ChangeDir(const char* path) {
  const char* typed = path;
  if (!posixfiles::StripDrive(path)) return kDosPathNotFound;
  // "c:" alone names the drive's current directory, which DOS accepts.
  if (path[0] == '\0' && path != typed) return CurrentDir().empty() ? kDosPathNotFound : 0;
  if (path[0] == '\0') return kDosPathNotFound;
  if (posixfiles::HasSeparator(path)) return ChangeDirByPath(path);
  if (strcmp(path, ".") == 0) return CurrentDir().empty() ? kDosPathNotFound : 0;
  if (strcmp(path, "..") == 0) return ChangeDirUp();
  return ChangeDirToChild(path);
}

uint16_t BareCurrentDir(uint8_t drive, char* out) {
  out[0] = '\0';
  if (!NamesDriveC(drive)) return posixfiles::kDosInvalidDrive;
  return LongBareCurrentDir(out, kBareDirSize);
}

uint16_t LongBareCurrentDir(char* out, uint16_t size) {
  if (size > 0) out[0] = '\0';
  std::string path;
  if (!DosFormOfCurrentDir(path)) return kDosPathNotFound;
  if (path.size() + 1 > size) return kDosPathNotFound;
  memcpy(out, path.c_str(), path.size() + 1);
  return 0;
}

uint8_t CurrentDrive() {
  return posixfiles::kDriveC;
}

// The host has the one drive; selecting another leaves C: current, as DOS
// leaves the drive unchanged when it has no such drive.
void SelectDrive(uint8_t) {}

// The folder is walked as a typed path is, links followed as cd follows
// them, without changing the current directory.
uint16_t FullDirOf(const char* folder, char* out, uint16_t bareSize) {
  out[0] = '\0';
  const char* path = folder;
  if (!posixfiles::StripDrive(path)) return posixfiles::kDosInvalidDrive;
  const std::string& here = CurrentDir();
  std::string dir = here;
  if (path[0] != '\0') {
    const std::string start = posixfiles::IsSeparator(path[0]) ? std::string("/") : here;
    if (start.empty() || !posixfiles::ResolveDirPath(start, path, dir)) return kDosPathNotFound;
  }
  if (dir.empty()) return kDosPathNotFound;
  memcpy(out, "C:\\", 4);
  const std::string bare = posixfiles::BareDosForm(dir);
  if (bare.size() + 1 > bareSize) return kDosPathNotFound;
  memcpy(out + 3, bare.c_str(), bare.size() + 1);
  return 0;
}
