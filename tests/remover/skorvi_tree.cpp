/*
 * Builds a throwaway directory tree under /tmp for each test, fills it with directories, files and
 * symlinks named relative to its root, runs the skorvi binary inside it and inspects what is left.
 * The constructor creates the root and the destructor deletes the whole tree, ignoring errors.
 * Each helper resolves its argument through Path, so every path stays under the root. Removed
 * builds the expected report line from that same root.
 */
#include "skorvi_tree.h"

#include <dirent.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

SkorviTree::SkorviTree() {
  // Under /tmp and a DOS name itself: the report names the directory as the
  // host's drive C: sees it, which is at most 63 characters.
  char pattern[] = "/tmp/skXXXXXX";
  // mkdtemp overwrites the six X's in place, so after success pattern holds the created
  // directory's name.
  if (mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
}

SkorviTree::~SkorviTree() {
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

std::string SkorviTree::Path(const std::string& relative) const {
  // For example, with root "/tmp/skAb12cd", "a/b" gives "/tmp/skAb12cd/a/b" and "" gives the root
  // with no trailing slash.
  return relative.empty() ? root_ : root_ + "/" + relative;
}

void SkorviTree::Dir(const std::string& relative) const {
  fs::create_directories(Path(relative));
}

void SkorviTree::File(const std::string& relative, const std::string& content) const {
  fs::create_directories(fs::path(Path(relative)).parent_path());
  std::ofstream(Path(relative), std::ios::binary) << content;
}

void SkorviTree::Link(const std::string& target, const std::string& relative) const {
  fs::create_directories(fs::path(Path(relative)).parent_path());
  fs::create_symlink(target, Path(relative));
}

bool SkorviTree::Exists(const std::string& relative) const {
  struct stat info;
  // lstat rather than stat, so a dangling link still counts as existing.
  return lstat(Path(relative).c_str(), &info) == 0;
}

std::vector<std::string> SkorviTree::Entries() const {
  std::vector<std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(root_)) {
    entries.push_back(fs::relative(entry.path(), root_).string());
  }
  // Sorted because the iterator's order is unspecified.
  std::sort(entries.begin(), entries.end());
  return entries;
}

RunResult SkorviTree::Run(const std::vector<std::string>& params, const std::string& cwd,
                          const char* stdoutPath, bool stdoutClosed) const {
  RunOptions options;
  options.cwd = Path(cwd);
  if (stdoutPath != nullptr) options.stdoutPath = stdoutPath;
  options.stdoutClosed = stdoutClosed;
  return RunProgram(SKORVI_BINARY, params, options);
}

std::string SkorviTree::Removed(const std::string& dir, const std::string& typed) const {
  // With root "/tmp/skAb12cd", dir "d" and typed "F.TXT", bare becomes "tmp\skAb12cd\d" and the
  // result is "/tmp\skAb12cd\d\F.TXT removed\r\n".
  std::string bare = Path(dir).substr(1);
  std::replace(bare.begin(), bare.end(), '/', '\\');
  return "/" + bare + "\\" + typed + " removed\r\n";
}

std::vector<std::string> ListedOrder(const std::string& dir) {
  std::vector<std::string> names;
  DIR* listing = opendir(dir.c_str());
  if (listing == nullptr) return names;
  while (dirent* entry = readdir(listing)) {
    std::string name = entry->d_name;
    // symlink_status keeps links to directories out, and the names stay in readdir's order,
    // unsorted.
    if (name != "." && name != ".." && fs::is_directory(fs::symlink_status(dir + "/" + name))) {
      names.push_back(name);
    }
  }
  closedir(listing);
  return names;
}
