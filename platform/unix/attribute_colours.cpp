// PC attribute bytes as curses colour pairs and video attributes.
#include "attribute_colours.h"

namespace unixhost {

namespace {

// PC colour 0-7 -> curses colour 0-7.
const int16_t kPcToCurses[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Light grey on black is curses' pair 0; its slot in the plain numbering
// (background * colours + foreground) is 7, so the two trade places.
const int kDefaultSlot = 7;

int SwapWithDefault(int slot) {
  if (slot == kDefaultSlot) return 0;
  if (slot == 0) return kDefaultSlot;
  return slot;
}

}  // namespace

int16_t CursesColour(uint8_t pcColour) {
  return static_cast<int16_t>(kPcToCurses[pcColour & 7] + ((pcColour & 8) ? 8 : 0));
}

CellLook AttributeColours::LookFor(uint8_t attribute) const {
  uint8_t foreground = attribute & 0x0F;
  uint8_t background = (attribute >> 4) & 0x07;
  CellLook look = {0, false, canBlink_ && (attribute & 0x80) != 0, false, false};
  switch (depth_) {
    case ColourDepth::kSixteen:
      look.pair = static_cast<int16_t>(SwapWithDefault(background * 16 + foreground));
      break;
    case ColourDepth::kEight:
      look.pair = static_cast<int16_t>(SwapWithDefault(background * 8 + (foreground & 7)));
      look.bold = (foreground & 8) != 0;
      break;
    case ColourDepth::kNone:
      // The monochrome adapter's rules: intensity is bold, a dark
      // foreground on light grey is reverse video, blue on black is
      // underlined, and every other attribute is plain. So the picker's
      // rows in black on light grey stand apart from its current row in
      // black on cyan, which a lightness rule would reverse alike.
      look.bold = (foreground & 8) != 0;
      look.reverse = background == 7 && (foreground & 7) == 0;
      look.underline = background == 0 && (foreground & 7) == 1;
      break;
  }
  return look;
}

int AttributeColours::PairCount() const {
  switch (depth_) {
    case ColourDepth::kSixteen:
      return 128;
    case ColourDepth::kEight:
      return 64;
    case ColourDepth::kNone:
      break;
  }
  return 0;
}

PairColours AttributeColours::ColoursOfPair(int pair) const {
  int slot = SwapWithDefault(pair);
  int colours = depth_ == ColourDepth::kSixteen ? 16 : 8;
  PairColours result = {CursesColour(static_cast<uint8_t>(slot % colours)),
                        CursesColour(static_cast<uint8_t>(slot / colours))};
  return result;
}

ColourDepth DepthForTerminal(bool hasColours, int colours, int pairs) {
  if (!hasColours) return ColourDepth::kNone;
  if (colours >= 16 && pairs >= 128) return ColourDepth::kSixteen;
  if (colours >= 8 && pairs >= 64) return ColourDepth::kEight;
  return ColourDepth::kNone;
}

}  // namespace unixhost
