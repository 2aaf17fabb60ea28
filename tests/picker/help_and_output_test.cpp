// The help text byte for byte, and what happens when standard output cannot
// be written: the run ends at once, with one line on standard error.
#include <gtest/gtest.h>

#include <string>

#include "main_sequence.h"
#include "settings/picker_options.h"
#include "test_machine.h"

namespace {

// Each line filled to 59 characters, then CR LF.
std::string ExpectedHelp() {
  const char* lines[] = {
      "Tamarlin                               (c) tamarlin authors",
      "",
      "Program  Tamarlin  umoznuje pomoci menu nebo primou editaci",
      "vybrat soubor. Vysledne jmeno souboru bude zapsano na",
      "standardni vystup (lze presmerovat do souboru). Urceno pro",
      "pouziti v davkovych souborech (.bat).  Priklad pouziti:",
      "...",
      "tamarlin  *.tex  /c=set+MAIN=[]  /i=%MAIN%    > env.bat",
      "call env.bat",
      "...",
      "(Do souboru  env.bat  se zapise prikaz  \"set MAIN=jmSoub\"",
      "a ten se potom vykona. Jako default se pouzije dosavadni",
      "hodnota environmentove promenne %MAIN%.)",
      "",
      "Podrobneji viz dokumentace v souboru  tamarlin.doc .",
  };
  // resize cuts a longer line to 59 and pads a shorter one with blanks, so each line is 61 bytes
  // with its CR LF.
  std::string all;
  for (const char* line : lines) {
    std::string text = line;
    text.resize(59, ' ');
    all += text + "\r\n";
  }
  return all;
}

TEST(PickerHelp, NoParameterWritesTheFifteenLinesAndEndsWithThree) {
  testmachine::Reset();
  testmachine::SetParams({});
  EXPECT_EQ(RunPicker(), 3);
  const std::string& out = testmachine::Stdout();
  // 15 lines of 61 bytes make 915 bytes.
  EXPECT_EQ(out.size(), 15u * 61u);
  EXPECT_EQ(out, ExpectedHelp());
  // The credit: plain ASCII in columns 40 to 59.
  for (size_t i = 39; i < 59; ++i) {
    EXPECT_GE(out[i], 0x20);
    EXPECT_LT(out[i], 0x7F);
  }
  EXPECT_NE(out[39], ' ');
  EXPECT_EQ(testmachine::Stderr(), "");
}

struct FailureCase {
  const char* what;
  std::vector<std::string> params;
  // Standard output accepts this many bytes, then its writes fail.
  size_t failAfter;  // bytes that still get through
};

TEST(PickerOutputFailure, EndsAtOnceWithCodeFourAndOneMessage) {
  const FailureCase cases[] = {
      {"help, first line", {}, 0},
      {"help, fourth line", {}, 3 * 61 + 10},
      {"error line", {"*.*", "/x=1"}, 0},
      {"number error", {"*.*", "/p=q"}, 5},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.what);
    testmachine::Reset();
    testmachine::SetParams(c.params);
    testmachine::FailStdoutAfter(c.failAfter);
    EXPECT_EQ(RunPicker(), 4);
    EXPECT_LE(testmachine::Stdout().size(), c.failAfter);
    const std::string& err = testmachine::Stderr();
    ASSERT_FALSE(err.empty());
    // The first line end must be the last byte, so standard error holds exactly one line.
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line only: " << err;
  }
}

TEST(PickerHeap, NoTableBlockEndsWithRuntimeError203OnStandardError) {
  testmachine::Reset();
  testmachine::SetParams({"*.*"});
  // Under this heap limit the run cannot get its table block. It ends with 203 and writes nothing
  // to standard output.
  testmachine::SetHeapLimit(12999);
  EXPECT_EQ(RunPicker(), 203);
  EXPECT_EQ(testmachine::Stdout(), "");
  EXPECT_EQ(testmachine::Stderr(), "Runtime error 203\n");
}

}  // namespace
