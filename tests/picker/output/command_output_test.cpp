// The command lines written for a chosen name: bracket expansion, pieces,
// errors, and the directory part taken from the real current directory.
#include "core/run_status.h"
#include "output/command_output.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "chosen_name.h"
#include "settings/picker_options.h"
#include "picker_test_support.h"
#include "platform/files.h"
#include "test_machine.h"

namespace {

using pickertest::Str;
using pickertest::TempFolder;

std::string CurrentDirWithBackslash() {
  char dir[kFullDirSize];
  FullCurrentDir(0, dir);
  return std::string(dir) + "\\";
}

struct CommandCase {
  std::string selected;
  std::string commands;
  std::string output;
  RunStatus status;
};

// Runs every case with the current directory as it is; "{dir}" in an
// expected output stands for the current directory with one "\" added.
void RunCases(const std::vector<CommandCase>& cases) {
  std::string dir = CurrentDirWithBackslash();
  for (const CommandCase& c : cases) {
    SCOPED_TRACE("name [" + c.selected + "] template [" + c.commands + "]");
    testmachine::Reset();
    SetDefaults();
    ChosenName.Name.Assign(c.selected.c_str());
    PickerOptions.CommandTemplate.Assign(c.commands.c_str());
    std::string expected = c.output;
    for (size_t at; (at = expected.find("{dir}")) != std::string::npos;) {
      expected.replace(at, 5, dir);
    }
    EXPECT_EQ(WriteCommands(), c.status);
    EXPECT_EQ(testmachine::Stdout(), expected);
    // The template is read, never consumed: the options stay as parsed.
    EXPECT_EQ(Str(PickerOptions.CommandTemplate), c.commands.substr(0, 255));
  }
}

const RunStatus kOk = kRunGoesOn;
const RunStatus kEnds = kRunEndsWithMessage;

TEST(CommandOutput, DriveAndPathComeFromTheCurrentDirectory) {
  TempFolder folder;
  std::string dir = CurrentDirWithBackslash();
  ASSERT_EQ(dir.substr(0, 3), "C:\\");
  ASSERT_EQ(dir.back(), '\\');
  std::string path = dir.substr(2);
  const std::string readme = "readme  .txt";
  RunCases({
      {readme, "set+MAIN=[]", "set MAIN=readme.txt\r\n", kOk},
      {readme, "copy+[dpne]+a:", "copy {dir}readme.txt a:\r\n", kOk},
      {readme, "[d]", "C:\r\n", kOk},
      {readme, "[p]", path + "\r\n", kOk},
      {readme, "[dp]", "{dir}\r\n", kOk},
      {readme, "[n]", "readme\r\n", kOk},
      {readme, "[e]", ".txt\r\n", kOk},
      {readme, "[ed]", "C:.txt\r\n", kOk},
      {readme, "[ENPD]", "{dir}readme.txt\r\n", kOk},
      {readme, "[nnnn]", "readme\r\n", kOk},
      {readme, "[x]", "", kOk},
      {readme, "[]", "readme.txt\r\n", kOk},
      {readme, "[NE]", "readme.txt\r\n", kOk},
      {readme, "[en]", "readme.txt\r\n", kOk},
      // Only the first four flag letters count.
      {readme, "[dpnex]", "{dir}readme.txt\r\n", kOk},
      {readme, "[xxxxd]", "", kOk},
      {"makefile    ", "[ne]", "makefile\r\n", kOk},
      {"a       .b  ", "<[n]>", "<a>\r\n", kOk},
  });
}

TEST(CommandOutput, PiecesBlanksAndLaterBrackets) {
  TempFolder folder;
  const std::string readme = "readme  .txt";
  RunCases({
      {readme, "", "", kOk},
      {readme, "a;;b", "a\r\nb\r\n", kOk},
      {readme, ";", "", kOk},
      {readme, "a;", "a\r\n", kOk},
      // A pair that expands to nothing, with nothing else, writes no line.
      {readme, "x;[x];y", "x\r\ny\r\n", kOk},
      {readme, "+", " \r\n", kOk},
      {readme, "[n]+[e]", "readme [e]\r\n", kOk},
      {readme, "[n]]", "readme]\r\n", kOk},
      // The insert is not scanned again: "+" from the name stays.
      {"a+b     .c  ", "[n]", "a+b\r\n", kOk},
      {readme, "echo+[n];del+[ne]", "echo readme\r\ndel readme.txt\r\n", kOk},
      // A template of the full 255 characters: the reading ends at its last
      // byte, with or without a ";" there.
      {readme, std::string(255, 'x'), std::string(255, 'x') + "\r\n", kOk},
      {readme, std::string(254, 'x') + ";", std::string(254, 'x') + "\r\n", kOk},
      {readme, std::string(253, 'x') + ";y", std::string(253, 'x') + "\r\ny\r\n", kOk},
  });
}

TEST(CommandOutput, BadPiecesEndTheRunAfterTheEarlierLines) {
  TempFolder folder;
  const std::string readme = "readme  .txt";
  RunCases({
      {readme, "echo+a]b", "Error in command: echo a]b\r\n", kEnds},
      {readme, "echo+[n", "Error in command: echo [n\r\n", kEnds},
      {readme, "echo+]n[", "Error in command: echo ]n[\r\n", kEnds},
      {readme, "dir;echo+[n;cls", "dir\r\nError in command: echo [n\r\n", kEnds},
      // The split comes first: [d;n] is the pieces "[d" and "n".
      {readme, "[d;n]", "Error in command: [d\r\n", kEnds},
      {readme, "ok;]", "ok\r\nError in command: ]\r\n", kEnds},
  });
}

TEST(CommandOutput, TypedPathsKeepTheirDirectoryAndCase) {
  TempFolder folder;
  RunCases({
      {"c:\\tex\\Foo.TeX", "[d]", "c:\r\n", kOk},
      {"c:\\tex\\Foo.TeX", "[p]", "\\tex\\\r\n", kOk},
      {"c:\\tex\\Foo.TeX", "[n];[e]", "Foo\r\n.TeX\r\n", kOk},
      {"c:\\tex\\Foo.TeX", "[dpne]", "c:\\tex\\Foo.TeX\r\n", kOk},
      {"tex\\foo.tex", "[d];[p]", "te\r\nx\\\r\n", kOk},
      {"tex\\foo.tex", "[dp]", "tex\\\r\n", kOk},
      {"a:x.y", "<[d]>;<[p]>;<[n]>", "<a:>\r\n<>\r\n<x>\r\n", kOk},
      {"my file.txt", "[ne]", "myfile.txt\r\n", kOk},
      {"foo     ", "[ne]", "foo\r\n", kOk},
      {"foo     ", "[dpne]", "{dir}foo\r\n", kOk},
  });
}

// A batch interpreter expands "%" everywhere in a line: "set MAIN=a%b.tex"
// would set MAIN from another variable. Every "%" the name brings is
// written as "%%"; the template's own text is the batch file's author's.
TEST(CommandOutput, PercentSignsOfTheNameAreDoubled) {
  TempFolder folder;
  RunCases({
      {"a%b     .t%x", "set+MAIN=[]", "set MAIN=a%%b.t%%x\r\n", kOk},
      {"a%b.tex", "echo+%MAIN%+[n]+%%1", "echo %MAIN% a%%b %%1\r\n", kOk},
      {"c:\\100%\\%%.tex", "[dp];[dpne]", "c:\\100%%\\\r\nc:\\100%%\\%%%%.tex\r\n", kOk},
      {"%%%%%%%%.%%%", "[ne]", std::string(16, '%') + "." + std::string(6, '%') + "\r\n", kOk},
      // COMMAND.COM reads "&", "^", "(" and ")" as part of a name: nothing
      // else of the line changes.
      {"x&ver   ", "set+MAIN=[]", "set MAIN=x&ver\r\n", kOk},
      {"(a)^b   .~1", "[ne]", "(a)^b.~1\r\n", kOk},
  });
}

TEST(CommandOutput, TheRootDirectoryGivesTwoBackslashes) {
  char previous[4096];
  ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(chdir("/"), 0);
  testmachine::Reset();
  SetDefaults();
  ChosenName.Name.Assign("readme  .txt");
  PickerOptions.CommandTemplate.Assign("[dp];[dpne];[p]");
  RunStatus status = WriteCommands();
  std::string out = testmachine::Stdout();
  ASSERT_EQ(chdir(previous), 0);
  EXPECT_EQ(status, kRunGoesOn);
  EXPECT_EQ(out, "C:\\\\\r\nC:\\\\readme.txt\r\n\\\\\r\n");
}

// A directory deeper than a DOS path has no drive-and-path form: the run
// writes nothing rather than a path that names another file. At 63
// characters (the longest DOS path) the name still gets its own path.
TEST(CommandOutput, ADirectoryDeeperThanADosPathWritesNothing) {
  TempFolder folder;
  const std::string bare = folder.path().substr(1);
  if (bare.size() > 60) GTEST_SKIP() << "temporary directory too deep";
  for (size_t depth : {size_t{63}, size_t{64}, size_t{120}}) {
    SCOPED_TRACE("bare form of " + std::to_string(depth));
    std::string deep = folder.path() + "/" + std::string(depth - bare.size() - 1, 'l');
    ASSERT_TRUE(std::filesystem::create_directory(deep));
    ASSERT_EQ(chdir(deep.c_str()), 0);
    testmachine::Reset();
    SetDefaults();
    ChosenName.Name.Assign("readme  .txt");
    PickerOptions.CommandTemplate.Assign("[dp];del+[dpne]");
    RunStatus status = WriteCommands();
    std::string dos = "C:" + deep;
    for (char& c : dos) c = c == '/' ? '\\' : c;
    if (depth == 63) {
      EXPECT_EQ(status, kRunGoesOn);
      EXPECT_EQ(testmachine::Stdout(), dos + "\\\r\ndel " + dos + "\\readme.txt\r\n");
    } else {
      EXPECT_EQ(status, kRunDirTooDeep);
      EXPECT_EQ(testmachine::Stdout(), "");
      EXPECT_EQ(testmachine::Stderr(),
                "tamarlin: the folder is too deep for a DOS path\n");
    }
    ASSERT_EQ(chdir(folder.path().c_str()), 0);
  }
}

TEST(CommandOutput, LongLinesAreCutAt255) {
  TempFolder folder;
  std::string filler(250, 'x');
  RunCases({
      {"readme  .txt", filler + "[ne]", filler + "readm\r\n", kOk},
      {"readme  .txt", "[ne]" + filler, "readme.txt" + filler.substr(0, 245) + "\r\n", kOk},
      // The doubled "%" counts towards the 255.
      {"ab%d    ", filler + "x[n]", filler + "xab%%\r\n", kOk},
  });
}

}  // namespace
