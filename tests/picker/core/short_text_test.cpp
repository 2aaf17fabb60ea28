// The cutting rules of the picker's texts and its small text routines.
#include "core/short_text.h"

#include <gtest/gtest.h>

#include <string>

#include "picker_test_support.h"
#include "core/text_routines.h"

namespace {

using pickertest::Str;
using pickertest::Text;

// The default capacity is 255: the last append is refused, so Length stays 255.
TEST(ShortText, StoresAreCutAtTheMaximum) {
  ShortText<4> t;
  t.Assign("abcdefg");
  EXPECT_EQ(Str(t), "abcd");
  t.Assign(Text<255>("xy"));
  t.Append("123", 3);
  EXPECT_EQ(Str(t), "xy12");
  t.Append('z');
  EXPECT_EQ(Str(t), "xy12");
  ShortText<> full = Text<255>(std::string(255, 'a'));
  full.Append('b');
  EXPECT_EQ(full.Length, 255);
}

struct InsertCase {
  std::string text;
  uint8_t position;
  std::string insert;
  std::string result;  // in a text of at most 8
};

// Positions count from 1: position 1 inserts at the front, Length+1 appends ("ab" at 3 gives
// "abcd"). Anything past 8 falls off: "readme.d" with two blanks at 7 gives "readme" + "  " +
// ".d", cut to "readme  ".
TEST(ShortText, InsertPushesTheTailOffTheEnd) {
  const InsertCase cases[] = {
      {"readme.d", 7, "  ", "readme  "},  // the dot and what follows fall off
      {"abc.x", 4, "     ", "abc     "}, {"ab", 3, "cd", "abcd"},  // at the end
      {"ab", 1, "xy", "xyab"},                                     // at the front
      {"abcdefgh", 1, "x", "xabcdefg"},  {"a.b", 2, "", "a.b"},   {"", 1, "0123456789", "01234567"},
  };
  for (const InsertCase& c : cases) {
    ShortText<8> t = Text<8>(c.text);
    t.Insert(c.position, c.insert.data(), static_cast<uint16_t>(c.insert.size()));
    EXPECT_EQ(Str(t), c.result) << c.text << " + " << c.insert;
  }
}

// Find gives a 1-based position, or 0 when the character is absent.
TEST(ShortText, DeleteAndFind) {
  ShortText<> t = Text<255>("a;b;c");
  EXPECT_EQ(t.Find(';'), 2);
  EXPECT_EQ(t.Find('x'), 0);
  t.Delete(1, 2);
  EXPECT_EQ(Str(t), "b;c");
  // A count past the end deletes up to the end; a start past the length changes nothing.
  t.Delete(2, 100);
  EXPECT_EQ(Str(t), "b");
  t.Delete(5, 1);
  EXPECT_EQ(Str(t), "b");
}

// Blanks keeps its count within 0..255. FitToWidth cuts to the width or pads with blanks ("a.b"
// gains 9 blanks to fill 12); a width of zero or less gives an empty text.
TEST(TextRoutines, BlanksAndFitToWidth) {
  EXPECT_EQ(Str(Blanks(0)), "");
  EXPECT_EQ(Str(Blanks(-5)), "");
  EXPECT_EQ(Str(Blanks(3)), "   ");
  EXPECT_EQ(Str(Blanks(300)), std::string(255, ' '));
  EXPECT_EQ(Str(FitToWidth(Text<12>("readme  .txt"), 8)), "readme  ");
  EXPECT_EQ(Str(FitToWidth(Text<12>("a.b"), 12)), "a.b         ");
  EXPECT_EQ(Str(FitToWidth(Text<12>("abc"), 3)), "abc");
  EXPECT_EQ(Str(FitToWidth(Text<12>("abc"), 0)), "");
  EXPECT_EQ(Str(FitToWidth(Text<12>("abc"), -1)), "");
}

TEST(TextRoutines, OnlyAsciiCapitalsAreLowered) {
  // 'A' and 'Z' bound the range; '@', '[', '`', '{', the digits and bytes from 0x80 up must pass
  // unchanged.
  const std::string in = "AZaz@[`{09\x80\x8E\xC7\xFF";
  std::string out;
  for (char c : in) out += LowerChar(c);
  EXPECT_EQ(out, "azaz@[`{09\x80\x8E\xC7\xFF");
  EXPECT_EQ(MaxOf(-3, 2), 2);
  EXPECT_EQ(MinOf(-3, 2), -3);
  EXPECT_EQ(MaxOf(-32768, 32767), 32767);
}

}  // namespace
