// The cells a long name takes, as the menu counts them for its width,
// against the shown characters the rows draw: marks, the placeholder and
// double-width characters where they are easiest to miscount.
#include "table/name_glyphs.h"

#include <gtest/gtest.h>

#include <string>

#include "test_machine.h"

namespace {

TEST(NameGlyphs, ShownCellCountIsWhatTheRowDraws) {
  struct Case {
    const char* what;
    std::string name;
    uint16_t cells;
  };
  const Case cases[] = {
      {"ASCII", "notes.txt", 9},
      {"two-byte letters", "\xC5\x81\xC3\xB3\x64\xC5\xBA", 4},       // Łódź
      {"wide characters", "\xE6\x97\xA5\xE6\x9C\xAC\x61", 5},        // 日本a
      {"an emoji", "\xF0\x9F\x8E\x89!", 3},                          // 🎉!
      {"a mark joins its letter", "e\xCC\x81t", 2},                  // e + U+0301, t
      {"a mark joins a wide character", "\xE6\x97\xA5\xCC\x81", 2},  // 日 + U+0301
      {"a leading mark is the placeholder", "\xCC\x81\x61", 2},
      {"marks after a leading mark join it", "\xCC\x81\xCC\x82\x61", 2},
      {"an invalid byte, its mark joining it", "a\xFF\xCC\x81\x62", 3},
      {"a cut sequence, byte by byte", "a\xE6\x97", 3},
      {"a control character", "a\x01\x62", 3},
      {"a C1 control", "a\xC2\x85\x62", 3},
      {"nothing", "", 0},
  };
  testmachine::Reset();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const uint16_t length = static_cast<uint16_t>(c.name.size());
    EXPECT_EQ(ShownCellCount(c.name.data(), length), c.cells);
    uint16_t drawn = 0;
    for (uint16_t i = 0; i < length;) drawn += NextShownCharacter(c.name.data(), length, i).Cells;
    EXPECT_EQ(drawn, c.cells);
  }
}

}  // namespace
