// PC attribute bytes as terminal colours.
#include "attribute_colours.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using unixhost::AttributeColours;
using unixhost::CellLook;
using unixhost::ColourDepth;
using unixhost::CursesColour;
using unixhost::DepthForTerminal;
using unixhost::PairColours;

// The PC orders colours by blue, green and red bits, while curses uses its own COLOR_ constants.
// The bright PC colours 8 to 15 become 8 plus the matching curses colour.
TEST(AttributeColours, PcColourOrderBecomesCursesOrder) {
  const int16_t expected[16] = {
      COLOR_BLACK,     COLOR_BLUE,        COLOR_GREEN,      COLOR_CYAN,   // 0-3
      COLOR_RED,       COLOR_MAGENTA,     COLOR_YELLOW,     COLOR_WHITE,  // 4-7
      8 + COLOR_BLACK, 8 + COLOR_BLUE,    8 + COLOR_GREEN,  8 + COLOR_CYAN,
      8 + COLOR_RED,   8 + COLOR_MAGENTA, 8 + COLOR_YELLOW, 8 + COLOR_WHITE,
  };
  for (int pc = 0; pc < 16; ++pc)
    EXPECT_EQ(CursesColour(static_cast<uint8_t>(pc)), expected[pc]) << pc;
}

// What the terminal is asked to show for an attribute.
struct Shown {
  int16_t foreground;
  int16_t background;
  bool bold;
  bool blink;
};

// Pair 0 is the terminal's default, taken here to be white on black; other pairs are read back
// from the AttributeColours.
Shown ShownFor(const AttributeColours& colours, uint8_t attribute) {
  CellLook look = colours.LookFor(attribute);
  PairColours pair =
      look.pair == 0 ? PairColours{COLOR_WHITE, COLOR_BLACK} : colours.ColoursOfPair(look.pair);
  return {pair.foreground, pair.background, look.bold, look.blink};
}

// The low nibble is the foreground and bits 4 to 6 the background; bit 7 sets blink. For example,
// 0x9C gives bright red (0xC) on blue (1), blinking.
TEST(AttributeColours, SixteenColours) {
  AttributeColours colours(ColourDepth::kSixteen, true);
  struct Case {
    uint8_t attribute;
    Shown shown;
  } cases[] = {
      {0x07, {COLOR_WHITE, COLOR_BLACK, false, false}},      // pair 0
      {0x1E, {8 + COLOR_YELLOW, COLOR_BLUE, false, false}},  // yellow on blue
      {0x4F, {8 + COLOR_WHITE, COLOR_RED, false, false}},
      {0x30, {COLOR_BLACK, COLOR_CYAN, false, false}},
      {0x00, {COLOR_BLACK, COLOR_BLACK, false, false}},
      {0x9C, {8 + COLOR_RED, COLOR_BLUE, false, true}},  // blink keeps background 1
      {0xF1, {COLOR_BLUE, COLOR_WHITE, false, true}},
  };
  for (const Case& c : cases) {
    Shown shown = ShownFor(colours, c.attribute);
    EXPECT_EQ(shown.foreground, c.shown.foreground) << std::hex << int(c.attribute);
    EXPECT_EQ(shown.background, c.shown.background) << std::hex << int(c.attribute);
    EXPECT_EQ(shown.bold, c.shown.bold) << std::hex << int(c.attribute);
    EXPECT_EQ(shown.blink, c.shown.blink) << std::hex << int(c.attribute);
  }
}

// With eight colours, a bright foreground is shown as its base colour plus bold. 0x1E (0xE) is
// yellow and bold, while 0x16 (6) is yellow and plain.
TEST(AttributeColours, EightColoursShowBrightAsBold) {
  AttributeColours colours(ColourDepth::kEight, false);
  Shown yellow = ShownFor(colours, 0x1E);
  EXPECT_EQ(yellow.foreground, COLOR_YELLOW);
  EXPECT_EQ(yellow.background, COLOR_BLUE);
  EXPECT_TRUE(yellow.bold);
  Shown brown = ShownFor(colours, 0x16);
  EXPECT_EQ(brown.foreground, COLOR_YELLOW);
  EXPECT_FALSE(brown.bold);
  // With false as the second argument, blink is never set.
  EXPECT_FALSE(ShownFor(colours, 0x87).blink);  // the terminal cannot blink
  // For 0xC7, bits 4 to 6 give 4 (red); bit 7 is not part of the background.
  EXPECT_EQ(ShownFor(colours, 0xC7).background, COLOR_RED);
}

TEST(AttributeColours, EveryCombinationHasItsOwnPairWithinTheTerminal) {
  for (ColourDepth depth : {ColourDepth::kEight, ColourDepth::kSixteen}) {
    AttributeColours colours(depth, true);
    std::set<int> pairs;
    for (int attribute = 0; attribute < 256; ++attribute) {
      CellLook look = colours.LookFor(static_cast<uint8_t>(attribute));
      EXPECT_GE(look.pair, 0);
      EXPECT_LT(look.pair, colours.PairCount());
      // Only attributes below 0x80 are counted, since bit 7 changes neither colour. Bold is folded
      // in so that eight-colour bright foregrounds count apart from plain ones.
      if (attribute < 0x80) pairs.insert(look.pair * 2 + (look.bold ? 1 : 0));
      // The pair's colours are the attribute's colours.
      Shown shown = ShownFor(colours, static_cast<uint8_t>(attribute));
      // Sixteen colours keep the whole low nibble as foreground; eight colours keep only its low
      // three bits.
      int foreground = attribute & (depth == ColourDepth::kSixteen ? 0x0F : 0x07);
      EXPECT_EQ(shown.foreground, CursesColour(static_cast<uint8_t>(foreground))) << attribute;
      EXPECT_EQ(shown.background, CursesColour(static_cast<uint8_t>((attribute >> 4) & 7)))
          << attribute;
    }
    // 8 colours: 64 pairs, each plain or bold.
    EXPECT_EQ(static_cast<int>(pairs.size()), 128);
  }
}

// As the PC's monochrome display shows them; every pair of the picker's
// default attributes that meet on a screen looks different.
TEST(AttributeColours, MonochromeAsTheMonochromeDisplay) {
  // Without colour there are no pairs, so each attribute is shown only through bold, blink,
  // reverse and underline.
  AttributeColours colours(ColourDepth::kNone, true);
  struct Case {
    uint8_t attribute;
    bool bold, blink, reverse, underline;
  } cases[] = {
      {0x07, false, false, false, false},  // the shell's screen
      {0x70, false, false, true, false},   // menu rows, frame and title
      {0x30, false, false, false, false},  // the current row
      {0x1E, true, false, false, false},   // the edit field
      {0x4E, true, false, false, false},   // the no-file box
      {0x01, false, false, false, true},  {0x09, true, false, false, true},
      {0x0F, true, false, false, false},  {0x78, true, false, true, false},
      {0xF0, false, true, true, false},   {0x7F, true, false, false, false},
      {0x11, false, false, false, false},
  };
  auto look = [](const CellLook& l) {
    return std::vector<bool>{l.bold, l.blink, l.reverse, l.underline};
  };
  for (const Case& c : cases) {
    EXPECT_EQ(look(colours.LookFor(c.attribute)),
              (std::vector<bool>{c.bold, c.blink, c.reverse, c.underline}))
        << std::hex << int(c.attribute);
  }
  // The picker's default attributes that appear together must not collapse into the same look.
  const uint8_t pairs[][2] = {{0x70, 0x30}, {0x70, 0x1E}, {0x30, 0x1E}, {0x70, 0x4E},
                              {0x30, 0x4E}, {0x07, 0x70}, {0x07, 0x1E}, {0x07, 0x4E}};
  for (const auto& pair : pairs) {
    EXPECT_NE(look(colours.LookFor(pair[0])), look(colours.LookFor(pair[1])))
        << std::hex << int(pair[0]) << " " << int(pair[1]);
  }
  EXPECT_EQ(colours.PairCount(), 0);
}

TEST(AttributeColours, DepthFromWhatTheTerminalReports) {
  // The first argument false gives no colour, whatever the counts.
  EXPECT_EQ(DepthForTerminal(false, 256, 65536), ColourDepth::kNone);
  EXPECT_EQ(DepthForTerminal(true, 256, 65536), ColourDepth::kSixteen);
  EXPECT_EQ(DepthForTerminal(true, 16, 256), ColourDepth::kSixteen);
  EXPECT_EQ(DepthForTerminal(true, 8, 64), ColourDepth::kEight);
  // Sixteen colours with only 64 pairs fall back to eight colours. The sixteen-colour looks use
  // 128 distinct pairs.
  EXPECT_EQ(DepthForTerminal(true, 16, 64), ColourDepth::kEight);
  // Eight colours with only 8 pairs gives no colour depth.
  EXPECT_EQ(DepthForTerminal(true, 8, 8), ColourDepth::kNone);
}

}  // namespace
