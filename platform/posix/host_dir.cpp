/*
 * Maps DOS paths on the single drive C: onto the host file tree and keeps the current directory
 * under the name the person reached it by. ResolveDirPath splits a typed path into parts.
 * FindEntry looks up each part, taking the exact host name first and otherwise the one entry equal
 * to it ignoring case, and ".." is taken lexically through ParentPath. On every call CurrentDir
 * checks gCurrentDir against "." by device and inode; when they differ it takes PWD the first time
 * and getcwd after that, and it closes the remembered parents. RememberParent and TakeParent form
 * a bounded stack whose top must match the path asked for.
 */
#include "host_dir.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "dos_names.h"

namespace posixfiles {

namespace {

// An open directory descriptor held by gParents with the path it was remembered under;
// ForgetParents closes it.
struct RememberedDir {
  int fd;
  std::string path;
};

// Deep enough for any walk of the programs; deeper steps go back by path.
const size_t kMostRemembered = 32;

// Empty means unknown; TakeWorkingDirectory only stores forms that pass IsPlainAbsolute, while
// SetCurrentDir stores whatever it is given.
std::string gCurrentDir;
// Set by the first TakeWorkingDirectory, so PWD is consulted once per process and later refetches
// use getcwd.
bool gStarted = false;
std::vector<RememberedDir> gParents;

// Device and inode together, so two paths that reach one directory through different links compare
// equal.
bool SameDirectory(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// An absolute path without empty, "." or ".." parts and without a trailing
// "/": the form every current directory is kept in.
bool IsPlainAbsolute(const char* path) {
  if (path[0] != '/') return false;
  if (path[1] == '\0') return true;
  const char* part = path + 1;
  // For "/usr/bin" both parts pass; "/usr//bin" gives an empty middle part and "/usr/" an empty
  // last part, and both are refused.
  for (;;) {
    const char* end = strchr(part, '/');
    size_t length = end != nullptr ? static_cast<size_t>(end - part) : strlen(part);
    if (length == 0) return false;
    if (length == 1 && part[0] == '.') return false;
    if (length == 2 && part[0] == '.' && part[1] == '.') return false;
    if (end == nullptr) return true;
    part = end + 1;
  }
}

bool NamesDirectory(const char* path, const struct stat& here) {
  struct stat there;
  // stat follows links, so a PWD that goes through a symlink still matches the physical directory.
  return stat(path, &there) == 0 && SameDirectory(there, here);
}

void TakeWorkingDirectory(const struct stat& here) {
  gCurrentDir.clear();
  // At the start the shell's own name for the directory is kept, so that a
  // person who went through a link sees the path they typed.
  if (!gStarted) {
    const char* shellDir = getenv("PWD");
    if (shellDir != nullptr && IsPlainAbsolute(shellDir) && NamesDirectory(shellDir, here)) {
      gCurrentDir = shellDir;
    }
  }
  gStarted = true;
  // When PWD was taken, getcwd is not called at all.
  if (!gCurrentDir.empty()) return;
  char* physical = getcwd(nullptr, 0);
  // getcwd with a null buffer allocates its result; a failure or a non-plain path leaves
  // gCurrentDir empty.
  if (physical != nullptr && IsPlainAbsolute(physical)) gCurrentDir = physical;
  free(physical);
}

}  // namespace

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

bool HasSeparator(const char* path) {
  for (; *path != '\0'; ++path) {
    if (IsSeparator(*path)) return true;
  }
  return false;
}

bool StripDrive(const char*& path) {
  // Only a ':' in the second byte counts as a drive, so "" and "foo" pass unchanged, "c:x" becomes
  // "x" and "d:x" is refused.
  if (path[0] == '\0' || path[1] != ':') return true;
  if (path[0] != 'c' && path[0] != 'C') return false;
  path += 2;
  return true;
}

std::string JoinPath(const std::string& dir, const std::string& name) {
  // Keeps the root from doubling its slash: "/" and "a" give "/a".
  if (!dir.empty() && dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

std::string ParentPath(const std::string& dir) {
  // "/a/b" gives "/a"; "/a" (slash at 0) and a path with no slash both give "/".
  size_t slash = dir.rfind('/');
  if (slash == std::string::npos || slash == 0) return "/";
  return dir.substr(0, slash);
}

bool FindEntry(const std::string& dir, const std::string& name, std::string& found) {
#ifdef O_PATH
  // Only a search right is needed to look a name up, as lstat needs.
  int dirFd = open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
#else
  int dirFd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
#endif
  // A missing directory, a non-directory or a refused open all come back as not found.
  if (dirFd < 0) return false;
  bool result = FindEntryAt(dirFd, name, found);
  close(dirFd);
  return result;
}

bool FindEntryAt(int dirFd, const std::string& name, std::string& found) {
  struct stat entry;
  // The exact name is tried without following links, so a dangling link still counts as found
  // under its exact name.
  if (fstatat(dirFd, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0) {
    found = name;
    return true;
  }
  // A listing of its own: the caller may be reading dirFd's entries.
  int listFd = openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listFd < 0) return false;
  DIR* listing = fdopendir(listFd);
  if (listing == nullptr) {
    close(listFd);
    return false;
  }
  int matches = 0;
  // Every entry is scanned and the matches counted, so "readme" fails when both "Readme" and
  // "README" exist; found may hold the last match even when false is returned.
  while (const struct dirent* item = readdir(listing)) {
    if (strcmp(item->d_name, ".") == 0 || strcmp(item->d_name, "..") == 0) continue;
    if (hosted::NamesEqualIgnoringCase(item->d_name, name.c_str())) {
      found = item->d_name;
      ++matches;
    }
  }
  // Closing the DIR also closes listFd, which fdopendir took over.
  closedir(listing);
  return matches == 1;
}

std::string BareDosForm(const std::string& path) {
  // "/" gives "" and "/usr/bin" gives "usr\bin".
  std::string out = path.size() > 1 ? path.substr(1) : std::string();
  for (char& c : out) {
    if (c == '/') c = '\\';
  }
  return out;
}

bool ResolveDirPath(const std::string& start, const std::string& typed, std::string& out) {
  std::string dir = start;
  size_t begin = 0;
  // The "<=" lets the part after the last separator be handled; a trailing separator or an empty
  // typed yields an empty part, so "" leaves out equal to start.
  while (begin <= typed.size()) {
    size_t end = begin;
    while (end < typed.size() && !IsSeparator(typed[end])) ++end;
    std::string part = typed.substr(begin, end - begin);
    begin = end + 1;
    // Doubled or leading separators give empty parts, which are skipped.
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (dir == "/") return false;  // DOS has nothing above the root
      dir = ParentPath(dir);
      continue;
    }
    std::string entry;
    if (!FindEntry(dir, part, entry)) return false;
    std::string next = JoinPath(dir, entry);
    struct stat info;
    // stat follows links, so a link to a directory is accepted and dir keeps the link's name, not
    // its target's.
    if (stat(next.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
    dir = next;
  }
  out = dir;
  return true;
}

bool ResolveMaskDir(const char* mask, std::string& dir, const char*& pattern, bool& atRoot) {
  if (!StripDrive(mask)) return false;
  pattern = mask;
  for (const char* c = mask; *c != '\0'; ++c) {
    // The pattern begins after the last separator of either kind: "c:\dos\*.exe" gives "*.exe",
    // and typed becomes "\dos\".
    if (IsSeparator(*c)) pattern = c + 1;
  }
  dir = ".";
  // With no directory part dir stays "." relative to the process, and an unknown current directory
  // makes atRoot false.
  if (pattern == mask) {
    atRoot = CurrentDir() == "/";
    return true;
  }
  // A leading separator starts at the root; otherwise an unknown (empty) current directory makes
  // the mask fail.
  const std::string start = IsSeparator(mask[0]) ? std::string("/") : CurrentDir();
  if (start.empty()) return false;
  std::string typed(mask, static_cast<size_t>(pattern - mask));
  if (!ResolveDirPath(start, typed, dir)) return false;
  atRoot = dir == "/";
  return true;
}

const std::string& CurrentDir() {
  struct stat here;
  // "." cannot be stat'ed, so the directory is unknown and every remembered parent is closed.
  if (stat(".", &here) != 0) {
    gCurrentDir.clear();
    ForgetParents();
    return gCurrentDir;
  }
  if (!gCurrentDir.empty() && NamesDirectory(gCurrentDir.c_str(), here)) return gCurrentDir;
  // The working directory moved away from gCurrentDir, so the remembered parents no longer
  // describe the way back.
  ForgetParents();
  TakeWorkingDirectory(here);
  return gCurrentDir;
}

void SetCurrentDir(const std::string& path) {
  // Not checked here: unless the process's working directory already is path, the next CurrentDir
  // call discards it.
  gCurrentDir = path;
}

void RememberParent(int directoryFd, const std::string& path) {
  // Takes ownership of the descriptor; past 32 it is closed at once, so a later TakeParent for
  // that path returns -1 and clears the stack.
  if (gParents.size() >= kMostRemembered) {
    close(directoryFd);
    return;
  }
  gParents.push_back(RememberedDir{directoryFd, path});
}

int TakeParent(const std::string& path) {
  // A mismatch closes every remembered descriptor, not just the top one.
  if (gParents.empty() || gParents.back().path != path) {
    ForgetParents();
    return -1;
  }
  int fd = gParents.back().fd;
  // Ownership of fd passes to the caller.
  gParents.pop_back();
  return fd;
}

void ForgetParents() {
  for (const RememberedDir& parent : gParents) close(parent.fd);
  gParents.clear();
}

}  // namespace posixfiles
