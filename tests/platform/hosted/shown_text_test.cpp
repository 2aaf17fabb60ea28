// The rule for text a program writes to a terminal: what stays as it is and
// what becomes the placeholder, in each of the terminal's character sets.
#include "shown_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using hosted::ShowText;
using hosted::TerminalCharset;

// What the sink was handed: each piece appended, and how many pieces.
struct Received {
  std::string text;
  int pieces = 0;
  int refuseAfter = -1;  // pieces taken before the sink fails; -1: never
};

bool Take(const char* piece, size_t count, void* context) {
  Received& received = *static_cast<Received*>(context);
  if (received.pieces == received.refuseAfter) return false;
  received.text.append(piece, count);
  ++received.pieces;
  return true;
}

std::string Shown(const std::string& data, TerminalCharset charset) {
  Received received;
  received.text = "<";
  EXPECT_TRUE(ShowText(data.data(), data.size(), charset, Take, &received));
  return received.text;
}

struct Case {
  const char* what;
  std::string data;
  std::string utf8;      // as a UTF-8 terminal is sent it
  std::string eightBit;  // as a one-byte terminal is sent it
  std::string codePage;  // as the Windows console is given it (code page bytes)
};

const std::string P = "\xE2\x96\xA0";  // ■

const Case kCases[] = {
    {"plain text, tabs and both line ends", "set A=b\tc\r\nd\n", "set A=b\tc\r\nd\n",
     "set A=b\tc\r\nd\n", "set A=b\tc\r\nd\n"},
    {"title (OSC 2 ended by BEL)", "E\x1b]2;T\x07x", "E" + P + "]2;T" + P + "x", "E#]2;T#x",
     "E\xFE]2;T\xFEx"},
    {"cursor report request", "\x1b[6n", P + "[6n", "#[6n", "\xFE[6n"},
    {"a CR alone goes back over the line; CR before LF ends it", "ok\rrm\r\n", "ok" + P + "rm\r\n",
     "ok#rm\r\n", "ok\xFErm\r\n"},
    {"other C0 controls and DEL", std::string("a\0b\x08\x0B\x0C\x7F", 7),
     "a" + P + "b" + P + P + P + P, "a#b####",
     "a\xFE"
     "b\xFE\xFE\xFE\xFE"},
    {"C1 raw: a control in one byte, no character in UTF-8, a letter on the console",
     "\x9B"
     "6n\x90\x9D",
     P + "6n" + P + P, "#6n##",
     "\x9B"
     "6n\x90\x9D"},
    {"C1 in UTF-8: a control there, two letters in one byte",
     "\xC2\x9B"
     "6n",
     P + "6n", "\xC2#6n",
     "\xC2\x9B"
     "6n"},
    {"characters of UTF-8 stay; to a one-byte terminal their bytes 0x80-0x9F are C1",
     "caf\xC3\xA9 \xC5\x98\xE2\x94\x80\xF0\x9F\x98\x80\xC2\xA0",
     "caf\xC3\xA9 \xC5\x98\xE2\x94\x80\xF0\x9F\x98\x80\xC2\xA0",
     "caf\xC3\xA9 \xC5#\xE2##\xF0###\xC2\xA0",
     "caf\xC3\xA9 \xC5\x98\xE2\x94\x80\xF0\x9F\x98\x80\xC2\xA0"},
    {"direction marks and overrides reorder a row: controls too in UTF-8, bytes elsewhere",
     "invoice\xE2\x80\xAEgpj.exe a\xE2\x80\x8F\xE2\x81\xA7",
     "invoice" + P + "gpj.exe a" + P + P, "invoice\xE2#\xAEgpj.exe a\xE2##\xE2#\xA7",
     "invoice\xE2\x80\xAEgpj.exe a\xE2\x80\x8F\xE2\x81\xA7"},
    {"no character in UTF-8: stray, overlong, cut short, surrogate",
     "\xA9|\xC0\x9B|\xE2\x94|\xED\xA0\x80|\xF5\x80",
     P + "|" + P + P + "|" + P + P + "|" + P + P + P + "|" + P + P,
     "\xA9|\xC0#|\xE2#|\xED\xA0#|\xF5#", "\xA9|\xC0\x9B|\xE2\x94|\xED\xA0\x80|\xF5\x80"},
};

TEST(ShownText, EachCharsetKeepsCharactersAndShowsControlsAsThePlaceholder) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Shown(c.data, TerminalCharset::kUtf8), "<" + c.utf8);
    EXPECT_EQ(Shown(c.data, TerminalCharset::kEightBit), "<" + c.eightBit);
    EXPECT_EQ(Shown(c.data, TerminalCharset::kCodePage), "<" + c.codePage);
  }
}

// The text goes to the sink in pieces: a placeholder or a UTF-8 character
// that falls across the end of a piece arrives whole and in order, and a
// sink that fails ends the showing.
TEST(ShownText, LongTextArrivesInPiecesAndAFailedSinkEndsIt) {
  std::string data;
  std::string utf8;
  for (int i = 0; i < 400; ++i) {
    data += "\x1b\xC5\x98";
    utf8 += P + "\xC5\x98";
  }
  Received received;
  ASSERT_TRUE(ShowText(data.data(), data.size(), TerminalCharset::kUtf8, Take, &received));
  EXPECT_EQ(received.text, utf8);
  EXPECT_GT(received.pieces, 1);

  Received refused;
  refused.refuseAfter = 1;
  EXPECT_FALSE(ShowText(data.data(), data.size(), TerminalCharset::kUtf8, Take, &refused));
  EXPECT_EQ(refused.pieces, 1);
  EXPECT_EQ(refused.text, utf8.substr(0, refused.text.size()));

  Received nothing;
  EXPECT_TRUE(ShowText("", 0, TerminalCharset::kCodePage, Take, &nothing));
  EXPECT_EQ(nothing.pieces, 0);
}

}  // namespace
