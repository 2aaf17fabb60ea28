// The file table built from real folders: the normalised entries, the sort,
// the directory's own order, the 1000-name limit and the initial entry.
#include "table/file_table.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "settings/picker_options.h"
#include "build_table.h"
#include "picker_test_support.h"
#include "platform/files.h"
#include "test_machine.h"

namespace {

using pickertest::BuildWith;
using pickertest::Str;
using pickertest::TempFolder;
using pickertest::Text;

// Entries are numbered from 1 to FileCount, and each comes back as its 12-character normalised
// text.
std::vector<std::string> TableEntries() {
  std::vector<std::string> entries;
  for (int16_t k = 1; k <= FileCount; ++k) entries.push_back(Str(TableEntry(k)));
  return entries;
}

struct TableCase {
  std::vector<std::string> files;
  std::vector<std::string> sorted;
};

TEST(FileTable, NormalisedEntriesInByteOrder) {
  // Normalised entries are lower case, with the name padded with blanks to 8 characters, then the
  // dot and the extension padded to 3. A name with no extension is 12 characters of name and
  // blanks. The sort compares these texts byte by byte, so "a       .b  " comes before
  // "autoexec.bat" because a blank is below any letter.
  const TableCase cases[] = {
      {{"README.TXT", "AUTOEXEC.BAT", "A.B", "MAKEFILE"},
       {"a       .b  ", "autoexec.bat", "makefile    ", "readme  .txt"}},
      {{"A.TXT", "AB.TXT", "A1.TXT"}, {"a       .txt", "a1      .txt", "ab      .txt"}},
      {{"FOO", "FOO.BAT"}, {"foo         ", "foo     .bat"}},
      // Digits before letters; "_" (0x5F) between upper-case and lower-case
      // ASCII, so after digits but before letters once lower-cased.
      {{"Z9.C", "Z_.C", "Z.C", "ZA.C", "Z0.C"},
       {"z       .c  ", "z0      .c  ", "z9      .c  ", "z_      .c  ", "za      .c  "}},
      // Bytes above 0x7F come after all of ASCII and keep their value.
      {{"ZZ.TXT", "\x80" "A.TXT", "_.TXT", "\xE9T\xE9.DOC"},
       {"_       .txt", "zz      .txt", "\x80" "a      .txt", "\xe9t\xe9     .doc"}},
      {{"ONE"}, {"one         "}},
      {{}, {}},
  };
  for (const TableCase& c : cases) {
    TempFolder folder;
    folder.AddFiles(c.files);
    BuildWith({});
    EXPECT_EQ(TableEntries(), c.sorted);
    EXPECT_EQ(FileCount, static_cast<int16_t>(c.sorted.size()));
    // CurrentIndex is 1 without an initial name, even for the empty table.
    EXPECT_EQ(CurrentIndex, 1);
  }
}

TEST(FileTable, LowerCaseHostNamesAndTheMask) {
  TempFolder folder;
  folder.AddFiles({"thesis.tex", "notes.tex", "notes.txt", "Mixed.Tex"});
  BuildWith({}, "*.tex");
  // The mask matches "Mixed.Tex" whatever its case, and it leaves out "notes.txt".
  EXPECT_EQ(TableEntries(),
            (std::vector<std::string>{"mixed   .tex", "notes   .tex", "thesis  .tex"}));
}

TEST(FileTable, FoldersAreNotListedButReadOnlyFilesAre) {
  TempFolder folder;
  folder.AddFiles({"PLAIN.TXT", "LOCKED.TXT"});
  chmod((folder.path() + "/LOCKED.TXT").c_str(), 0444);
  folder.AddFolder("SUBDIR");
  folder.AddFolder("DIR.EXT");
  // The read-only file is still listed; only the two folders are left out, one of them with an
  // extension.
  BuildWith({});
  EXPECT_EQ(TableEntries(), (std::vector<std::string>{"locked  .txt", "plain   .txt"}));
}

TEST(FileTable, NothingMatchingOrAMissingFolderGivesAnEmptyTable) {
  TempFolder folder;
  folder.AddFile("A.TXT");
  // A mask matching nothing, one naming a missing folder or drive, and an empty mask all give an
  // empty table, not an error status, since BuildWith asserts kRunGoesOn.
  for (const char* mask : {"*.xyz", "NOSUCH\\*.*", "Q:\\*.*", ""}) {
    SCOPED_TRACE(mask);
    BuildWith({}, mask);
    EXPECT_EQ(FileCount, 0);
    EXPECT_EQ(CurrentIndex, 1);
  }
}

// The names a plain search delivers, in its order, normalised by hand.
std::vector<std::string> SearchOrder(const char* mask) {
  std::vector<std::string> names;
  SearchRecord record;
  // The search runs until the first non-zero status. Each found name is normalised the way the
  // table does it, padding the name part to 8 only where a dot falls before column 8.
  for (uint16_t status = StartSearch(mask, 0x27, record); status == 0; status = NextMatch(record)) {
    std::string name = record.FoundName;
    std::transform(name.begin(), name.end(), name.begin(), ::tolower);
    size_t dot = name.find('.');
    if (dot != std::string::npos && dot < 8) name.insert(dot, 8 - dot, ' ');
    name.resize(12, ' ');
    names.push_back(name);
  }
  return names;
}

TEST(FileTable, ModeSKeepsTheDirectoryOrder) {
  TempFolder folder;
  std::vector<std::string> files;
  // 37 and 101 share no factor, so i * 37 mod 101 gives 40 different numbers, created in a
  // scrambled order.
  for (int i = 0; i < 40; ++i) files.push_back("F" + std::to_string((i * 37) % 101) + ".DAT");
  folder.AddFiles(files);
  std::vector<std::string> directoryOrder = SearchOrder("*.*");
  ASSERT_EQ(directoryOrder.size(), 40u);
  std::vector<std::string> sorted = directoryOrder;
  std::sort(sorted.begin(), sorted.end());

  // Any mode text with s in either case keeps the directory's order; the others sort.
  for (const char* mode : {"/m=s", "/m=S", "/m=xs", "/m=NES"}) {
    SCOPED_TRACE(mode);
    BuildWith({mode});
    EXPECT_EQ(TableEntries(), directoryOrder);
  }
  for (const char* mode : {"/m=NE", "/m=e", "/m="}) {
    SCOPED_TRACE(mode);
    BuildWith({mode});
    EXPECT_EQ(TableEntries(), sorted);
  }
}

TEST(FileTable, SortMatchesPlainByteOrderOnAShuffledThousand) {
  TempFolder folder;
  std::vector<std::string> files;
  // Names chosen to share prefixes, lengths and extensions in many ways.
  for (int i = 0; i < 1000; ++i) {
    // 7919 mod 1000 is 919, which is prime to 1000. So the bases run over 0..999 once each, and
    // the 1000 names are distinct, exactly the table's limit.
    std::string base = std::to_string((i * 7919) % 1000);
    std::string ext = i % 3 == 0 ? "" : i % 3 == 1 ? ".A" : ".TXT";
    files.push_back("N" + base + ext);
  }
  std::sort(files.begin(), files.end());
  files.erase(std::unique(files.begin(), files.end()), files.end());
  folder.AddFiles(files);
  BuildWith({});
  std::vector<std::string> entries = TableEntries();
  ASSERT_EQ(entries.size(), files.size());
  std::vector<std::string> expected = SearchOrder("*.*");
  // The expected order is the search's names sorted as plain strings, which is the byte order of
  // the normalised texts.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(entries, expected);
}

TEST(FileTable, StopsAtTheThousandthName) {
  TempFolder folder;
  std::vector<std::string> files;
  // 1005 files, five past the limit.
  for (int i = 0; i < 1005; ++i) files.push_back("F" + std::to_string(i) + ".TXT");
  folder.AddFiles(files);
  std::vector<std::string> directoryOrder = SearchOrder("*.*");
  ASSERT_EQ(directoryOrder.size(), 1005u);

  BuildWith({"/m=s"});
  EXPECT_EQ(FileCount, 1000);
  directoryOrder.resize(1000);
  EXPECT_EQ(TableEntries(), directoryOrder);

  // Sorted, it is still those first thousand.
  BuildWith({});
  EXPECT_EQ(FileCount, 1000);
  // The sorted table holds the first thousand names the search delivered, then sorted. The limit
  // is applied before the sort, not by keeping the thousand smallest names.
  std::sort(directoryOrder.begin(), directoryOrder.end());
  EXPECT_EQ(TableEntries(), directoryOrder);
}

struct InitialCase {
  std::string option;
  std::string normalised;
  int16_t current;
};

// The initial name is lower-cased and cut at 8 characters; with a dot, its name part is padded to
// 8 and the extension dropped. The current entry is the first whose text starts with it. "readme"
// matches both readme entries and picks 5, while a name matching nothing, such as "zz" or
// "abcdefgh", leaves entry 1.
TEST(FileTable, InitialNameChoosesTheCurrentEntry) {
  TempFolder folder;
  folder.AddFiles({"A.TXT", "AB.TXT", "ABC.TXT", "README.TXT", "README.DOC", "READ.ME"});
  // Sorted: a, ab, abc, read.me, readme.doc, readme.txt
  const InitialCase cases[] = {
      {"", "", 1},
      {"/i=ab", "ab", 2},
      {"/i=abc.x", "abc     ", 3},
      {"/i=zz", "zz", 1},
      {"/i=.tex", "        ", 1},
      {"/i=Readme", "readme", 5},
      {"/i=read", "read", 4},
      {"/i=readme.txt", "readme  ", 5},
      {"/i=README.DOC", "readme  ", 5},
      {"/i=a", "a", 1},
      {"/i=a.", "a       ", 1},
      {"/i=abcdefgh.i", "abcdefgh", 1},
      {"/i=ABCDEFGHIJK", "abcdefgh", 1},
  };
  for (const InitialCase& c : cases) {
    SCOPED_TRACE(c.option);
    BuildWith({c.option});
    EXPECT_EQ(Str(InitialEntry), c.normalised);
    EXPECT_EQ(CurrentIndex, c.current);
  }
}

TEST(FileTable, InitialNameFoundFarDownALongTable) {
  TempFolder folder;
  std::vector<std::string> files;
  for (int i = 1; i <= 300; ++i) {
    char name[16];
    snprintf(name, sizeof name, "N%03d.TXT", i);
    files.push_back(name);
  }
  folder.AddFiles(files);
  // The names N001..N300 sort in number order, so N280 is entry 280.
  BuildWith({"/i=N280"});
  EXPECT_EQ(FileCount, 300);
  EXPECT_EQ(Str(TableEntry(280)), "n280    .txt");
  EXPECT_EQ(CurrentIndex, 280);
  // The directory's order: still the entry that matches.
  BuildWith({"/i=n280.x", "/m=s"});
  // In directory order the index is not known, but the current entry must still be the one the
  // initial name matches, with its extension after the dot dropped.
  EXPECT_EQ(Str(TableEntry(CurrentIndex)), "n280    .txt");
}

TEST(FileTable, EmptyTableKeepsEntryOne) {
  TempFolder folder;
  BuildWith({"/i=abc"});
  EXPECT_EQ(FileCount, 0);
  EXPECT_EQ(CurrentIndex, 1);
  // The initial name is still normalised when there is nothing to match.
  EXPECT_EQ(Str(InitialEntry), "abc");
}

TEST(FileTable, TheBlockIsTakenOnceWithThirteenThousandBytes) {
  TempFolder folder;
  folder.AddFile("A.TXT");
  BuildWith({});
  // A single file still takes the full 13000-byte block, so the block's size does not follow the
  // number of names.
  EXPECT_EQ(testmachine::HeapBytesOutstanding(), 13000u);
  EXPECT_EQ(testmachine::HeapBlocksOutstanding(), 1u);
}

}  // namespace
