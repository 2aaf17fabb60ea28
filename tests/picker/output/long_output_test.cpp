// The command lines of long-name mode for names in real folders: the DOS
// form with long names ("l") and the Unix form ("u").
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <stdio.h>
#include <unistd.h>

#include <fstream>

#include <string>
#include <vector>

#include "core/run_status.h"
#include "table/long_name_table.h"
#include "output/command_output.h"
#include "chosen_name.h"
#include "settings/picker_options.h"
#include "build_table.h"
#include "picker_test_support.h"
#include "platform/files.h"
#include "test_machine.h"

namespace {

using pickertest::BuildWith;
using pickertest::Str;
using pickertest::TempFolder;

struct OutputCase {
  std::string chosen;
  bool fromTable;
  std::string commands;
  std::string output;  // {dir}: the host directory; {dos}: FullCurrentDir and "\"
  RunStatus status;
  std::string error = "";  // standard error
};

void RunOutputCases(const std::string& mode, const std::vector<OutputCase>& cases) {
  char dos[kFullDirSize];
  FullCurrentDir(0, dos);
  char host[4096];
  ASSERT_NE(getcwd(host, sizeof host), nullptr);
  for (const OutputCase& c : cases) {
    SCOPED_TRACE(mode + " chosen [" + c.chosen + "] template [" + c.commands + "]");
    BuildWith({mode});
    ChosenName.Name.Assign(c.chosen.data(), static_cast<uint16_t>(c.chosen.size()));
    ChosenName.FromTable = c.fromTable;
    PickerOptions.CommandTemplate.Assign(c.commands.c_str());
    std::string expected = c.output;
    for (size_t at; (at = expected.find("{dir}")) != std::string::npos;) {
      expected.replace(at, 5, host);
    }
    for (size_t at; (at = expected.find("{dos}")) != std::string::npos;) {
      expected.replace(at, 5, std::string(dos) + "\\");
    }
    EXPECT_EQ(WriteCommands(), c.status);
    EXPECT_EQ(testmachine::Stdout(), expected);
    EXPECT_EQ(testmachine::Stderr(), c.error);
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
          // Standard output is the script's: the error goes to standard error.
          {"x.tex", true, "a;echo+[n", "a\n", kEnds, "Error in command: echo [n\n"},
      });
}

// "r": the Unix form's lines with every insert as it is, for $(...); a line
// end, which would make two names of one, is refused before anything is
// written, in the name as in the directory.
TEST(LongOutput, RawFormWritesInsertsUnquoted) {
  TempFolder folder;
  RunOutputCases(
      "/m=ur",
      {
          {"my thesis.tex", true, "[dpne]", "{dir}/my thesis.tex\n", kOk},
          {"a'b $(x) `y`;z.tex", true, "[]", "a'b $(x) `y`;z.tex\n", kOk},
          {"100%.tex", true, "[n];[e]", "100%\n.tex\n", kOk},
          {"sub dir/x y.tex", false, "[p]", "{dir}/sub dir/\n", kOk},
          {"new\nline.tex", true, "a;[]", "", kEnds, "Name holds a line end\n"},
          {"cr\r.tex", true, "[]", "", kEnds, "Name holds a line end\n"},
      });
  // "r" alone is the Unix form too.
  RunOutputCases("/m=r", {{"x y.tex", true, "[dpne]", "{dir}/x y.tex\n", kOk}});
}

TEST(LongOutput, RawFormRefusesADirectoryHoldingALineEnd) {
  TempFolder folder;
  folder.AddFolder("two\nlines");
  folder.AddFile("two\nlines/x.tex");
  BuildWith({"/m=ur", "/c=echo;[dpne]"}, "two\nlines/*.tex");
  ASSERT_EQ(FileCount, 1);
  ChosenName.Name.Assign("x.tex");
  ChosenName.FromTable = true;
  EXPECT_EQ(WriteCommands(), kRunEndsWithMessage);
  EXPECT_EQ(testmachine::Stdout(), "");
  EXPECT_EQ(testmachine::Stderr(), "Name holds a line end\n");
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
  // Both forms: a listed name lies in the mask's folder, which the DOS form
  // names as the current directory would be named there.
  char dos[kFullDirSize];
  ASSERT_EQ(chdir("Sub Dir"), 0);
  FullCurrentDir(0, dos);
  ASSERT_EQ(chdir(host), 0);
  const Case cases[] = {{"/m=u", "'" + std::string(host) + "/Sub Dir/x.tex'\n"},
                        {"/m=l", "\"" + std::string(dos) + "\\x.tex\"\r\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    BuildWith({c.mode, "/c=[dpne]"}, "sub dir\\*.tex");
    ASSERT_EQ(FileCount, 1);
    ChosenName.Name.Assign("x.tex");
    ChosenName.FromTable = true;
    EXPECT_EQ(WriteCommands(), kRunGoesOn);
    EXPECT_EQ(testmachine::Stdout(), c.output);
  }
}

// A directory deeper than a DOS path: the 8.3 form writes nothing (see
// CommandOutput), the long-name forms reach as far as the host's paths, the
// DOS form with its drive and backslashes, the Unix form as the host has it.
TEST(LongOutput, ADirectoryDeeperThanADosPathIsNamedWhole) {
  TempFolder folder;
  std::string deep = folder.path() + "/" + std::string(100, 'd');
  ASSERT_EQ(mkdir(deep.c_str(), 0755), 0);
  ASSERT_EQ(chdir(deep.c_str()), 0);
  std::ofstream(deep + "/My File.tex") << "x";
  char bare[4096];
  ASSERT_EQ(LongBareCurrentDir(bare, sizeof bare), 0);
  const std::string dos = std::string("C:\\") + bare;
  ASSERT_GT(dos.size(), size_t{3 + 63});
  for (const char* mode : {"/m=l", "/m=u"}) {
    SCOPED_TRACE(mode);
    BuildWith({mode, "/c=[dpne]"});
    ChosenName.Name.Assign("My File.tex");
    ChosenName.FromTable = true;
    EXPECT_EQ(WriteCommands(), kRunGoesOn);
    EXPECT_EQ(testmachine::Stdout(), UnixForm ? "'" + deep + "/My File.tex'\n"
                                              : "\"" + dos + "\\My File.tex\"\r\n");
  }
  ASSERT_EQ(chdir(folder.path().c_str()), 0);
}

TEST(LongOutput, ADirectoryThatCannotBeWrittenWholeWritesNothingOfTheLine) {
  TempFolder folder;
  folder.AddFile("x.tex");
  BuildWith({"/m=u"});
  ChosenName.Name.Assign("x.tex");
  ChosenName.FromTable = true;
  LongTableDir[0] = '\0';  // as when the directory did not fit
  PickerOptions.CommandTemplate.Assign("MAIN=[dpne]");
  EXPECT_EQ(WriteCommands(), kRunEndsWithMessage);
  EXPECT_EQ(testmachine::Stdout(), "");
  EXPECT_EQ(testmachine::Stderr(), "Path too long\n");
}

}  // namespace
