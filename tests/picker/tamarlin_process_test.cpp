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

TEST(TamarlinProcess, AFullDiskEndsWithFourAndOneMessage) {
  pickertest::TempFolder folder;
  for (std::vector<std::string> args : std::vector<std::vector<std::string>>{{}, {"*.*", "/q=1"}}) {
    RunResult r = RunTamarlin(args, "/dev/full");
    EXPECT_EQ(r.exitCode, 4);
    ASSERT_FALSE(r.err.empty());
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
  }
}

}  // namespace
