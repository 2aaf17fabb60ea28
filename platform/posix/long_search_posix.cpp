// Long-name listings of a POSIX directory. The directory is read as it goes,
// one entry at a time, so a folder of many thousands of names costs no more
// memory here than one entry; the caller keeps what it wants.
#include <dirent.h>
#include <errno.h>
#include <string.h>
#include <sys/stat.h>

#include <string>

#include "host_dir.h"
#include "long_mask.h"
#include "platform/files.h"
#include "platform/long_names.h"

namespace {

struct Listing {
  DIR* dir = nullptr;
  std::string path;          // absolute, as LongSearchDirectory gives it
  std::string patternText;   // the mask's last part
  hosted::LongMask pattern;  // ...made ready, over patternText
  bool dotFiles = false;     // names starting with "." are wanted

  explicit Listing(const char* mask) : patternText(mask), pattern(patternText.c_str()) {}
};

// A regular file, or a link that leads to one.
bool IsRegularFile(int dirFd, const struct dirent* item) {
  if (item->d_type == DT_REG) return true;
  if (item->d_type != DT_LNK && item->d_type != DT_UNKNOWN) return false;
  struct stat info;
  return fstatat(dirFd, item->d_name, &info, 0) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

uint16_t StartLongNameSearch(const char* mask, LongNameSearch& search) {
  search.Host = nullptr;
  std::string dir;
  const char* pattern;
  bool atRoot;
  if (!posixfiles::ResolveMaskDir(mask, dir, pattern, atRoot)) return kDosPathNotFound;
  if (pattern[0] == '\0') return kDosFileNotFound;
  if (dir == ".") dir = posixfiles::CurrentDir();
  if (dir.empty()) return kDosPathNotFound;
  DIR* listing = opendir(dir.c_str());
  if (listing == nullptr) return errno == EACCES ? kDosAccessDenied : kDosPathNotFound;
  Listing* state = new Listing(pattern);
  state->dir = listing;
  state->path = dir;
  state->dotFiles = pattern[0] == '.';
  search.Host = state;
  return 0;
}

const char* NextLongName(LongNameSearch& search, uint16_t& length) {
  Listing* state = static_cast<Listing*>(search.Host);
  if (state == nullptr) return nullptr;
  while (const struct dirent* item = readdir(state->dir)) {
    const char* name = item->d_name;
    if (name[0] == '.' && !state->dotFiles) continue;
    size_t nameLength = strlen(name);
    if (!state->pattern.Matches(name, nameLength)) continue;
    if (!IsRegularFile(dirfd(state->dir), item)) continue;
    length = static_cast<uint16_t>(nameLength);
    return name;
  }
  return nullptr;
}

const char* LongSearchDirectory(const LongNameSearch& search) {
  const Listing* state = static_cast<const Listing*>(search.Host);
  return state != nullptr ? state->path.c_str() : "";
}

void EndLongNameSearch(LongNameSearch& search) {
  Listing* state = static_cast<Listing*>(search.Host);
  if (state == nullptr) return;
  closedir(state->dir);
  delete state;
  search.Host = nullptr;
}

uint16_t HostCurrentDir(char* out, uint16_t size) {
  const std::string& dir = posixfiles::CurrentDir();
  if (dir.empty() || dir.size() + 1 > size) return 0;
  memcpy(out, dir.c_str(), dir.size() + 1);
  return static_cast<uint16_t>(dir.size());
}
