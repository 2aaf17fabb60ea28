// The DOS command tail taken from a Windows command line.
#include "command_tail_windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace winhost {
namespace {

std::string TailOf(const std::u16string& line) {
  char tail[kMaxTail + 1];
  TailOfCommandLine(reinterpret_cast<const uint16_t*>(line.c_str()), tail);
  return tail;
}

TEST(TailOfCommandLine, StepsOverTheProgramNameAsWindowsReadsIt) {
  EXPECT_EQ(TailOf(u"tamarlin.exe *.tex /c=set+MAIN=[]"), " *.tex /c=set+MAIN=[]");
  EXPECT_EQ(TailOf(u"\"C:\\Program Files\\t.exe\" a b"), " a b");
  EXPECT_EQ(TailOf(u"\"C:\\x y\\t.exe\"\"glued\""), "\"glued\"");
  EXPECT_EQ(TailOf(u"t.exe"), "");
  EXPECT_EQ(TailOf(u"t.exe\tx"), "\tx");
}

TEST(TailOfCommandLine, KeepsQuotesAndBlanksForTheProgramToSplit) {
  EXPECT_EQ(TailOf(u"prefixer.exe f.txt \"echo 5% off\""), " f.txt \"echo 5% off\"");
}

TEST(TailOfCommandLine, CharactersAsTheCodePageHasThem) {
  // é is 0x82 in the code page; the euro sign is not in it.
  EXPECT_EQ(TailOf(u"t.exe \u00e9\u20ac"), std::string(" \x82?"));
}

TEST(TailOfCommandLine, CutAfterWhatAProgramSegmentHolds) {
  std::u16string line = u"t.exe " + std::u16string(200, u'x');
  std::string tail = TailOf(line);
  EXPECT_EQ(tail.size(), kMaxTail);
  EXPECT_EQ(tail, " " + std::string(kMaxTail - 1, 'x'));
}

}  // namespace
}  // namespace winhost

namespace winhost {
namespace {

std::vector<std::string> WindowsWords(const char* tail) {
  char storage[256];
  const char* words[kMaxParams];
  uint8_t count = SplitAsWindowsArguments(tail, storage, words);
  return std::vector<std::string>(words, words + count);
}

// Each row: a tail as cmd.exe hands it on, and the parameters a Windows
// program takes from it.
TEST(SplitAsWindowsArguments, TakesParametersAsWindowsProgramsDo) {
  struct Case {
    const char* tail;
    std::vector<std::string> words;
  } cases[] = {
      {" \"C:\\Data\\My Notes (2024)\\*.txt\" /m=l",
       {"C:\\Data\\My Notes (2024)\\*.txt", "/m=l"}},
      {" *.tex /i=\"My Thesis.tex\" /m=l", {"*.tex", "/i=My Thesis.tex", "/m=l"}},
      {"  a\t b  ", {"a", "b"}},
      {" C:\\dir\\ x", {"C:\\dir\\", "x"}},          // backslashes alone stay
      {" \"C:\\dir\\\\\" x", {"C:\\dir\\", "x"}},     // two before a quote: one
      {" a\\\"b", {"a\"b"}},                          // one before a quote: the quote kept
      {" a\\\\\\\"b", {"a\\\"b"}},                    // three: one and the quote
      {" \"a\"\"\"b\" c", {"a\"b", "c"}},             // a third quote in a row is kept
      {" \"\" x", {"", "x"}},                         // an empty quoted parameter
      {" \"open to the end", {"open to the end"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WindowsWords(c.tail), c.words) << c.tail;
  }
}

TEST(TailAsksForLongNames, ReadsTheLastModeOptionAfterTheMask) {
  struct Case {
    const char* tail;
    bool longNames;
  } cases[] = {
      {" *.txt /m=l", true},
      {" *.txt -M=su", true},
      {" *.txt m=el", true},
      {" \"My Notes\\*.txt\" /m=l", true},
      {" *.txt /m=se", false},
      {" *.txt", false},
      {" /m=l", false},                  // the first parameter is the mask
      {" *.txt /m=l /m=s", false},       // the last option wins, as parsing takes it
      {" *.txt /c=echo+/m=l", false},    // inside another option
      {" *.txt /mode=l", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TailAsksForLongNames(c.tail), c.longNames) << c.tail;
  }
}

}  // namespace
}  // namespace winhost
