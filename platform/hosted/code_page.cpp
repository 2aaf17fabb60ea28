// The screen's code page as Unicode, with line-drawing and ASCII stand-ins
// for terminals that cannot show Unicode.
#include "code_page.h"

namespace hosted {

namespace {

// 0x00-0x1F: the pictures a PC shows for control codes (0x00 is a blank).
const uint16_t kControlPictures[32] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  //
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  //
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  //
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};
const char kControlAscii[] = " oo****o#o#**dd*><|!PS_|^v><L-^v";

// 0x80-0xFF: Czech and Slovak letters, then the box drawing and symbols of
// code page 437.
const uint16_t kUpperHalf[128] = {
    // 0x80  Č ü é ď ä Ď Ť č ě Ě Ĺ Í ľ ĺ Ä Á
    0x010C,
    0x00FC,
    0x00E9,
    0x010F,
    0x00E4,
    0x010E,
    0x0164,
    0x010D,  //
    0x011B,
    0x011A,
    0x0139,
    0x00CD,
    0x013E,
    0x013A,
    0x00C4,
    0x00C1,  //
    // 0x90  É ž Ž ô ö Ó ů Ú ý Ö Ü Š Ľ Ý Ř ť
    0x00C9,
    0x017E,
    0x017D,
    0x00F4,
    0x00F6,
    0x00D3,
    0x016F,
    0x00DA,  //
    0x00FD,
    0x00D6,
    0x00DC,
    0x0160,
    0x013D,
    0x00DD,
    0x0158,
    0x0165,  //
    // 0xA0  á í ó ú ň Ň Ů Ô š ř ŕ Ŕ ¼ § « »
    0x00E1,
    0x00ED,
    0x00F3,
    0x00FA,
    0x0148,
    0x0147,
    0x016E,
    0x00D4,  //
    0x0161,
    0x0159,
    0x0155,
    0x0154,
    0x00BC,
    0x00A7,
    0x00AB,
    0x00BB,  //
    // 0xB0  ░ ▒ ▓ │ ┤ ╡ ╢ ╖ ╕ ╣ ║ ╗ ╝ ╜ ╛ ┐
    0x2591,
    0x2592,
    0x2593,
    0x2502,
    0x2524,
    0x2561,
    0x2562,
    0x2556,  //
    0x2555,
    0x2563,
    0x2551,
    0x2557,
    0x255D,
    0x255C,
    0x255B,
    0x2510,  //
    // 0xC0  └ ┴ ┬ ├ ─ ┼ ╞ ╟ ╚ ╔ ╩ ╦ ╠ ═ ╬ ╧
    0x2514,
    0x2534,
    0x252C,
    0x251C,
    0x2500,
    0x253C,
    0x255E,
    0x255F,  //
    0x255A,
    0x2554,
    0x2569,
    0x2566,
    0x2560,
    0x2550,
    0x256C,
    0x2567,  //
    // 0xD0  ╨ ╤ ╥ ╙ ╘ ╒ ╓ ╫ ╪ ┘ ┌ █ ▄ ▌ ▐ ▀
    0x2568,
    0x2564,
    0x2565,
    0x2559,
    0x2558,
    0x2552,
    0x2553,
    0x256B,  //
    0x256A,
    0x2518,
    0x250C,
    0x2588,
    0x2584,
    0x258C,
    0x2590,
    0x2580,  //
    // 0xE0  α ß Γ π Σ σ µ τ Φ Θ Ω δ ∞ φ ε ∩
    0x03B1,
    0x00DF,
    0x0393,
    0x03C0,
    0x03A3,
    0x03C3,
    0x00B5,
    0x03C4,  //
    0x03A6,
    0x0398,
    0x03A9,
    0x03B4,
    0x221E,
    0x03C6,
    0x03B5,
    0x2229,  //
    // 0xF0  ≡ ± ≥ ≤ ⌠ ⌡ ÷ ≈ ° ∙ · √ ⁿ ² ■ (no-break space)
    0x2261,
    0x00B1,
    0x2265,
    0x2264,
    0x2320,
    0x2321,
    0x00F7,
    0x2248,  //
    0x00B0,
    0x2219,
    0x00B7,
    0x221A,
    0x207F,
    0x00B2,
    0x25A0,
    0x00A0,
};
const char kUpperAscii[] =
    "CuedaDTceELIllAA"   // 0x80
    "EzZooOuUyOUSLYRt"   // 0x90
    "aiounNUOsrrR4S<>"   // 0xA0
    "###|++++++|+++++"   // 0xB0
    "++++-++++++++=++"   // 0xC0
    "+++++++++++#####"   // 0xD0
    "aBGpSsmtFTOdfpen"   // 0xE0
    "=+><()/~o..vn2# ";  // 0xF0

using L = LineGlyph;
// 0xB0-0xDF as line-drawing glyphs; double lines fall back to single ones.
const LineGlyph kBoxLines[48] = {
    // 0xB0
    L::kShade,
    L::kShade,
    L::kShade,
    L::kVertical,
    L::kTeeRight,
    L::kTeeRight,
    L::kTeeRight,
    L::kTopRight,
    L::kTopRight,
    L::kTeeRight,
    L::kVertical,
    L::kTopRight,
    L::kBottomRight,
    L::kBottomRight,
    L::kBottomRight,
    L::kTopRight,
    // 0xC0
    L::kBottomLeft,
    L::kTeeBottom,
    L::kTeeTop,
    L::kTeeLeft,
    L::kHorizontal,
    L::kCross,
    L::kTeeLeft,
    L::kTeeLeft,
    L::kBottomLeft,
    L::kTopLeft,
    L::kTeeBottom,
    L::kTeeTop,
    L::kTeeLeft,
    L::kHorizontal,
    L::kCross,
    L::kTeeBottom,
    // 0xD0
    L::kTeeBottom,
    L::kTeeTop,
    L::kTeeTop,
    L::kBottomLeft,
    L::kBottomLeft,
    L::kTopLeft,
    L::kTopLeft,
    L::kCross,
    L::kCross,
    L::kBottomRight,
    L::kTopLeft,
    L::kBlock,
    L::kBlock,
    L::kBlock,
    L::kBlock,
    L::kBlock,
};

}  // namespace

uint32_t UnicodeForByte(uint8_t byte) {
  if (byte < 0x20) return kControlPictures[byte];
  if (byte == 0x7F) return 0x2302;  // ⌂
  if (byte < 0x80) return byte;
  return kUpperHalf[byte - 0x80];
}

int ByteForUnicode(uint32_t unicode) {
  if (unicode >= 0x20 && unicode < 0x7F) return static_cast<int>(unicode);
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    if (kUpperHalf[byte - 0x80] == unicode) return byte;
  }
  return -1;
}

LineGlyph LineGlyphForByte(uint8_t byte) {
  if (byte >= 0xB0 && byte <= 0xDF) return kBoxLines[byte - 0xB0];
  if (byte == 0xFE) return LineGlyph::kBlock;
  return LineGlyph::kNone;
}

char AsciiForByte(uint8_t byte) {
  if (byte < 0x20) return kControlAscii[byte];
  if (byte == 0x7F) return '^';
  if (byte < 0x80) return static_cast<char>(byte);
  return kUpperAscii[byte - 0x80];
}

}  // namespace hosted
