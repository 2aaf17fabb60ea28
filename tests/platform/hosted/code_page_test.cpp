// The screen's code page as the terminal shows it.
#include "code_page.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using hosted::AsciiForByte;
using hosted::ByteForUnicode;
using hosted::LineGlyph;
using hosted::LineGlyphForByte;
using hosted::UnicodeForByte;

std::u32string Shown(const std::string& bytes) {
  std::u32string text;
  for (char byte : bytes) text += static_cast<char32_t>(UnicodeForByte(static_cast<uint8_t>(byte)));
  return text;
}

std::string AsAscii(const std::string& bytes) {
  std::string text;
  for (char byte : bytes) text += AsciiForByte(static_cast<uint8_t>(byte));
  return text;
}

// The picker's "no file" message, byte for byte as it goes to the screen.
const std::string kNoFileMessage =
    "\x20\x4E\x65\x6E\xA1\x20\x91\xA0\x64\x6E\x98\x20\x73\x6F\x75\x62\x6F\x72\x20\x20";

TEST(CodePage, CzechMessageReadsAsCzech) {
  EXPECT_EQ(Shown(kNoFileMessage), U" Není žádný soubor  ");
  EXPECT_EQ(AsAscii(kNoFileMessage), " Neni zadny soubor  ");
}

TEST(CodePage, CzechLettersOfTheUpperHalf) {
  // The lower- and upper-case letters of both languages that live in the
  // code page, with the byte each must come from.
  struct Case {
    uint8_t byte;
    char32_t letter;
  } cases[] = {
      {0x80, U'Č'}, {0x87, U'č'}, {0x83, U'ď'}, {0x85, U'Ď'}, {0x82, U'é'}, {0x90, U'É'},
      {0x88, U'ě'}, {0x89, U'Ě'}, {0xA1, U'í'}, {0x8B, U'Í'}, {0xA4, U'ň'}, {0xA5, U'Ň'},
      {0xA2, U'ó'}, {0x95, U'Ó'}, {0xA9, U'ř'}, {0x9E, U'Ř'}, {0xA8, U'š'}, {0x9B, U'Š'},
      {0x9F, U'ť'}, {0x86, U'Ť'}, {0xA3, U'ú'}, {0x97, U'Ú'}, {0x96, U'ů'}, {0xA6, U'Ů'},
      {0x98, U'ý'}, {0x9D, U'Ý'}, {0x91, U'ž'}, {0x92, U'Ž'}, {0xA0, U'á'}, {0x8F, U'Á'},
      {0x8C, U'ľ'}, {0x9C, U'Ľ'}, {0x8D, U'ĺ'}, {0x8A, U'Ĺ'}, {0x93, U'ô'}, {0xA7, U'Ô'},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(static_cast<char32_t>(UnicodeForByte(c.byte)), c.letter) << std::hex << int(c.byte);
    EXPECT_EQ(ByteForUnicode(c.letter), c.byte) << std::hex << int(c.byte);
  }
}

TEST(CodePage, BoxDrawingOfCodePage437) {
  // The picker's single and double frames: corners, sides and tees.
  EXPECT_EQ(Shown("\xDA\xC4\xBF\xB3\xC0\xD9"), U"┌─┐│└┘");
  EXPECT_EQ(Shown("\xC9\xCD\xBB\xBA\xC8\xBC"), U"╔═╗║╚╝");
  EXPECT_EQ(Shown("\xC3\xB4\xC2\xC1\xC5\xCE"), U"├┤┬┴┼╬");
  EXPECT_EQ(Shown("\xB0\xB1\xB2\xDB\xDC\xDD\xDE\xDF"), U"░▒▓█▄▌▐▀");
  EXPECT_EQ(Shown("\xD5\xB8\xD4\xBE\xD6\xB7\xD3\xBD"), U"╒╕╘╛╓╖╙╜");
}

TEST(CodePage, LineDrawingWithoutUnicode) {
  struct Case {
    uint8_t byte;
    LineGlyph glyph;
  } cases[] = {
      {0xDA, LineGlyph::kTopLeft},     {0xC9, LineGlyph::kTopLeft},
      {0xBF, LineGlyph::kTopRight},    {0xBB, LineGlyph::kTopRight},
      {0xC0, LineGlyph::kBottomLeft},  {0xC8, LineGlyph::kBottomLeft},
      {0xD9, LineGlyph::kBottomRight}, {0xBC, LineGlyph::kBottomRight},
      {0xC4, LineGlyph::kHorizontal},  {0xCD, LineGlyph::kHorizontal},
      {0xB3, LineGlyph::kVertical},    {0xBA, LineGlyph::kVertical},
      {0xC3, LineGlyph::kTeeLeft},     {0xB4, LineGlyph::kTeeRight},
      {0xC2, LineGlyph::kTeeTop},      {0xC1, LineGlyph::kTeeBottom},
      {0xC5, LineGlyph::kCross},       {0xB1, LineGlyph::kShade},
      {0xDB, LineGlyph::kBlock},       {'A', LineGlyph::kNone},
      {0xA1, LineGlyph::kNone},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LineGlyphForByte(c.byte), c.glyph) << std::hex << int(c.byte);
  }
  EXPECT_EQ(AsAscii("\xC9\xCD\xBB\xBA\xC8\xBC\xDA\xC4\xBF\xB3"), "+=+|+++-+|");
}

TEST(CodePage, EveryByteIsOneVisibleCharacter) {
  for (int byte = 0; byte < 256; ++byte) {
    uint32_t unicode = UnicodeForByte(static_cast<uint8_t>(byte));
    EXPECT_GE(unicode, 0x20u) << byte;                        // no control codes
    EXPECT_FALSE(unicode >= 0x7F && unicode < 0xA0) << byte;  // nor C1 controls
    char ascii = AsciiForByte(static_cast<uint8_t>(byte));
    EXPECT_TRUE(ascii >= 0x20 && ascii < 0x7F) << byte;
    if (byte >= 0x20 && byte < 0x7F) {
      EXPECT_EQ(unicode, static_cast<uint32_t>(byte));
      EXPECT_EQ(ascii, byte);
    }
  }
  EXPECT_EQ(UnicodeForByte(0x00), 0x20u);  // a zero byte shows as a blank
  EXPECT_EQ(UnicodeForByte(0x01), 0x263Au);
  EXPECT_EQ(UnicodeForByte(0x7F), 0x2302u);
}

TEST(CodePage, UnicodeBackToBytes) {
  // Every byte from 0x80 up stands for its own character, so a typed
  // character finds its byte again.
  for (int byte = 0x80; byte < 256; ++byte) {
    EXPECT_EQ(ByteForUnicode(UnicodeForByte(static_cast<uint8_t>(byte))), byte) << byte;
  }
  EXPECT_EQ(ByteForUnicode(U'q'), 'q');
  EXPECT_EQ(ByteForUnicode(U'€'), -1);
  EXPECT_EQ(ByteForUnicode(U'ñ'), -1);
}

}  // namespace
