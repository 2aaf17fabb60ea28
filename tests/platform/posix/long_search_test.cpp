// Long-name listings of real directories: which entries are listed, and the
// directories the picker's Unix form names.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/long_names.h"
#include "temp_tree.h"

namespace {

// Fixture over TempTree that reads long-name listings of the fresh root.
class LongSearch : public TempTree {
 protected:
  // Writes the start status through status when it is given. On a failing start it returns an
  // empty list without calling EndLongNameSearch. Each reported length must equal the name's
  // strlen. The names are sorted, so comparisons do not depend on directory order.
  static std::vector<std::string> Listed(const char* mask, uint16_t* status = nullptr) {
    std::vector<std::string> names;
    LongNameSearch search;
    uint16_t first = StartLongNameSearch(mask, search);
    if (status != nullptr) *status = first;
    if (first != 0) return names;
    uint16_t length;
    while (const char* name = NextLongName(search, length)) {
      EXPECT_EQ(length, std::string(name).size());
      names.push_back(name);
    }
    EndLongNameSearch(search);
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(LongSearch, ListsFilesAndLinksToFilesSpelledAsTheDirectoryHoldsThem) {
  // A base of 220 characters plus ".tex" gives a 224-byte name, well past any 8.3 limit.
  const std::string longName(220, 'n');
  for (const std::string& name :
       {std::string("Chapter1.tex"), std::string("THESIS.tex"), std::string("thesis.tex"),
        std::string("my thesis.tex"), std::string("new\nline.tex"), longName + ".tex"}) {
    MakeFile(name);
  }
  MakeDir("folder.tex");
  MakeLink("thesis.tex", "link.tex");
  MakeLink("folder.tex", "dirlink.tex");
  MakeLink("missing.tex", "dangling.tex");
  MakeFile(".hidden.tex");
  // The directory, the link to a directory, the dangling link and the dot-file are absent. Names
  // with spaces, a newline or great length are present, and so are both THESIS.tex and thesis.tex.
  std::vector<std::string> expected = {"Chapter1.tex",  "THESIS.tex",      "link.tex",
                                       "my thesis.tex", longName + ".tex", "new\nline.tex",
                                       "thesis.tex"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Listed("*.tex"), expected);
  // Dot-files only for a mask that starts with ".".
  EXPECT_EQ(Listed(".*"), (std::vector<std::string>{".hidden.tex"}));
}

TEST_F(LongSearch, TheMaskDirectoryIsADosPathAndNamedInHostForm) {
  MakeDir("Papers/Draft");
  MakeFile("Papers/Draft/one two.tex");
  LongNameSearch search;
  ASSERT_EQ(StartLongNameSearch("c:papers\\DRAFT\\*.tex", search), 0);
  // The DOS mask's drive, backslashes and case are resolved to the directory's real host spelling,
  // "Papers/Draft".
  EXPECT_EQ(std::string(LongSearchDirectory(search)), root_ + "/Papers/Draft");
  EndLongNameSearch(search);
  // Forward slashes are also accepted, and the ".TEX" mask matches "one two.tex" in either case.
  EXPECT_EQ(Listed("papers/draft/*.TEX"), (std::vector<std::string>{"one two.tex"}));

  uint16_t status = 0;
  EXPECT_TRUE(Listed("nothere\\*.tex", &status).empty());
  EXPECT_NE(status, 0);
  // Only drive c: maps to the host, so "d:" fails the start and lists nothing.
  EXPECT_TRUE(Listed("d:*.tex", &status).empty());
  EXPECT_NE(status, 0);
}

TEST_F(LongSearch, CurrentDirectoryWholeOrNotAtAll) {
  MakeDir("deeper");
  ASSERT_EQ(chdir((root_ + "/deeper").c_str()), 0);
  char out[4096];
  uint16_t length = HostCurrentDir(out, sizeof out);
  EXPECT_EQ(std::string(out, length), root_ + "/deeper");
  // One byte short of the path and its NUL: nothing, never a cut path.
  EXPECT_EQ(HostCurrentDir(out, static_cast<uint16_t>(root_.size() + 7)), 0);
  EXPECT_EQ(HostCurrentDir(out, static_cast<uint16_t>(root_.size() + 8)), root_.size() + 7);
}

}  // namespace
