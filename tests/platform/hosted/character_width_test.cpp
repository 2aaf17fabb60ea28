// The cells of a character on a Unicode console: each class, and the edges
// of the ranges where one class meets the next (where a table goes wrong).
#include "character_width.h"

#include <gtest/gtest.h>

namespace {

using hosted::CharacterCells;

struct Case {
  uint32_t character;
  int cells;
  const char* what;
};

const Case kCases[] = {
    // Controls and what is no character.
    {0x00, -1, "NUL"},
    {0x1F, -1, "last C0 control"},
    {0x7F, -1, "DEL"},
    {0x80, -1, "first C1 control"},
    {0x9F, -1, "last C1 control"},
    {0xD800, -1, "first surrogate"},
    {0xDFFF, -1, "last surrogate"},
    {0xFDD0, -1, "first noncharacter of the Arabic block"},
    {0xFDEF, -1, "last noncharacter of the Arabic block"},
    {0xFFFE, -1, "noncharacter FFFE"},
    {0xFFFF, -1, "noncharacter FFFF"},
    {0x1FFFE, -1, "noncharacter of plane 1"},
    {0x10FFFF, -1, "last code point, a noncharacter"},
    {0x110000, -1, "beyond Unicode"},
    {0xFFFFFFFF, -1, "far beyond Unicode"},
    // One cell: ASCII, Latin with accents, Greek, Cyrillic, what borders the
    // other classes.
    {0x20, 1, "space"},
    {0x7E, 1, "tilde"},
    {0xA0, 1, "no-break space, after C1"},
    {0xE9, 1, "precomposed e acute"},
    {0x141, 1, "L with stroke"},
    {0x3A9, 1, "Greek Omega"},
    {0x416, 1, "Cyrillic Zhe"},
    {0x370, 1, "after the combining diacritics"},
    {0xE000, 1, "first private use character"},
    {0xFF61, 1, "halfwidth katakana full stop"},
    {0x2500, 1, "box drawing"},
    {0x25A0, 1, "black square, the placeholder"},
    // Zero cells: marks and joiners.
    {0x300, 0, "combining grave"},
    {0x301, 0, "combining acute"},
    {0x36F, 0, "last combining diacritic"},
    {0x20DD, 0, "combining enclosing circle (Me)"},
    {0x200B, 0, "zero-width space"},
    {0x200D, 0, "zero-width joiner"},
    {0x2060, 0, "word joiner"},
    {0xFE0F, 0, "variation selector 16"},
    {0xE0100, 0, "variation selector 17"},
    {0x1160, 0, "Hangul medial vowel"},
    {0x3099, 0, "combining kana voiced mark"},
    {0xE0067, 0, "emoji tag"},
    // Two cells.
    {0x1100, 2, "Hangul leading consonant"},
    {0x3041, 2, "hiragana small a"},
    {0x30AB, 2, "katakana ka"},
    {0x4E00, 2, "first CJK ideograph"},
    {0x65E5, 2, "CJK sun (nichi)"},
    {0x9FFF, 2, "last of the CJK block"},
    {0xAC00, 2, "first Hangul syllable"},
    {0xD55C, 2, "Hangul han"},
    {0xD7A3, 2, "last Hangul syllable"},
    {0xFF01, 2, "fullwidth exclamation mark"},
    {0xFF21, 2, "fullwidth A"},
    {0x1F600, 2, "grinning face"},
    {0x1F4C1, 2, "file folder emoji"},
    {0x20000, 2, "CJK extension B"},
    {0x2FFFD, 2, "unassigned in the ideograph plane"},
};

TEST(CharacterWidth, CellsOfEachClassAndAtTheEdges) {
  for (const Case& c : kCases) {
    EXPECT_EQ(CharacterCells(c.character), c.cells) << std::hex << c.character << " " << c.what;
  }
}

// Whole blocks, not only their edges: a range out of order in the table
// makes the binary search miss it from some starting points only, leaving a
// mark or an ideograph in the middle of a block at one cell.
TEST(CharacterWidth, WholeBlocksOfMarksAndIdeographs) {
  const uint32_t blocks[][2] = {
      {0x300, 0x36F}, {0x1AB0, 0x1ABD}, {0x1DC0, 0x1DFF}, {0x20D0, 0x20DC}, {0xFE20, 0xFE2F}};
  for (const auto& block : blocks) {
    for (uint32_t c = block[0]; c <= block[1]; ++c) {
      EXPECT_EQ(CharacterCells(c), 0) << std::hex << c;
    }
  }
  for (uint32_t c = 0x4E00; c <= 0x9FFF; ++c) {
    ASSERT_EQ(CharacterCells(c), 2) << std::hex << c;
  }
  for (uint32_t c = 0xAC00; c <= 0xD7A3; ++c) {
    ASSERT_EQ(CharacterCells(c), 2) << std::hex << c;
  }
}

}  // namespace
