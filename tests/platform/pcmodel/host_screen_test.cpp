// The software PC as a host screen: a text mode of the host's size, the glyph
// plane beside video memory, a resize while a program runs, keys of any
// script, and the console's window on such a screen.
#include "platform/host_screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "pcmodel.h"
#include "platform/console.h"
#include "platform/machine.h"
#include "platform/screen_code_page.h"
#include "platform/screen_size.h"
#include "test_machine.h"

namespace {

CellGlyph Glyph(uint32_t base, uint32_t mark = 0) {
  CellGlyph glyph = {{base, mark, 0, 0}, static_cast<uint8_t>(mark != 0 ? 2 : 1)};
  return glyph;
}
const CellGlyph kRightHalf = {{0, 0, 0, 0}, 0};

BiosRegisters Video(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
  BiosRegisters regs = {ax, bx, cx, dx};
  CallVideoBios(regs);
  return regs;
}

uint16_t Offset(uint8_t column, uint8_t row) {
  return static_cast<uint16_t>((row * testmachine::ScreenColumns() + column) * 2);
}

class HostScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    testmachine::Reset();
    testmachine::SetHostScreenSize(120, 40);
    UseHostScreen();
  }
};

TEST_F(HostScreen, TakesTheSetSizeAsAModeSetOfThatSizeWould) {
  EXPECT_TRUE(HostScreenInUse());
  EXPECT_EQ(testmachine::BiosByte(0x4A), 120);
  EXPECT_EQ(testmachine::BiosByte(0x84), 39);
  EXPECT_EQ(ScreenColumnCount(), 120);
  EXPECT_EQ(ScreenRowCount(), 40);
  EXPECT_EQ(testmachine::Cell(119, 39), 0x0720);
  EXPECT_EQ(testmachine::CursorCol(), 0);
  EXPECT_EQ(testmachine::CursorRow(), 0);
  // A later mode set of the colour text mode keeps the host's size.
  Video(0x0003);
  EXPECT_EQ(Video(0x0F00).ax >> 8, 120);
  EXPECT_EQ(testmachine::BiosByte(0x84), 39);
}

TEST(HostScreenSize, IsClampedToTheLimits) {
  struct Case {
    uint8_t columns, rows, wantColumns, wantRows;
  } cases[] = {
      {10, 5, kMinScreenColumns, kMinScreenRows},
      {255, 200, kMaxScreenColumns, kMaxScreenRows},
      {200, 60, 200, 60},
  };
  for (const Case& c : cases) {
    testmachine::Reset();
    testmachine::SetHostScreenSize(c.columns, c.rows);
    UseHostScreen();
    EXPECT_EQ(ScreenColumnCount(), c.wantColumns) << int(c.columns);
    EXPECT_EQ(ScreenRowCount(), c.wantRows) << int(c.rows);
  }
}

TEST(HostScreenSize, TheBiggestScreenFitsVideoMemoryAndItsLastCellIsReported) {
  testmachine::Reset();
  testmachine::SetHostScreenSize(255, 128);
  UseHostScreen();
  testmachine::ClearEvents();
  FarWriteByte(0xB800, Offset(254, 127), 'Z');
  EXPECT_EQ(testmachine::Char(254, 127), 'Z');
  EXPECT_EQ(testmachine::EventText(), "B800:FEFE=5A");
}

TEST(HostScreenSize, BeforeUseHostScreenTheScreenIsThePcsWhateverTheBiosSays) {
  testmachine::Reset();
  testmachine::SetHostScreenSize(120, 40);
  EXPECT_FALSE(HostScreenInUse());
  testmachine::SetBiosByte(0x4A, 40);
  EXPECT_EQ(ScreenColumnCount(), 80);
  EXPECT_EQ(ScreenRowCount(), 25);
  // Glyphs are the host screen's: before it the cells take the bytes only.
  CellGlyph glyphs[] = {Glyph(0x65E5), kRightHalf};
  WriteGlyphCells(3, 4, glyphs, 2, 0x1E);
  EXPECT_EQ(testmachine::Cell(3, 4), 0x1E00 | kPlaceholderByte);
  EXPECT_EQ(testmachine::GlyphAt(3, 4), nullptr);
  // And a resize of the terminal changes nothing on the DOS form's screen.
  testmachine::ResizeHostScreen(100, 30);
  EXPECT_EQ(testmachine::BiosByte(0x84), 24);
  EXPECT_FALSE(BiosKeyWaiting());
}

// ---- The glyph plane ----------------------------------------------------------

TEST_F(HostScreen, GlyphCellsKeepTheCodePagesByteOrThePlaceholderAndTheirAttribute) {
  CellGlyph glyphs[] = {Glyph(0xE9), Glyph(0x65E5), kRightHalf, Glyph('e', 0x0301), Glyph('Z')};
  WriteGlyphCells(100, 30, glyphs, 5, 0x1E);
  uint8_t eAcute = static_cast<uint8_t>(ScreenByteForUnicode(0xE9));
  EXPECT_EQ(testmachine::Cell(100, 30), 0x1E00 | eAcute);
  EXPECT_EQ(testmachine::Cell(101, 30), 0x1E00 | kPlaceholderByte);
  EXPECT_EQ(testmachine::Cell(102, 30), 0x1E00 | kPlaceholderByte);
  EXPECT_EQ(testmachine::Cell(103, 30), 0x1E00 | kPlaceholderByte);
  EXPECT_EQ(testmachine::Cell(104, 30), 0x1E00 | 'Z');
  EXPECT_EQ(testmachine::ShownRowText(30).substr(100, 9), "é日e\xCC\x81Z");
  ASSERT_NE(testmachine::GlyphAt(102, 30), nullptr);
  EXPECT_EQ(testmachine::GlyphAt(102, 30)->Count, 0);
  EXPECT_EQ(testmachine::GlyphAt(105, 30), nullptr);
}

TEST_F(HostScreen, AGlyphRunIsCutAtTheRowsEnd) {
  CellGlyph glyphs[] = {Glyph('a'), Glyph('b'), Glyph('c')};
  WriteGlyphCells(118, 5, glyphs, 3, 0x07);
  EXPECT_NE(testmachine::GlyphAt(119, 5), nullptr);
  EXPECT_EQ(testmachine::GlyphAt(0, 6), nullptr);
  EXPECT_EQ(testmachine::Char(0, 6), ' ');
  WriteGlyphCells(0, 40, glyphs, 1, 0x07);  // below the screen: nothing
  EXPECT_EQ(testmachine::GlyphAt(0, 40), nullptr);
}

// Every way a cell's bytes are stored takes its glyph away; the cell beside
// it keeps its own unless the store covered it too.
TEST_F(HostScreen, AnyStoreIntoACellTakesItsGlyphAway) {
  struct Case {
    const char* name;
    std::function<void()> store;
    bool neighbourKept;
  } cases[] = {
      {"character byte", [] { FarWriteByte(0xB800, Offset(10, 3), 'x'); }, true},
      {"attribute byte", [] { FarWriteByte(0xB800, Offset(10, 3) + 1, 0x70); }, true},
      {"same byte again", [] { FarWriteByte(0xB800, Offset(10, 3), testmachine::Char(10, 3)); },
       true},
      {"fill", [] { FarFillWords(0xB800, Offset(10, 3), 0x0720, 1); }, true},
      {"copy",
       [] {
         uint8_t b[2] = {'q', 7};
         FarCopyOut(0xB800, Offset(10, 3), b, 2);
       },
       true},
      {"test poke", [] { testmachine::SetCell(10, 3, 'y', 7); }, true},
      {"scroll's blank rows", [] { Video(0x0601, 0x0700, 0x0300, 0x0377); }, false},
      {"clear window", [] { Video(0x0600, 0x0700, 0x0000, 0x2777); }, false},
      {"mode set", [] { Video(0x0003); }, false},
  };
  for (const Case& c : cases) {
    CellGlyph glyphs[] = {Glyph(0x0416), Glyph(0x0436)};
    WriteGlyphCells(10, 3, glyphs, 2, 0x07);
    c.store();
    EXPECT_EQ(testmachine::GlyphAt(10, 3), nullptr) << c.name;
    EXPECT_EQ(testmachine::GlyphAt(11, 3) != nullptr, c.neighbourKept) << c.name;
    Video(0x0003);
  }
}

TEST_F(HostScreen, ScrollsMoveGlyphsWithTheirCellsWithinTheWindow) {
  CellGlyph glyphs[] = {Glyph(0x65E5), kRightHalf};
  WriteGlyphCells(20, 5, glyphs, 2, 0x1F);
  WriteGlyphCells(60, 5, glyphs, 2, 0x1F);  // outside the window's columns
  // Up two lines in rows 2..30, columns 10..49.
  Video(0x0602, 0x0700, 0x020A, 0x1E31);
  ASSERT_NE(testmachine::GlyphAt(20, 3), nullptr);
  EXPECT_EQ(testmachine::GlyphAt(20, 3)->CodePoints[0], 0x65E5u);
  EXPECT_NE(testmachine::GlyphAt(21, 3), nullptr);
  EXPECT_EQ(testmachine::Attr(20, 3), 0x1F);
  EXPECT_EQ(testmachine::GlyphAt(20, 5), nullptr);
  EXPECT_NE(testmachine::GlyphAt(60, 5), nullptr);
  // Down five lines: back past its first row.
  Video(0x0705, 0x0700, 0x020A, 0x1E31);
  EXPECT_EQ(testmachine::GlyphAt(20, 3), nullptr);
  EXPECT_NE(testmachine::GlyphAt(20, 8), nullptr);
  EXPECT_EQ(testmachine::ShownRowText(8).substr(20, 4), "日 ");
  // Scrolled out of the window's top: gone.
  Video(0x0620, 0x0700, 0x020A, 0x1E31);
  EXPECT_EQ(testmachine::GlyphAt(20, 8), nullptr);
  EXPECT_EQ(testmachine::ShownRowText(8).substr(20, 2), "  ");
}

// ---- Resize -----------------------------------------------------------------------

TEST_F(HostScreen, AResizeKeepsEachCellAtItsColumnAndRowAndBlanksNewOnes) {
  testmachine::SetCell(0, 0, 'A', 0x1E);
  testmachine::SetCell(89, 29, 'B', 0x2F);
  testmachine::SetCell(100, 35, 'C', 0x3F);
  CellGlyph glyphs[] = {Glyph(0x0141), Glyph(0x00F3)};
  WriteGlyphCells(88, 10, glyphs, 2, 0x07);  // the second beyond the new edge
  testmachine::ResizeHostScreen(89, 30);
  EXPECT_EQ(ScreenColumnCount(), 89);
  EXPECT_EQ(ScreenRowCount(), 30);
  EXPECT_EQ(testmachine::Cell(0, 0), 0x1E41);
  EXPECT_EQ(testmachine::Cell(88, 29), 0x0720);
  EXPECT_NE(testmachine::GlyphAt(88, 10), nullptr);

  testmachine::ResizeHostScreen(200, 60);
  EXPECT_EQ(testmachine::Cell(0, 0), 0x1E41);
  EXPECT_NE(testmachine::GlyphAt(88, 10), nullptr);
  EXPECT_EQ(testmachine::ShownRowText(10).substr(88, 3), "Ł ");
  // What the narrower screen cut off is gone for good.
  EXPECT_EQ(testmachine::Cell(89, 29), 0x0720);
  EXPECT_EQ(testmachine::Cell(100, 35), 0x0720);
  EXPECT_EQ(testmachine::GlyphAt(89, 10), nullptr);
  EXPECT_EQ(testmachine::Cell(199, 59), 0x0720);
}

TEST_F(HostScreen, ResizesQueueOneWordAheadOfTheKeysTypedBefore) {
  testmachine::TypeText("a");
  testmachine::ResizeHostScreen(100, 30);
  testmachine::ResizeHostScreen(90, 20);
  EXPECT_TRUE(BiosKeyWaiting());
  EXPECT_EQ(BiosReadKey(), kScreenResizedKey);
  EXPECT_EQ(LastKeyCharacter(), 0u);
  EXPECT_EQ(BiosReadKey(), 'a');
  EXPECT_EQ(testmachine::KeysLeft(), 0u);
  EXPECT_EQ(ScreenColumnCount(), 90);
  // A poll alone says a key waits while only the resize does.
  testmachine::ResizeHostScreen(95, 25);
  EXPECT_TRUE(BiosKeyWaiting());
  EXPECT_EQ(BiosReadKey(), kScreenResizedKey);
}

TEST_F(HostScreen, AResizeWhileTheProgramWaitsForAKeyEndsTheWait) {
  int passes = 0;
  testmachine::SetPollHook([&passes] {
    if (++passes == 3) testmachine::ResizeHostScreen(150, 50);
    if (passes == 5) testmachine::TypeText("k");
  });
  EXPECT_EQ(BiosReadKey(), kScreenResizedKey);
  EXPECT_EQ(ScreenRowCount(), 50);
  EXPECT_EQ(BiosReadKey(), 'k');
  EXPECT_FALSE(testmachine::ScriptRanDry());
}

// A program's stores and scrolls from a window it laid out before the
// screen shrank land nowhere outside video memory and the screen stays whole.
TEST_F(HostScreen, WorkFromBeforeAShrinkIsClippedToTheNewScreen) {
  testmachine::ResizeHostScreen(40, 12);
  Video(0x0601, 0x1700, 0x0000, 0x2777);  // the old 120x40 corners
  EXPECT_EQ(testmachine::Cell(39, 11), 0x1720);
  CellGlyph glyphs[] = {Glyph('x'), Glyph('y')};
  WriteGlyphCells(100, 30, glyphs, 2, 0x07);
  WriteGlyphCells(39, 11, glyphs, 2, 0x07);
  EXPECT_NE(testmachine::GlyphAt(39, 11), nullptr);
  EXPECT_EQ(testmachine::GlyphAt(0, 12), nullptr);
  // A store at the old bottom-right cell's offset lies past the new screen.
  std::vector<uint8_t> before = testmachine::ScreenBytes();
  FarFillWords(0xB800, static_cast<uint16_t>((39 * 120 + 119) * 2), 0x0741, 1);
  EXPECT_EQ(testmachine::ScreenBytes(), before);
  EXPECT_NE(testmachine::GlyphAt(39, 11), nullptr);
}

// ---- Keys of any script -----------------------------------------------------------

TEST_F(HostScreen, KeysOfAnyScriptComeAsTheCodePagesByteOrThePlaceholder) {
  testmachine::TypeUtf8("a\xC3\xA9\xE6\x97\xA5\r\xF0\x9F\x98\x80");
  testmachine::TypeKey(-72);
  struct Want {
    uint16_t word;
    uint32_t character;
  } wants[] = {
      {'a', 'a'},
      {static_cast<uint16_t>(ScreenByteForUnicode(0xE9)), 0xE9},
      {kPlaceholderByte, 0x65E5},
      {'\r', '\r'},
      {kPlaceholderByte, 0x1F600},
      {0x4800, 0},
  };
  for (const Want& want : wants) {
    EXPECT_EQ(BiosReadKey(), want.word);
    EXPECT_EQ(LastKeyCharacter(), want.character);
  }
}

TEST(HostScreenKeys, BeforeUseHostScreenKeysOutsideTheCodePageAreDropped) {
  testmachine::Reset();
  testmachine::TypeUtf8(
      "\xE6\x97\xA5"
      "b\xD0\x96");
  EXPECT_TRUE(BiosKeyWaiting());
  EXPECT_EQ(BiosReadKey(), 'b');
  EXPECT_EQ(LastKeyCharacter(), static_cast<uint32_t>('b'));
  EXPECT_FALSE(BiosKeyWaiting());
  // A key of the code page typed as a plain byte tells its character too.
  testmachine::TypeKey(static_cast<uint8_t>(ScreenByteForUnicode(0x010D)));  // č
  BiosReadKey();
  EXPECT_EQ(LastKeyCharacter(), 0x010Du);
}

// ---- The host's rules for one character --------------------------------------------

TEST(HostScreenRules, WidthsAndFoldingFollowUnicodeWhateverTheProcessLocale) {
  struct Case {
    uint32_t character;
    int8_t cells;
    uint32_t folded;
  } cases[] = {
      {'A', 1, 'a'},        {0x0141, 1, 0x0142},    // Ł
      {0x0416, 1, 0x0436},  {0x03A3, 1, 0x03C3},    // Ж, Σ
      {0x03C2, 1, 0x03C3},                          // final sigma meets sigma
      {0x65E5, 2, 0x65E5},  {0x1F600, 2, 0x1F600},  // 日, an emoji
      {0x0301, 0, 0x0301},  {0x07, -1, 0x07},       // a mark, a control
      {0xD800, -1, 0xD800}, {0x110000, -1, 0x110000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScreenCellsOf(c.character), c.cells) << std::hex << c.character;
    EXPECT_EQ(FoldedCharacter(c.character), c.folded) << std::hex << c.character;
  }
}

// ---- The console on a host screen -------------------------------------------------

TEST_F(HostScreen, TheConsolesWholeWindowIsTheHostScreen) {
  ClearWindow();
  EXPECT_EQ(WindowTopLeft, 0x0000);
  EXPECT_EQ(WindowBottomRight, (39 << 8) | 119);
  SetWindow(100, 30, 120, 40);
  EXPECT_EQ(WindowBottomRight, (39 << 8) | 119);
  EXPECT_EQ(testmachine::CursorCol(), 99);
  SetWindow(1, 1, 121, 40);  // past the edge: ignored
  SetWindow(1, 1, 120, 41);
  EXPECT_EQ(WindowTopLeft, (29 << 8) | 99);
}

TEST(HostScreenConsole, TheDosFormKeepsItsWindowLimitsOnAWiderBios) {
  testmachine::Reset();
  testmachine::SetBiosByte(0x4A, 132);
  ClearWindow();
  EXPECT_EQ(WindowBottomRight, (24 << 8) | 79);
  SetWindow(1, 1, 81, 25);
  EXPECT_EQ(WindowBottomRight, (24 << 8) | 79);
}

}  // namespace
