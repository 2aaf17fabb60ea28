/*
 * Checks SplitPath on a table of paths. The directory is everything up to and including the last
 * backslash, or a drive's "c:" when there is no backslash. The name runs from there to the first
 * dot after it, and the extension is that dot and the rest. Each part is cut to fit its buffer
 * (kSplitDirSize, kSplitNameSize, kSplitExtSize), and the next part still starts where the uncut
 * one ended.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/files.h"

namespace {

struct SplitCase {
  std::string path;
  std::string dir;
  std::string name;
  std::string ext;
};

TEST(SplitPath, SplitsAtLastSeparatorAndFirstDotAfterIt) {
  // 3 + 70 + 1 = 74 characters, more than the directory buffer keeps. The expected directory is
  // its first 67 characters, while "abc" and ".d" are still found after the full directory.
  const std::string longDir = "c:\\" + std::string(70, 'd') + "\\";
  const SplitCase cases[] = {
      {"", "", "", ""},
      {"thesis.tex", "", "thesis", ".tex"},
      {"c:\\work\\thesis.tex", "c:\\work\\", "thesis", ".tex"},
      {"c:thesis.tex", "c:", "thesis", ".tex"},
      {"a:\\b:c\\x", "a:\\b:c\\", "x", ""},
      {"\\", "\\", "", ""},
      {"dir.d\\name", "dir.d\\", "name", ""},
      {"name.", "", "name", "."},
      {".tex", "", "", ".tex"},
      {"a.b.c", "", "a", ".b.c"},
      // Too long a part is cut; the next one still starts where it ends.
      {"verylongname.tex", "", "verylong", ".tex"},
      {"name.texts", "", "name", ".tex"},
      {"longername9.longext", "", "longerna", ".lon"},
      {longDir + "abc.d", longDir.substr(0, 67), "abc", ".d"},
  };
  for (const SplitCase& c : cases) {
    char dir[kSplitDirSize];
    char name[kSplitNameSize];
    char ext[kSplitExtSize];
    SplitPath(c.path.c_str(), dir, name, ext);
    EXPECT_EQ(dir, c.dir) << c.path;
    EXPECT_EQ(name, c.name) << c.path;
    EXPECT_EQ(ext, c.ext) << c.path;
  }
}

}  // namespace
