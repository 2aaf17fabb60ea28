// tamarlin run as a process: what a batch file sees of it, its standard
// output byte for byte and its exit code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "picker_test_support.h"
#include "run_program.h"

namespace {

// Runs tamarlin in the current directory (standard output into stdoutPath
// when given).
RunResult RunTamarlin(const std::vector<std::string>& args, const std::string& stdoutPath = "") {
  RunOptions options;
  options.stdoutPath = stdoutPath;
  return RunProgram(TAMARLIN_BINARY, args, options);
}

// A help line as written: filled with blanks to 59 characters, CR LF.
std::string HelpLine(std::string text) {
  text.resize(59, ' ');
  return text + "\r\n";
}

TEST(TamarlinProcess, HelpWithoutParameters) {
  pickertest::TempFolder folder;
  RunResult r = RunTamarlin({});
  EXPECT_EQ(r.exitCode, 3);
  ASSERT_EQ(r.out.size(), 15u * 61u);
  EXPECT_EQ(r.out.substr(0, 61),
            HelpLine("Tamarlin                               (c) tamarlin authors"));
  EXPECT_EQ(r.out.substr(61, 61), HelpLine(""));
  EXPECT_EQ(r.out.substr(7 * 61, 61),
            HelpLine("tamarlin  *.tex  /c=set+MAIN=[]  /i=%MAIN%    > env.bat"));
  EXPECT_EQ(r.out.substr(14 * 61),
            HelpLine("Podrobneji viz dokumentace v souboru  tamarlin.doc ."));
  EXPECT_EQ(r.err, "");
}

struct ErrorCase {
  std::vector<std::string> args;
  std::string line;
};

TEST(TamarlinProcess, EveryErrorLineEndsWithThree) {
  pickertest::TempFolder folder;
  folder.AddFile("A.TXT");
  const ErrorCase cases[] = {
      {{"*.*", "/p5"}, "Missing =\r\n"},
      {{"*.*", "/"}, "Missing =\r\n"},
      {{"*.*", "/X=1"}, "Unrecognized Parm x\r\n"},
      {{"*.*", "/p=1;x"}, "Invalid number: x\r\n"},
      {{"*.*", "/p=5;;6"}, "Invalid number: \r\n"},
      {{"*.*", "/e=1;2;3;$1G;t"}, "Invalid number: $1G\r\n"},
      {{"*.*", "/i=x", "/c=[n", "/z=0", "/p=q"}, "Unrecognized Parm z\r\n"},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.args.back());
    RunResult r = RunTamarlin(c.args);
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.out, c.line);
    EXPECT_EQ(r.err, "");
  }
}

// The hosted builds answer --help and --version in the first place as their
// users expect, whatever follows, before any option is read.
TEST(TamarlinProcess, HelpAndVersionOptionsWriteEnglishAndEndWithZero) {
  pickertest::TempFolder folder;
  struct Case {
    std::vector<std::string> args;
    std::string first;  // the first line written
  };
  const Case cases[] = {
      {{"--help"}, "Usage: tamarlin mask [/i=name] [/m=letters] [/c=commands]"},
      {{"--help", "/m=u", "/p=x"}, "Usage: tamarlin mask [/i=name] [/m=letters] [/c=commands]"},
      {{"--version"}, "tamarlin 1.0"},
      {{"--version", "--help"}, "tamarlin 1.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front() + " with " + std::to_string(c.args.size() - 1) + " more");
    RunResult r = RunTamarlin(c.args);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')), c.first);
    EXPECT_EQ(r.out.find('\r'), std::string::npos) << "LF line ends on Unix";
    EXPECT_EQ(r.out.back(), '\n');
  }
  // The usage names every mode letter and exit code a script meets, and the
  // manual; no line is wider than the terminal.
  RunResult help = RunTamarlin({"--help"});
  for (const char* needed : {"/m=letters", " r ", " u ", " l ", "0 chosen", "1 nothing chosen",
                             "3 help or an error", "man tamarlin"}) {
    EXPECT_NE(help.out.find(needed), std::string::npos) << needed;
  }
  size_t start = 0;
  for (size_t end; (end = help.out.find('\n', start)) != std::string::npos; start = end + 1) {
    EXPECT_LE(end - start, 79u) << help.out.substr(start, end - start);
  }
}

TEST(TamarlinProcess, AFullDiskEndsWithFourAndOneMessage) {
  pickertest::TempFolder folder;
  for (std::vector<std::string> args : std::vector<std::vector<std::string>>{{}, {"--help"}, {"*.*", "/q=1"}}) {
    RunResult r = RunTamarlin(args, "/dev/full");
    EXPECT_EQ(r.exitCode, 4);
    ASSERT_FALSE(r.err.empty());
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
  }
}

}  // namespace
