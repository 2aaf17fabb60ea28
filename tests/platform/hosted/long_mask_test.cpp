// How a DOS mask matches long names, as later systems match them.
#include "long_mask.h"

#include <gtest/gtest.h>

namespace {

using hosted::LongMaskMatches;

TEST(LongMask, MatchesAsLaterSystemsMatchLongNames) {
  struct Case {
    const char* mask;
    const char* name;
    bool matches;
  };
  const Case cases[] = {
      {"*.tex", "my thesis.tex", true},
      {"*.tex", "a.b.tex", true},
      {"*.tex", "thesis.texx", false},
      {"*.tex", "tex", false},
      {"*.TEX", "Chapter1.tex", true},
      {"*.*", "makefile", true},
      {"*.*", "a.b.c", true},
      {"*", "a.b", true},
      {"a.*", "a", true},
      {"a.*", "a.txt", true},
      {"a.*", "ab.txt", false},
      {"?.tex", "a.tex", true},
      {"?.tex", "ab.tex", false},
      {"caf?.tex", "caf\xC3\xA9.tex", true},  // ? takes the whole of é
      {"caf?.tex", "caf\xC3.tex", true},      // or one byte that starts nothing
      {"*x*y*", "axbxcy", true},
      {"*x*y*", "ayx", false},
      {"verylongfilename.tex", "VeryLongFileName.TEX", true},
      {"\xC3\xA9.txt", "\xC3\x89.txt", false},  // only ASCII letters fold
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LongMaskMatches(c.mask, c.name), c.matches) << c.mask << " on " << c.name;
  }
}

}  // namespace
