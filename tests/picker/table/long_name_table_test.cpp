// Long-name mode on real folders: which mode letters turn it on, and the
// table's order, size and initial entry.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include <string>
#include <vector>

#include "settings/command_line.h"
#include "table/file_table.h"
#include "table/long_name_table.h"
#include "settings/picker_options.h"
#include "build_table.h"
#include "picker_test_support.h"
#include "platform/files.h"
#include "test_machine.h"

namespace {

using pickertest::BuildWith;
using pickertest::Str;
using pickertest::TempFolder;

std::vector<std::string> LongEntries() {
  std::vector<std::string> names;
  for (TableIndex k = 1; k <= FileCount; ++k) {
    LongName name = LongEntry(k);
    names.emplace_back(name.Chars, name.Length);
  }
  return names;
}

TEST(LongNameTable, OnlyLowerCaseLAndUTurnItOn) {
  TempFolder folder;
  folder.AddFiles({"My Thesis.tex", "README.TXT"});
  struct Case {
    const char* mode;
    bool longNames;
    bool unixForm;
  };
  const Case cases[] = {{"/m=l", true, false}, {"/m=u", true, true},   {"/m=seul", true, true},
                        {"/m=L", false, false}, {"/m=U", false, false}, {"/m=NE", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    BuildWith({c.mode});
    EXPECT_EQ(LongNameMode, c.longNames);
    EXPECT_EQ(UnixForm, c.unixForm);
    // Without long names the table is the DOS one: the name without an 8.3
    // form is not there.
    EXPECT_EQ(FileCount, c.longNames ? 2 : 1);
  }
}

TEST(LongNameTable, SortedIgnoringCaseThenInByteOrderUnlessToldNot) {
  // Each folder in its sorted order. The sort looks first at the few bytes
  // after the prefix all names share: the second folder's names differ only
  // past it, in case alone, or by ending there.
  const std::vector<std::string> sortedFolders[] = {
      {"_x.tex", "A.TEX", "a.tex", "B.tex", "b.tex", "Chapter1.tex", "chapter10.tex"},
      {"IMG_2024-05-01", "IMG_2024-05-01 10.JPG", "IMG_2024-05-01 10.jpg", "img_2024-05-01 10.jpg",
       "IMG_2024-05-01 9.jpg", "IMG_2024-05-01a.jpg", "IMG_2024-05-02.jpg", "img_2024-05-02.jpg~"},
      // Long enough that the key's eight bytes are all the name's: only
      // ASCII letters fold, not "@" and "[" beside them, nor the bytes of
      // a UTF-8 letter (0xC5 of Ł is "E" with bit 7: folded, it would come
      // after 0xE4 of 中).
      {"@ first name.tex", "[ third name.tex", "_ fourth name.tex", "B second name.tex",
       "\xC5\x81\xC3\xB3\x64\xC5\xBA notes.tex", "\xE4\xB8\xAD\xE6\x96\x87 notes.tex"},
  };
  for (const std::vector<std::string>& sorted : sortedFolders) {
    TempFolder folder;
    for (auto name = sorted.rbegin(); name != sorted.rend(); ++name) folder.AddFile(*name);
    BuildWith({"/m=l"});
    EXPECT_EQ(LongEntries(), sorted);
  }

  TempFolder folder;
  folder.AddFiles({"b.tex", "B.tex", "a.tex", "A.TEX", "chapter10.tex", "Chapter1.tex", "_x.tex"});
  std::vector<std::string> directoryOrder;
  DIR* listing = opendir(".");
  while (const struct dirent* item = readdir(listing)) {
    if (item->d_name[0] != '.') directoryOrder.push_back(item->d_name);
  }
  closedir(listing);
  BuildWith({"/m=ls"});
  EXPECT_EQ(LongEntries(), directoryOrder);
}

TEST(LongNameTable, NamesAlikePastTheSortKeyAreSortedByTheirWholeText) {
  // The names differ in their first letter, so no prefix is shared and the
  // sort's key holds only the first few bytes: the names of each letter all
  // tie there, thousands of them, more than one index page holds, and only
  // their numbers far behind tell them apart. "X" and "x" tie in case too.
  TempFolder folder;
  std::vector<std::string> names;
  for (const char* pattern : {"x common part %04d.tex", "X common part %04d.tex",
                              "y common part %d.tex"}) {
    for (int i = 0; i < 4500; i += pattern[0] == 'X' ? 7 : 1) {
      char name[64];
      snprintf(name, sizeof name, pattern, (i * 7919) % 4500);
      names.push_back(name);
      close(open(name, O_CREAT | O_WRONLY, 0644));
    }
  }
  // Letters folded, a name before its continuations, then byte order.
  auto less = [](const std::string& a, const std::string& b) {
    auto fold = [](char c) {
      return c >= 'A' && c <= 'Z' ? c + 32 : static_cast<unsigned char>(c);
    };
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
      if (fold(a[i]) != fold(b[i])) return fold(a[i]) < fold(b[i]);
    }
    return a.size() != b.size() ? a.size() < b.size() : a < b;
  };
  std::sort(names.begin(), names.end(), less);
  BuildWith({"/m=l"}, "*.tex");
  EXPECT_EQ(LongEntries(), names);
}

TEST(LongNameTable, InitialNameIsWholeAndFoundIgnoringCase) {
  TempFolder folder;
  folder.AddFiles({"chapter1.tex", "chapter10-notes.tex", "caf\xC3\xA9 au lait.tex", "zebra.tex"});
  struct Case {
    const char* initial;
    int16_t current;
  };
  // Sorted: café au lait.tex, chapter1.tex, chapter10-notes.tex, zebra.tex
  const Case cases[] = {
      {"/i=CHAPTER10-N", 3},        // not cut to 8 characters
      {"/i=CAF\xC3\x89", 1},        // É finds é
      {"/i=chapter1.tex", 2},       // the dot is part of the name
      {"/i=zz", 1},                 // nothing starts so: the first
      {"/i=", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.initial);
    BuildWith({"/m=l", c.initial}, "*.tex");
    EXPECT_EQ(CurrentIndex, c.current);
  }
}

// More names than 16 bits count, each of the longest length a name has, so
// that the names fill more than 256 arena pages too: "f00000xx…x.txt" to
// "f65538xx…x.txt", made once for the tests below.
const int kManyNames = 65539;

std::string ManyName(int i) {
  char number[16];
  snprintf(number, sizeof number, "f%05d", i);
  return number + std::string(245, 'x') + ".txt";
}

class ManyNames : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new TempFolder;
    for (int i = 0; i < kManyNames; ++i) {
      close(open(ManyName(i).c_str(), O_CREAT | O_WRONLY, 0644));
    }
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  static TempFolder* folder_;
};
TempFolder* ManyNames::folder_ = nullptr;

TEST_F(ManyNames, EveryNameIsListedAndSortedAndSlashIFindsOnePastTheSixteenBits) {
  BuildWith({"/m=u", "/i=F6553"}, "*.txt");
  ASSERT_EQ(FileCount, kManyNames);
  for (TableIndex k = 1; k <= FileCount; ++k) {
    LongName name = LongEntry(k);
    ASSERT_EQ(std::string(name.Chars, name.Length), ManyName(k - 1)) << k;
  }
  EXPECT_EQ(CurrentIndex, 65531);  // f65530…

  BuildWith({"/m=ls", "/i=f65538"}, "*.txt");
  EXPECT_EQ(FileCount, kManyNames);
  LongName current = LongEntry(CurrentIndex);
  EXPECT_EQ(std::string(current.Chars, current.Length), ManyName(65538));
}

TEST_F(ManyNames, TheStoredNamesAreEveryEntryOnce) {
  // The names fill each arena page but for a few bytes, which end it.
  BuildWith({"/m=u"}, "*.txt");
  std::vector<std::string> stored;
  StoredNames at = {};
  LongName name;
  while (NextStoredName(at, name)) stored.emplace_back(name.Chars, name.Length);
  std::sort(stored.begin(), stored.end());
  EXPECT_EQ(stored, LongEntries());
}

TEST_F(ManyNames, RunningOutOfHeapWhileListingIsTheHeapOverflowNeverAPart) {
  // The names take about 16 MiB of arena and half a MiB of index.
  struct Case {
    size_t heapLimit;
    int expected;
  };
  const Case cases[] = {{1u << 20, kRunHeapOverflow}, {12u << 20, kRunHeapOverflow},
                        {18u << 20, kRunGoesOn}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heapLimit);
    testmachine::Reset();
    testmachine::SetParams({"*.txt", "/m=l"});
    SetDefaults();
    ASSERT_EQ(ParseCommandLine(), kRunGoesOn);
    testmachine::SetHeapLimit(c.heapLimit);
    EXPECT_EQ(BuildNameTable(), c.expected);
    EXPECT_EQ(testmachine::Stderr(), c.expected == kRunGoesOn ? "" : "Runtime error 203\n");
    if (c.expected == kRunGoesOn) {
      EXPECT_EQ(FileCount, kManyNames);
    }
  }
}

}  // namespace
