// Long-name mode on real folders: which mode letters turn it on, the table's
// order, size and initial entry, and the command lines of the DOS form with
// long names ("l") and of the Unix form ("u").
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <stdio.h>
#include <unistd.h>

#include <fstream>

#include <string>
#include <vector>

#include "file_table.h"
#include "long_name_table.h"
#include "long_output.h"
#include "picker_settings.h"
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
    EXPECT_EQ(BuildFileTable(PickerSettings.FileMask), c.expected);
    EXPECT_EQ(testmachine::Stderr(), c.expected == kRunGoesOn ? "" : "Runtime error 203\n");
    if (c.expected == kRunGoesOn) {
      EXPECT_EQ(FileCount, kManyNames);
    }
  }
}

struct OutputCase {
  std::string chosen;
  bool fromTable;
  std::string commands;
  std::string output;  // {dir}: the host directory; {dos}: FullCurrentDir and "\"
  RunStatus status;
};

void RunOutputCases(const std::string& mode, const std::vector<OutputCase>& cases) {
  char dos[kFullDirSize];
  FullCurrentDir(0, dos);
  char host[4096];
  ASSERT_NE(getcwd(host, sizeof host), nullptr);
  for (const OutputCase& c : cases) {
    SCOPED_TRACE(mode + " chosen [" + c.chosen + "] template [" + c.commands + "]");
    BuildWith({mode});
    LongSelectedName.Assign(c.chosen.data(), static_cast<uint16_t>(c.chosen.size()));
    ChoseFromTable = c.fromTable;
    PickerSettings.CommandTemplate.Assign(c.commands.c_str());
    std::string expected = c.output;
    for (size_t at; (at = expected.find("{dir}")) != std::string::npos;) {
      expected.replace(at, 5, host);
    }
    for (size_t at; (at = expected.find("{dos}")) != std::string::npos;) {
      expected.replace(at, 5, std::string(dos) + "\\");
    }
    EXPECT_EQ(WriteLongCommands(), c.status);
    EXPECT_EQ(testmachine::Stdout(), expected);
  }
}

const RunStatus kOk = kRunGoesOn;
const RunStatus kEnds = kRunEndsWithMessage;

TEST(LongOutput, UnixFormQuotesEveryInsertAShellWouldSplitOrRun) {
  TempFolder folder;
  RunOutputCases(
      "/m=u",
      {
          {"thesis.tex", true, "MAIN=[dpne]", "MAIN={dir}/thesis.tex\n", kOk},
          {"thesis.tex", true, "a=[d];b=[p];c=[n];d=[e]", "a=\nb={dir}/\nc=thesis\nd=.tex\n", kOk},
          {"my thesis.tex", true, "MAIN=[]", "MAIN='my thesis.tex'\n", kOk},
          {"a'b.tex", true, "MAIN=[]", "MAIN='a'\\''b.tex'\n", kOk},
          {"$(touch x).tex", true, "MAIN=[n]", "MAIN='$(touch x)'\n", kOk},
          {"x;rm y.tex", true, "MAIN=[]", "MAIN='x;rm y.tex'\n", kOk},
          {"new\nline.tex", true, "MAIN=[]", "MAIN='new\nline.tex'\n", kOk},
          {"caf\xC3\xA9.tex", true, "MAIN=[]", "MAIN='caf\xC3\xA9.tex'\n", kOk},
          {"100%_@+=:,.-x.tex", true, "MAIN=[]", "MAIN=100%_@+=:,.-x.tex\n", kOk},
          // The last dot parts the name; a leading one does not.
          {"a.b.tex", true, "n=[n];e=[e]", "n=a.b\ne=.tex\n", kOk},
          {".bashrc", true, "n=[n];e=[e]", "n=.bashrc\ne=\n", kOk},
          {"makefile", true, "n=[n];e=[e]", "n=makefile\ne=\n", kOk},
          // Typed text: "/" parts directories, "\" is a character, and a
          // relative directory is made absolute.
          {"sub/x.tex", false, "[dp]", "{dir}/sub/\n", kOk},
          {"/etc/x.tex", false, "[dp];[ne]", "/etc/\nx.tex\n", kOk},
          {"back\\slash.tex", false, "[dpn]", "'{dir}/back\\slash'\n", kOk},
          // Errors stay DOS lines.
          {"x.tex", true, "a;echo+[n", "a\nError in command: echo [n\r\n", kEnds},
      });
}

TEST(LongOutput, DosFormQuotesWhatABatchFileWouldMisread) {
  TempFolder folder;
  RunOutputCases(
      "/m=l",
      {
          {"Chapter1.tex", true, "set+MAIN=[]", "set MAIN=Chapter1.tex\r\n", kOk},
          {"my thesis.tex", true, "set+MAIN=[dpne]", "set MAIN=\"{dos}my thesis.tex\"\r\n", kOk},
          {"100%.tex", true, "set+MAIN=[]", "set MAIN=\"100%%.tex\"\r\n", kOk},
          {"a&b|c<d>e^f(g).tex", true, "[]", "\"a&b|c<d>e^f(g).tex\"\r\n", kOk},
          {"say\"hi\".tex", true, "[]", "\"say\"^\"\"hi\"^\"\".tex\"\r\n", kOk},
          // ";", "," and "=" part a command's arguments as a blank does.
          {"a;b,c=d.tex", true, "del+[dpne]", "del \"{dos}a;b,c=d.tex\"\r\n", kOk},
          {"verylongfilename.tex", true, "[n]", "verylongfilename\r\n", kOk},
          {"c:\\tex\\Foo Bar.TeX", false, "[d];[p];[n];[e]",
           "c:\r\n\\tex\\\r\n\"Foo Bar\"\r\n.TeX\r\n", kOk},
          // A line end would start a command of its own: nothing is written.
          {"x\r\ndel *.*", true, "echo+[]", "Name holds a line end\r\n", kEnds},
      });
}

TEST(LongOutput, AListedNameLiesInTheMasksDirectory) {
  TempFolder folder;
  folder.AddFolder("Sub Dir");
  folder.AddFile("Sub Dir/x.tex");
  char host[4096];
  ASSERT_NE(getcwd(host, sizeof host), nullptr);
  struct Case {
    const char* mode;
    std::string output;
  };
  // The DOS form keeps its rule: a listed name lies in the current directory.
  char dos[kFullDirSize];
  FullCurrentDir(0, dos);
  const Case cases[] = {{"/m=u", "'" + std::string(host) + "/Sub Dir/x.tex'\n"},
                        {"/m=l", std::string(dos) + "\\x.tex\r\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    BuildWith({c.mode, "/c=[dpne]"}, "sub dir\\*.tex");
    ASSERT_EQ(FileCount, 1);
    LongSelectedName.Assign("x.tex");
    ChoseFromTable = true;
    EXPECT_EQ(WriteLongCommands(), kRunGoesOn);
    EXPECT_EQ(testmachine::Stdout(), c.output);
  }
}

// A current directory deeper than a DOS path: the DOS form writes nothing,
// as it does for 8.3 names; the Unix form names it whole.
TEST(LongOutput, ADirectoryDeeperThanADosPathEndsOnlyTheDosForm) {
  TempFolder folder;
  std::string deep = folder.path() + "/" + std::string(100, 'd');
  ASSERT_EQ(mkdir(deep.c_str(), 0755), 0);
  ASSERT_EQ(chdir(deep.c_str()), 0);
  std::ofstream(deep + "/My File.tex") << "x";
  for (const char* mode : {"/m=l", "/m=u"}) {
    SCOPED_TRACE(mode);
    BuildWith({mode, "/c=[dpne]"});
    LongSelectedName.Assign("My File.tex");
    ChoseFromTable = true;
    if (UnixForm) {
      EXPECT_EQ(WriteLongCommands(), kRunGoesOn);
      EXPECT_EQ(testmachine::Stdout(), "'" + deep + "/My File.tex'\n");
    } else {
      EXPECT_EQ(WriteLongCommands(), kRunDirTooDeep);
      EXPECT_EQ(testmachine::Stdout(), "");
      EXPECT_EQ(testmachine::Stderr(),
                "tamarlin: the current directory is too deep for a DOS path\n");
    }
  }
  ASSERT_EQ(chdir(folder.path().c_str()), 0);
}

TEST(LongOutput, ADirectoryThatCannotBeWrittenWholeWritesNothingOfTheLine) {
  TempFolder folder;
  folder.AddFile("x.tex");
  BuildWith({"/m=u"});
  LongSelectedName.Assign("x.tex");
  ChoseFromTable = true;
  LongTableDir[0] = '\0';  // as when the directory did not fit
  PickerSettings.CommandTemplate.Assign("MAIN=[dpne]");
  EXPECT_EQ(WriteLongCommands(), kRunEndsWithMessage);
  EXPECT_EQ(testmachine::Stdout(), "Path too long\r\n");
}

}  // namespace
