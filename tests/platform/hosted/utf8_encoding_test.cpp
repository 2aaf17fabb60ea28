// The one UTF-8 encoder of the hosted pieces, at the edges of each length.
#include "utf8_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Utf8Encoding, EachLengthAtItsEdges) {
  struct Case {
    uint32_t character;
    std::string bytes;
  };
  const Case cases[] = {
      {0x00, std::string(1, '\0')},
      {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},
      {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},
      {0x25A0, "\xE2\x96\xA0"},  // the placeholder ■
      {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"},
      {0x1F600, "\xF0\x9F\x98\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
      // No character lies past U+10FFFF: the replacement character instead
      // of a sequence no decoder takes.
      {0x110000, "\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.character);
    char out[hosted::kMaxUtf8Bytes];
    uint8_t length = hosted::EncodeUtf8(c.character, out);
    EXPECT_EQ(std::string(out, length), c.bytes);
  }
}

}  // namespace
