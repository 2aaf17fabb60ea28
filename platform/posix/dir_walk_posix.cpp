// The remover's walk over a POSIX tree: one open descriptor for each level
// the walk stands in. Every next level is opened relative to the one held,
// without following a link, and checked to be the entry that was listed;
// files are deleted relative to the level held, and climbing back closes a
// descriptor. So whatever is renamed, swapped or linked into the tree while
// it is walked, the walk never acts anywhere but inside directories it
// opened itself from its base.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "erase_entry.h"
#include "host_dir.h"
#include "long_mask.h"
#include "platform/dir_walk.h"
#include "platform/files.h"
#include "walk_end_hosted.h"

namespace {

struct HeldDir {
  int fd = -1;
  std::string reportPath;  // as the report names it: no drive, no leading "\"
};

struct Listing {
  DIR* dir = nullptr;
  std::string mask;
  std::string name;  // the entry given out last
  dev_t device = 0;  // its device and inode when it was listed
  ino_t inode = 0;
};

HeldDir gHeld[kWalkDepths];
Listing gListings[kWalkDepths];

bool ValidDepth(uint8_t depth) {
  return depth < kWalkDepths && gHeld[depth].fd >= 0;
}

uint16_t Hold(uint8_t depth, int fd, std::string reportPath) {
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISDIR(info.st_mode)) {
    close(fd);
    return kDosPathNotFound;
  }
  hosted::ReleaseWalkDir(depth);
  gHeld[depth].fd = fd;
  gHeld[depth].reportPath = reportPath;
  return 0;
}

// An entry the listing says is no directory is not given out; one whose
// kind it does not say is, and entering it decides.
bool MayBeDirectory(const struct dirent* item) {
  return item->d_type == DT_DIR || item->d_type == DT_UNKNOWN;
}

// Why a level could not be opened: a process out of descriptors or memory is
// told apart from a tree that holds no such directory.
uint16_t OpenFailure(int error) {
  if (error == ENOMEM) return kDosInsufficientMemory;
  return error == EMFILE || error == ENFILE ? kDosTooManyOpenFiles : kDosPathNotFound;
}

bool IsDotOrDotDot(const char* name) {
  return strcmp(name, ".") == 0 || strcmp(name, "..") == 0;
}

}  // namespace

bool IsBareFileName(const char* name) {
  // The host reads a leading "x:" as a drive, as in every path typed.
  if (name[0] != '\0' && name[1] == ':') return false;
  return !posixfiles::HasSeparator(name);
}

uint16_t HoldWalkBase() {
  const std::string& here = posixfiles::CurrentDir();
  if (here.empty()) return kDosPathNotFound;
  int fd = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return OpenFailure(errno);
  return Hold(0, fd, posixfiles::BareDosForm(here));
}

uint16_t StartWalkList(uint8_t depth, const char* mask) {
  if (!ValidDepth(depth)) return kDosPathNotFound;
  EndWalkList(depth);
  // A descriptor of its own, so that reading the listing never moves
  // anything another reader of the held one relies on.
  int fd = openat(gHeld[depth].fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return OpenFailure(errno);
  DIR* dir = fdopendir(fd);
  if (dir == nullptr) {
    int error = errno;
    close(fd);
    return OpenFailure(error);
  }
  gListings[depth].dir = dir;
  gListings[depth].mask = mask;
  return 0;
}

const char* NextWalkName(uint8_t depth) {
  Listing& listing = gListings[depth];
  if (listing.dir == nullptr) return nullptr;
  while (const struct dirent* item = readdir(listing.dir)) {
    if (!MayBeDirectory(item)) continue;
    if (!hosted::LongMaskMatches(listing.mask.c_str(), item->d_name)) continue;
    // The inode from a stat, not from the listing, which some file systems
    // number otherwise than their stat does.
    struct stat info;
    if (fstatat(gHeld[depth].fd, item->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISDIR(info.st_mode)) continue;
    listing.name = item->d_name;
    listing.device = info.st_dev;
    listing.inode = info.st_ino;
    return listing.name.c_str();
  }
  EndWalkList(depth);
  return nullptr;
}

void EndWalkList(uint8_t depth) {
  Listing& listing = gListings[depth];
  if (listing.dir != nullptr) closedir(listing.dir);
  listing = Listing();
}

uint16_t EnterWalkDir(uint8_t depth) {
  if (!ValidDepth(depth) || depth + 1 >= kWalkDepths) return kDosPathNotFound;
  const Listing& listing = gListings[depth];
  if (listing.name.empty() || IsDotOrDotDot(listing.name.c_str())) return kDosPathNotFound;
  // O_NOFOLLOW refuses a link in the same step that opens the directory:
  // nothing can swap one in between a check and the opening.
  int fd = openat(gHeld[depth].fd, listing.name.c_str(),
                  O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return OpenFailure(errno);
  struct stat info;
  // Another directory renamed into the place of the one listed is not the
  // one listed.
  if (fstat(fd, &info) != 0 || info.st_dev != listing.device || info.st_ino != listing.inode) {
    close(fd);
    return kDosPathNotFound;
  }
  const std::string& parent = gHeld[depth].reportPath;
  std::string path = parent.empty() ? listing.name : parent + "\\" + listing.name;
  return Hold(static_cast<uint8_t>(depth + 1), fd, path);
}

uint16_t EraseWalkFile(uint8_t depth, const char* name) {
  if (!ValidDepth(depth) || !IsBareFileName(name)) return kDosPathNotFound;
  return posixfiles::EraseEntryAt(gHeld[depth].fd, name);
}

void hosted::ReleaseWalkDir(uint8_t depth) {
  if (gHeld[depth].fd >= 0) close(gHeld[depth].fd);
  gHeld[depth] = HeldDir();
}

const char* WalkDirPath(uint8_t depth) {
  return ValidDepth(depth) ? gHeld[depth].reportPath.c_str() : nullptr;
}
