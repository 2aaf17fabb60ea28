// How a PC attribute byte (background in the high nibble, bit 7 blink,
// foreground in the low nibble) is shown in the person's terminal, for the
// colours that terminal has.
#ifndef PLATFORM_UNIX_ATTRIBUTE_COLOURS_H
#define PLATFORM_UNIX_ATTRIBUTE_COLOURS_H

#include <stdint.h>

namespace unixhost {

enum class ColourDepth : uint8_t {
  kNone,     // monochrome: as the PC's monochrome display shows attributes
  kEight,    // 8 colours: bright foregrounds as bold
  kSixteen,  // 16 colours (the bright ones at 8-15)
};

// The curses number (COLOR_BLACK...) of a PC colour 0-15: the PC counts
// black, blue, green, cyan, red, magenta, brown, light grey, curses black,
// red, green, yellow, blue, magenta, cyan, white; bright ones 8 higher.
int16_t CursesColour(uint8_t pcColour);

struct CellLook {
  int16_t pair;  // colour pair; 0 is curses' own white on black
  bool bold;
  bool blink;
  bool reverse;
  bool underline;
};

struct PairColours {
  int16_t foreground;
  int16_t background;
};

class AttributeColours {
 public:
  AttributeColours(ColourDepth depth, bool canBlink) : depth_(depth), canBlink_(canBlink) {}

  ColourDepth Depth() const { return depth_; }
  CellLook LookFor(uint8_t attribute) const;

  // Pairs 1 .. PairCount() - 1 are to be set up with init_pair as below; pair
  // 0 is light grey on black, which curses fixes as its default.
  int PairCount() const;
  PairColours ColoursOfPair(int pair) const;

 private:
  ColourDepth depth_;
  bool canBlink_;
};

// The depth to use for what the terminal reports (COLORS, COLOR_PAIRS).
ColourDepth DepthForTerminal(bool hasColours, int colours, int pairs);

}  // namespace unixhost

#endif
