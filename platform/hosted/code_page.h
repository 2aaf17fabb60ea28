// How a screen byte looks in the person's terminal. The screen holds bytes
// of the Kamenický (KEYBCS2) code page: Czech letters at 0x80-0xAF, and the
// box drawing, shading and symbols of code page 437 at 0xB0-0xFF; the bytes
// below 0x20 are the PC's control-code pictures.
#ifndef PLATFORM_HOSTED_CODE_PAGE_H
#define PLATFORM_HOSTED_CODE_PAGE_H

#include <stdint.h>

namespace hosted {

// Line-drawing characters a terminal without Unicode can still show
// (the curses alternate character set).
enum class LineGlyph : uint8_t {
  kNone,
  kHorizontal,
  kVertical,
  kTopLeft,
  kTopRight,
  kBottomLeft,
  kBottomRight,
  kTeeLeft,    // ├: line on the left edge, branch to the right
  kTeeRight,   // ┤
  kTeeTop,     // ┬
  kTeeBottom,  // ┴
  kCross,
  kShade,
  kBlock,
};

// The Unicode character for a screen byte (always one column wide).
uint32_t UnicodeForByte(uint8_t byte);
// The screen byte for a Unicode character, or -1 when the code page has none.
int ByteForUnicode(uint32_t unicode);
// For terminals without Unicode: the line-drawing glyph (kNone for bytes that
// are not lines or blocks), and a printable ASCII stand-in for every byte.
LineGlyph LineGlyphForByte(uint8_t byte);
char AsciiForByte(uint8_t byte);

}  // namespace hosted

#endif
