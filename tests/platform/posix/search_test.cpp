// Directory searches on real directories: which names are seen, in which
// order, with which attributes, and the statuses around them.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <set>

#include "dos_names.h"
#include "dos_stamp.h"
#include "temp_tree.h"

namespace {

using Names = std::set<std::string>;

// Sets let tests compare found names without depending on directory order.
Names AsSet(const std::vector<std::string>& names) {
  return Names(names.begin(), names.end());
}

const uint8_t kFiles = 0x27;  // what the picker asks for
// As the tests show, this attribute makes a search return directories and the "." and ".." entries
// as well as files.
const uint8_t kWithDirs = 0x10;

class Search : public TempTree {};

// Excluded are names whose base or extension is too long, a leading dot, two dots, a space, a "+"
// and a trailing dot. Names of at most eight plus three characters keep their host case, including
// the one with a non-ASCII first byte.
TEST_F(Search, SeesOnlyEightDotThreeNamesSpelledAsTheHostSpellsThem) {
  for (const char* name : {"README.TXT", "Makefile", "a.b", "verylongname.txt", ".profile", "a.b.c",
                           "my file.txt", "x+y", "notes.text", "trail.", "\x8ex.dat"}) {
    MakeFile(name);
  }
  EXPECT_EQ(AsSet(Found("*.*", kFiles)), (Names{"README.TXT", "Makefile", "a.b", "\x8ex.dat"}));
}

// Matching ignores case in both the mask and the name. "*" leaves the extension field empty, so it
// finds only names without a dot, here MAKEFILE.
TEST_F(Search, MasksMatchEitherCaseAndFollowTheDosFields) {
  for (const char* name : {"thesis.tex", "NOTES.TEX", "other.txt", "MAKEFILE"}) MakeFile(name);
  EXPECT_EQ(AsSet(Found("*.TEX", kFiles)), (Names{"thesis.tex", "NOTES.TEX"}));
  EXPECT_EQ(AsSet(Found("*.tex", kFiles)), (Names{"thesis.tex", "NOTES.TEX"}));
  EXPECT_EQ(AsSet(Found("*", kFiles)), (Names{"MAKEFILE"}));
  EXPECT_EQ(AsSet(Found("*.*", kFiles)),
            (Names{"thesis.tex", "NOTES.TEX", "other.txt", "MAKEFILE"}));
  EXPECT_EQ(AsSet(Found("Notes.tex", kFiles)), (Names{"NOTES.TEX"}));
}

// Found must return exactly the readdir order filtered by IsDosName, so a search never re-sorts
// the entries.
TEST_F(Search, KeepsTheDirectorysOwnOrder) {
  for (const char* name :
       {"zeta.txt", "alpha.txt", "mid.txt", "beta.txt", "omega.txt", "gamma.txt"}) {
    MakeFile(name);
  }
  std::vector<std::string> hostOrder;
  DIR* listing = opendir(".");
  ASSERT_NE(listing, nullptr);
  while (const struct dirent* item = readdir(listing)) {
    if (hosted::IsDosName(item->d_name)) hostOrder.push_back(item->d_name);
  }
  closedir(listing);
  EXPECT_EQ(Found("*.*", kFiles), hostOrder);
}

TEST_F(Search, ReportsAttributesSizeAndTime) {
  MakeFile("plain.txt", "12345");
  MakeFile("locked.txt");
  chmod("locked.txt", 0444);
  MakeDir("subdir");
  MakeLink("plain.txt", "tofile.lnk");
  MakeLink("missing.txt", "dangling");
  ASSERT_EQ(mkfifo("pipe", 0644), 0);
  // A file of 5 GiB (sparse) is reported with the largest size DOS holds.
  int big = open("big.dat", O_CREAT | O_WRONLY, 0644);
  ASSERT_GE(big, 0);
  ASSERT_EQ(ftruncate(big, 5LL << 30), 0);
  close(big);
  // UTIME_OMIT leaves the access time alone. The second timespec sets the modification time to
  // 1721051131 seconds.
  struct timespec times[2] = {{0, UTIME_OMIT}, {1721051131, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, "plain.txt", times, 0), 0);

  struct Seen {
    uint8_t attribute;
    uint32_t size;
  };
  std::map<std::string, Seen> seen;
  SearchRecord record;
  // 0x37 is kFiles | kWithDirs (0x27 | 0x10), so files and directories are both asked for.
  uint16_t status = StartSearch("*.*", 0x37, record);
  uint16_t plainTime = 0;
  uint16_t plainDate = 0;
  while (status == 0) {
    seen[record.FoundName] = Seen{record.Attribute, record.Size};
    if (std::string(record.FoundName) == "plain.txt") {
      plainTime = record.Time;
      plainDate = record.Date;
    }
    status = NextMatch(record);
  }
  EXPECT_EQ(status, kDosNoMoreFiles);
  // The dangling link and the FIFO are skipped rather than reported.
  ASSERT_EQ(seen.size(), 7u);  // ".", "..", plain, locked, subdir, the link to a file, big
  EXPECT_EQ(seen["plain.txt"].attribute, kAttrArchive);
  EXPECT_EQ(seen["plain.txt"].size, 5u);
  EXPECT_EQ(seen["locked.txt"].attribute, kAttrArchive | kAttrReadOnly);
  EXPECT_EQ(seen["subdir"].attribute, kAttrDirectory);
  EXPECT_EQ(seen["subdir"].size, 0u);
  // A link to a file is reported with the attribute and size of its target, 5 bytes.
  EXPECT_EQ(seen["tofile.lnk"].attribute, kAttrArchive);
  EXPECT_EQ(seen["tofile.lnk"].size, 5u);
  // Sizes above 32 bits are clamped to 0xFFFFFFFF.
  EXPECT_EQ(seen["big.dat"].size, 0xFFFFFFFFu);
  EXPECT_EQ(seen.count("dangling"), 0u);
  EXPECT_EQ(seen.count("pipe"), 0u);
  uint16_t time = 0;
  uint16_t date = 0;
  // The expected stamp is packed from the same seconds written by utimensat.
  posixfiles::PackDosStamp(1721051131, time, date);
  EXPECT_EQ(plainTime, time);
  EXPECT_EQ(plainDate, date);
}

// What a search shows of each entry that a names-only caller may rely on.
struct Listing {
  // The status of the start call, so failing starts must also agree.
  uint16_t firstStatus = 0;
  // Each found name in order, with whether its kAttrDirectory bit was set.
  std::vector<std::pair<std::string, bool>> namesAndDirectoryBits;
  bool operator==(const Listing& other) const {
    return firstStatus == other.firstStatus && namesAndDirectoryBits == other.namesAndDirectoryBits;
  }
};

// Lets gtest print a failing Listing, with directories marked by a trailing "/".
std::ostream& operator<<(std::ostream& out, const Listing& listing) {
  out << "status " << listing.firstStatus << ":";
  for (const auto& [name, directory] : listing.namesAndDirectoryBits) {
    out << " " << name << (directory ? "/" : "");
  }
  return out;
}

using StartFunction = uint16_t (*)(const char*, uint8_t, SearchRecord&);

// Zeroes the record, runs the given start function, then calls NextMatch until a nonzero status.
// Taking the start as a pointer lets StartNameSearch and StartSearch be compared on the same mask.
Listing ListWith(StartFunction start, const char* mask, uint8_t attributes) {
  Listing listing;
  SearchRecord record;
  memset(&record, 0, sizeof record);
  uint16_t status = start(mask, attributes, record);
  listing.firstStatus = status;
  for (; status == 0; status = NextMatch(record)) {
    listing.namesAndDirectoryBits.emplace_back(record.FoundName,
                                               (record.Attribute & kAttrDirectory) != 0);
  }
  return listing;
}

TEST_F(Search, NameSearchFindsWhatTheFullSearchFinds) {
  // Every kind of entry a listing can report without a lookup, and those it
  // cannot (links, whose kind is their target's).
  MakeFile("plain.txt");
  MakeFile("locked.txt");
  chmod("locked.txt", 0444);
  MakeFile("long name.txt");
  MakeDir("subdir");
  MakeDir("dir.two");
  MakeLink("plain.txt", "tofile.lnk");
  MakeLink("subdir", "todir");
  MakeLink("missing.txt", "dangling");
  ASSERT_EQ(mkfifo("pipe", 0644), 0);
  // Adds forty files, f0.tex to f39.tex, so the *.tex mask meets many matches.
  for (int i = 0; i < 40; ++i) MakeFile("f" + std::to_string(i) + ".tex");

  // Six masks times four attribute sets give 24 listings. Each must agree in first status, order,
  // names and directory bits. "nothing.*" checks that failures agree too.
  for (const char* mask : {"*.*", "*", "t*.*", "sub*", "*.tex", "nothing.*"}) {
    for (uint8_t attributes : {kFiles, kWithDirs, uint8_t{0x37}, kAttrVolumeLabel}) {
      EXPECT_EQ(ListWith(StartNameSearch, mask, attributes),
                ListWith(StartSearch, mask, attributes))
          << "mask " << mask << ", attributes " << int{attributes};
    }
  }
}

TEST_F(Search, FindsDirectoriesOnlyWhenAsked) {
  MakeFile("file.txt");
  MakeDir("dir.one");
  EXPECT_EQ(AsSet(Found("*.*", kFiles)), (Names{"file.txt"}));
  EXPECT_EQ(AsSet(Found("*.*", kWithDirs)), (Names{".", "..", "file.txt", "dir.one"}));
  // Asking only for volume labels finds nothing at all, not even the dot entries.
  EXPECT_EQ(Found("*.*", kAttrVolumeLabel), std::vector<std::string>{});
}

TEST_F(Search, GivesDotEntriesFirstBelowTheRootOnly) {
  MakeFile("a.txt");
  MakeDir("pixel.lj");
  // Below the root, "." and ".." come before every other entry.
  std::vector<std::string> here = Found("*.*", kWithDirs);
  ASSERT_GE(here.size(), 2u);
  EXPECT_EQ(here[0], ".");
  EXPECT_EQ(here[1], "..");
  // The dot entries are matched by the mask like any other name.
  EXPECT_EQ(Found("pixel.*", kWithDirs), std::vector<std::string>{"pixel.lj"});

  // "\\*.*" lists the host's root, where neither dot entry is reported.
  std::vector<std::string> root = Found("\\*.*", kWithDirs);
  EXPECT_FALSE(root.empty());
  EXPECT_EQ(std::count(root.begin(), root.end(), "."), 0);
  EXPECT_EQ(std::count(root.begin(), root.end(), ".."), 0);
  ASSERT_EQ(ChangeDir("\\"), 0);
  // After changing to the root, a relative search gives the same listing in the same order.
  EXPECT_EQ(Found("*.*", kWithDirs), root);
}

TEST_F(Search, TakesTypedDirectoriesOfAnyNameAndCase) {
  MakeDir("Long Directory Name/Inner");
  MakeFile("Long Directory Name/Inner/PIC.PK");
  MakeFile("top.pk");
  EXPECT_EQ(Found("long directory name\\INNER\\*.pk", kFiles), std::vector<std::string>{"PIC.PK"});
  EXPECT_EQ(Found("Long Directory Name/Inner/*.PK", kFiles), std::vector<std::string>{"PIC.PK"});
  // An absolute DOS path: a backslash, the root in backslash form, then directory parts in a case
  // that differs from the host's.
  std::string absolute = "\\" + BareRoot() + "\\LONG DIRECTORY NAME\\inner\\pic.pk";
  EXPECT_EQ(Found(absolute.c_str(), kFiles), std::vector<std::string>{"PIC.PK"});
  ASSERT_EQ(ChangeDir("Long Directory Name\\Inner"), 0);
  // From Inner, "..\\.." climbs back to the tree's root, where only top.pk matches.
  EXPECT_EQ(Found("..\\..\\*.pk", kFiles), std::vector<std::string>{"top.pk"});
}

TEST_F(Search, TellsMissingFilesFromMissingPathsAndDrives) {
  MakeFile("here.txt");
  MakeDir("sub");
  uint16_t status = 0;
  EXPECT_TRUE(Found("*.zzz", kFiles, &status).empty());
  EXPECT_EQ(status, kDosFileNotFound);
  Found("nodir\\*.*", kFiles, &status);
  EXPECT_EQ(status, kDosPathNotFound);
  // A regular file used as a directory part gives path not found, not file not found.
  Found("here.txt\\*.*", kFiles, &status);
  EXPECT_EQ(status, kDosPathNotFound);
  // A mask ending in a backslash has an empty name part, so nothing matches and the status is file
  // not found.
  Found("sub\\", kWithDirs, &status);
  EXPECT_EQ(status, kDosFileNotFound);
  // Only drive c: is served; d: fails as a path, while c: and "C:\\" absolute forms reach the same
  // files.
  Found("d:*.*", kFiles, &status);
  EXPECT_EQ(status, kDosPathNotFound);
  EXPECT_EQ(Found("c:*.*", kFiles), std::vector<std::string>{"here.txt"});
  std::string absolute = "C:\\" + BareRoot() + "\\*.txt";
  EXPECT_EQ(Found(absolute.c_str(), kFiles), std::vector<std::string>{"here.txt"});
}

TEST_F(Search, KeepsNestedSearchesApartAndEndsThem) {
  for (const char* dir : {"one", "two"}) {
    MakeDir(dir);
    MakeFile(std::string(dir) + "/a.pk");
    MakeFile(std::string(dir) + "/b.pk");
  }
  SearchRecord outer;
  SearchRecord inner;
  memset(&outer, 0, sizeof outer);
  memset(&inner, 0, sizeof inner);
  Names pairs;
  // The inner record is restarted for each outer entry, and the outer search must continue
  // unaffected.
  for (uint16_t status = StartSearch("*", kWithDirs, outer); status == 0;
       status = NextMatch(outer)) {
    std::string dir = outer.FoundName;
    // Skips "." and "..", which kWithDirs also returns.
    if (dir[0] == '.') continue;
    std::string mask = dir + "\\*.pk";
    for (uint16_t found = StartSearch(mask.c_str(), kFiles, inner); found == 0;
         found = NextMatch(inner)) {
      pairs.insert(dir + "/" + inner.FoundName);
    }
  }
  EXPECT_EQ(pairs, (Names{"one/a.pk", "one/b.pk", "two/a.pk", "two/b.pk"}));

  // After EndSearch, and after the end was reported, the record finds nothing more.
  ASSERT_EQ(StartSearch("one\\*.pk", kFiles, inner), 0);
  // EndSearch may be called on an ended record and again after NextMatch reported the end. Each
  // time, NextMatch keeps returning kDosNoMoreFiles.
  EndSearch(inner);
  EXPECT_EQ(NextMatch(inner), kDosNoMoreFiles);
  EndSearch(inner);
  EXPECT_EQ(NextMatch(inner), kDosNoMoreFiles);
}

TEST_F(Search, StillSearchesAfterManyAbandonedSearches) {
  MakeFile("a.txt");
  MakeFile("b.txt");
  std::vector<SearchRecord> abandoned(100);
  // A hundred searches are started and never ended, each having found its first of two matches.
  for (SearchRecord& record : abandoned) ASSERT_EQ(StartSearch("*.txt", kFiles, record), 0);
  EXPECT_EQ(AsSet(Found("*.txt", kFiles)), (Names{"a.txt", "b.txt"}));
  // The latest abandoned searches go on where they stood.
  EXPECT_EQ(NextMatch(abandoned.back()), 0);
  EXPECT_EQ(NextMatch(abandoned.back()), kDosNoMoreFiles);
}

}  // namespace
