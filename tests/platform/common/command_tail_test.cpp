/*
 * Checks SplitCommandTail, which cuts a command tail into words kept in caller-given storage and
 * returns how many there are, once with quotes as plain characters and once with quotes grouping.
 * Split gives it a 256-byte buffer and kMaxParams word pointers, then copies the first n words
 * into strings so each case compares whole word lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/process.h"

namespace {

std::vector<std::string> Split(const char* tail, bool quotes) {
  char storage[256];
  const char* words[kMaxParams];
  uint8_t n = SplitCommandTail(tail, quotes, storage, words);
  return std::vector<std::string>(words, words + n);
}

struct TailCase {
  const char* tail;
  bool quotes;
  std::vector<std::string> words;
};

// The tail is written as two literals because "\x01c" would read the c as a further hex digit;
// \x01 and \r then part words as a blank does.
TEST(CommandTail, SplitsAtBlanksTabsAndControlCharacters) {
  const TailCase cases[] = {
      {"", false, {}},
      {"   \t ", false, {}},
      {" *.tex /c=set+MAIN=[] /i=x", false, {"*.tex", "/c=set+MAIN=[]", "/i=x"}},
      {"a\tb\x01"
       "c\rd",
       false,
       {"a", "b", "c", "d"}},
      // Without quoting a quote is an ordinary character.
      {" \"two words\" x", false, {"\"two", "words\"", "x"}},
      // With quoting a quoted stretch holds blanks and the quotes go.
      {" file \"echo two\" x", true, {"file", "echo two", "x"}},
      {" a\"b c\"d", true, {"ab cd"}},
      {" \"\" x", true, {"", "x"}},
      {" \"open to the end", true, {"open to the end"}},
  };
  for (const TailCase& c : cases) {
    EXPECT_EQ(Split(c.tail, c.quotes), c.words) << "tail: [" << c.tail << "]";
  }
}

TEST(CommandTail, LongestTailFitsItsStorage) {
  std::string tail;
  for (int i = 0; i < 63; ++i) tail += " a";  // 63 one-letter words, 126 chars
  std::vector<std::string> words = Split(tail.c_str(), false);
  ASSERT_EQ(words.size(), 63u);
  EXPECT_EQ(words.back(), "a");
}

}  // namespace
