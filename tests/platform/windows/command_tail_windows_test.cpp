// The DOS command tail taken from a Windows command line.
#include "command_tail_windows.h"

#include <gtest/gtest.h>

#include <string>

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
