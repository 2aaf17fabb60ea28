// Surrogate pairs as the console's keys and the case mappings use them.
#include "utf16_units.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf16Units, CharactersSplitAndJoinAtTheEdges) {
  struct Case {
    uint32_t character;
    int count;
    uint16_t units[2];
  };
  // At the edges, 0xFFFF is the last one-unit character, 0x10000 the first pair and 0x10FFFF the
  // last.
  const Case cases[] = {
      {0x41, 1, {0x41, 0}},
      {0xFFFF, 1, {0xFFFF, 0}},
      {0x10000, 2, {0xD800, 0xDC00}},
      {0x1F600, 2, {0xD83D, 0xDE00}},  // 😀
      {0x10FFFF, 2, {0xDBFF, 0xDFFF}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.character);
    uint16_t units[2] = {0, 0};
    ASSERT_EQ(winhost::SplitIntoUnits(c.character, units), c.count);
    EXPECT_EQ(units[0], c.units[0]);
    // A one-unit character leaves the second unit unchecked. A pair must split into a high
    // surrogate then a low one, and join back to the same character.
    if (c.count == 1) continue;
    EXPECT_EQ(units[1], c.units[1]);
    EXPECT_TRUE(winhost::IsHighSurrogate(units[0]));
    EXPECT_TRUE(winhost::IsLowSurrogate(units[1]));
    EXPECT_EQ(winhost::JoinSurrogates(units[0], units[1]), c.character);
  }
  // Each kind of unit is only itself.
  EXPECT_FALSE(winhost::IsHighSurrogate(0xD7FF));
  // 0xDC00 opens the low range and 0xDBFF closes the high one, so neither counts as the other
  // kind; 0xD7FF and 0xE000 sit just outside both ranges.
  EXPECT_FALSE(winhost::IsHighSurrogate(0xDC00));
  EXPECT_FALSE(winhost::IsLowSurrogate(0xDBFF));
  EXPECT_FALSE(winhost::IsLowSurrogate(0xE000));
}

}  // namespace
