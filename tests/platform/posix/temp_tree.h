// A fresh temporary directory that is the process's working directory for
// one test; the test's end puts the working directory back and removes the
// tree. Helpers build entries and read the services' results.
#ifndef TESTS_FILES_TEMP_TREE_H
#define TESTS_FILES_TEMP_TREE_H

#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files.h"

class TempTree : public ::testing::Test {
 protected:
  void SetUp() override {
    startDir_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "files-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = std::filesystem::canonical(pattern).string();
    ASSERT_EQ(chdir(root_.c_str()), 0);
  }

  void TearDown() override {
    std::filesystem::current_path(startDir_);
    // Read-only directories left by a test must not stop the clean-up.
    std::error_code ignored;
    for (auto& entry : std::filesystem::recursive_directory_iterator(root_, ignored)) {
      if (entry.is_directory(ignored) && !entry.is_symlink(ignored)) {
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
      }
    }
    std::filesystem::remove_all(root_);
  }

  // The tree's root as the services show it: "tmp\files-abc123".
  std::string BareRoot() const {
    std::string bare = root_.substr(1);
    for (char& c : bare) {
      if (c == '/') c = '\\';
    }
    return bare;
  }

  void MakeFile(const std::string& path, const std::string& content = "x") {
    std::ofstream(root_ + "/" + path, std::ios::binary) << content;
  }
  void MakeDir(const std::string& path) { std::filesystem::create_directories(root_ + "/" + path); }
  void MakeLink(const std::string& target, const std::string& path) {
    std::filesystem::create_symlink(target, root_ + "/" + path);
  }
  bool Exists(const std::string& path) const {
    struct stat info;
    return lstat((root_ + "/" + path).c_str(), &info) == 0;
  }

  static std::string Bare() {
    char out[kBareDirSize];
    memset(out, '#', sizeof out);
    uint16_t status = BareCurrentDir(0, out);
    return status == 0 ? std::string(out) : "error " + std::to_string(status);
  }
  static std::string Full(uint8_t drive = 0) {
    char out[kFullDirSize];
    memset(out, '#', sizeof out);
    FullCurrentDir(drive, out);
    return out;
  }
  // Every name a search finds, in the order found; firstStatus receives what
  // StartSearch gave.
  static std::vector<std::string> Found(const char* mask, uint8_t attributes,
                                        uint16_t* firstStatus = nullptr) {
    std::vector<std::string> names;
    SearchRecord record;
    memset(&record, 0, sizeof record);
    uint16_t status = StartSearch(mask, attributes, record);
    if (firstStatus != nullptr) *firstStatus = status;
    while (status == 0) {
      names.push_back(record.FoundName);
      status = NextMatch(record);
    }
    return names;
  }

  std::filesystem::path startDir_;
  std::string root_;
};

#endif
