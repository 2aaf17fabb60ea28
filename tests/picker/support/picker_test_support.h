// What the picker's core tests share: a real temporary folder to work in,
// and the picker's texts as std::string.
#ifndef TESTS_PICKER_CORE_PICKER_TEST_SUPPORT_H
#define TESTS_PICKER_CORE_PICKER_TEST_SUPPORT_H

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/short_text.h"

namespace pickertest {

template <uint8_t kMax>
std::string Str(const ShortText<kMax>& text) {
  return std::string(text.Chars, text.Length);
}

template <uint8_t kMax>
ShortText<kMax> Text(const std::string& s) {
  ShortText<kMax> text{};  // zeroed: the copy on return reads every byte
  text.Assign(s.data(), static_cast<uint16_t>(s.size()));
  return text;
}

// A fresh folder under the system's temporary directory that is the current
// directory while the object lives; the previous current directory and the
// folder's removal follow at the end.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "picker-core-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) abort();
    path_ = buffer.data();
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  ~TempFolder() {
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  void AddFile(const std::string& name) const { std::ofstream(path_ + "/" + name) << "x"; }
  void AddFiles(const std::vector<std::string>& names) const {
    for (const std::string& name : names) AddFile(name);
  }
  void AddFolder(const std::string& name) const { mkdir((path_ + "/" + name).c_str(), 0755); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::filesystem::path previous_;
};

}  // namespace pickertest

#endif
