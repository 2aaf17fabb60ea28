// The window layer: clipped writes, the frame with its title and shrink,
// saving and restoring cells and window state, and where video memory is.
#include "screens/window_layer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen_test_support.h"

namespace {

using screentest::Chars;

// The eight frame bytes in the order DrawFrame uses them, as the frame tests show: top-left, top
// rule, top-right, the two sides, bottom-left, bottom rule, bottom-right.
const char kSingle[8] = {'\xDA', '\xC4', '\xBF', '\xB3', '\xB3', '\xC0', '\xC4', '\xD9'};

// Each test starts from a reset machine with a known pattern on screen, so any changed cell shows
// against it. StartConsole comes last and leaves the window as the whole 80 x 25 screen, as
// WholeScreenRectIsTheScreen checks.
class WindowLayer : public ::testing::Test {
 protected:
  void SetUp() override {
    testmachine::Reset();
    screentest::PatternScreen();
    StartConsole();
  }
};

// A 20 x 5 window at screen columns 10..29, rows 5..9 (0-based).
void UseTestWindow() {
  // SetWindow takes 1-based inclusive corners, column then row: 11..30 and 6..10 become 0-based
  // screen columns 10..29 and rows 5..9.
  SetWindow(11, 6, 30, 10);
}

// One call and the cells it must change: the written cells run right from screenColumn on
// screenRow. Every other byte must equal the screen as it was before the call.
struct ClipCase {
  const char* what;
  uint8_t x;
  uint8_t y;
  std::string text;  // WriteTextAt when not empty or when count is 0xFF
  int count;         // WriteCharsAt when >= 0
  int screenColumn;  // first cell written, -1 for none
  int screenRow;
  int written;
};

TEST_F(WindowLayer, RunsAreDroppedOutsideTheWindowAndCutAtItsRightEdge) {
  // Window coordinates are 1-based. At x 18 in the 20-wide window only 18, 19 and 20 fit, which
  // land on screen columns 27 to 29 of row 6. An x of 0 or past 20, or a y of 0 or past 5, writes
  // nothing.
  const ClipCase cases[] = {
      {"text at W-2 keeps 3", 18, 2, "0123456789", -1, 27, 6, 3},
      {"text at W+1", 21, 2, "0123456789", -1, -1, 0, 0},
      {"text at x 0", 0, 2, "0123456789", -1, -1, 0, 0},
      {"text at y 0", 1, 0, "0123456789", -1, -1, 0, 0},
      {"text at H+1", 1, 6, "0123456789", -1, -1, 0, 0},
      {"empty text", 1, 1, "", -1, -1, 0, 0},
      {"text fits on the last row", 1, 5, "abc", -1, 10, 9, 3},
      {"fill at W-2 keeps 3", 18, 1, "", 10, 27, 5, 3},
      {"fill of 0", 1, 1, "", 0, -1, 0, 0},
      {"fill at x 0", 0, 1, "", 5, -1, 0, 0},
      {"fill at the right edge", 20, 3, "", 1, 29, 7, 1},
  };
  for (const ClipCase& c : cases) {
    SCOPED_TRACE(c.what);
    // SetUp runs again so that each case starts from the same pattern and console; the fixture's
    // own call covers only the first case.
    SetUp();
    UseTestWindow();
    std::vector<uint8_t> before = testmachine::ScreenBytes();
    if (c.count >= 0) {
      WriteCharsAt(c.x, c.y, static_cast<uint8_t>(c.count), '#', 0x5A);
    } else {
      // Any case with count -1 writes its text, the empty text included, so the empty case checks
      // that a zero length writes nothing.
      WriteTextAt(c.x, c.y, c.text.data(), static_cast<uint8_t>(c.text.size()), 0x5A);
    }
    std::vector<uint8_t> expected = before;
    for (int i = 0; i < c.written; ++i) {
      // Each screen cell is two bytes, character then attribute, on 80-column rows. The first
      // case's first cell, row 6 column 27, is at (6 * 80 + 27) * 2 = 1014.
      size_t at = static_cast<size_t>((c.screenRow * 80 + c.screenColumn + i) * 2);
      expected[at] = static_cast<uint8_t>(c.count >= 0 ? '#' : c.text[static_cast<size_t>(i)]);
      expected[at + 1] = 0x5A;
    }
    EXPECT_TRUE(testmachine::ScreenBytes() == expected) << testmachine::ScreenText();
  }
}

// There is no SetWindow here, so the window is the whole screen from StartConsole. Both x 0 and y
// 0 must be dropped rather than land on the last column or row.
TEST_F(WindowLayer, ColumnZeroWrapsInEightBitsAndNeverWrites) {
  // At left 0, x - 1 wraps to 255 without a carry; it still lies beyond the
  // right edge.
  std::vector<uint8_t> before = testmachine::ScreenBytes();
  WriteTextAt(0, 1, "abc", 3, 0x1F);
  WriteCharsAt(1, 0, 3, 'x', 0x1F);
  EXPECT_TRUE(testmachine::ScreenBytes() == before);
}

struct TitleCase {
  std::string title;
  std::string topLine;  // the 20 characters of the frame's top line
};

TEST_F(WindowLayer, FrameCentresItsTitleAndCutsItToTheInnerWidth) {
  // Eighteen rule bytes, the inner width of the 20-wide frame. "Title" is centred in it, with (18
  // - 5) = 13 rule bytes split 6 before and 7 after.
  std::string rule(18, '\xC4');
  const TitleCase cases[] = {
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd",
       "\xDA"
       "ABCDEFGHIJKLMNOPQR"
       "\xBF"},
      {"Title", "\xDA" + rule.substr(0, 6) + "Title" + rule.substr(0, 7) + "\xBF"},
      {"", "\xDA" + rule + "\xBF"},
      // Only 63 characters of a long title count before the cut.
      {std::string(70, 'x'), "\xDA" + std::string(18, 'x') + "\xBF"},
  };
  for (const TitleCase& c : cases) {
    SCOPED_TRACE(c.title);
    SetUp();
    std::vector<uint8_t> before = testmachine::ScreenBytes();
    // This window, columns 10..29 and rows 5..8, is the frame itself. DrawFrame draws on its
    // border and then shrinks the window by one on every side.
    SetWindow(11, 6, 30, 9);  // 20 x 4
    DrawFrame(c.title.data(), static_cast<uint8_t>(c.title.size()), kSingle, 0x4F, 0x17);
    EXPECT_EQ(Chars(10, 5, 20), c.topLine);
    for (int i = 0; i < 20; ++i) {
      // Title cells take the title attribute 0x4F; the corners and the rule take the frame
      // attribute 0x17.
      bool inTitle = !c.title.empty() && c.topLine[static_cast<size_t>(i)] != '\xC4' && i > 0 && i < 19;
      EXPECT_EQ(testmachine::Attr(static_cast<uint8_t>(10 + i), 5), inTitle ? 0x4F : 0x17) << i;
    }
    // Side bytes go only in the first and last columns; the cells between them keep the pattern.
    EXPECT_EQ(Chars(10, 6, 20), "\xB3" + screentest::TextIn(before, 11, 6, 18) + "\xB3");
    EXPECT_EQ(Chars(10, 8, 20), "\xC0" + rule + "\xD9");
    // The inside is untouched and is now the window.
    EXPECT_EQ(Chars(11, 6, 18), screentest::TextIn(before, 11, 6, 18));
    // Row in the high byte, column in the low, both 0-based. After the shrink the window is rows
    // 6..7 and columns 11..28, which is 18 x 2.
    EXPECT_EQ(WindowTopLeft, 0x060B);
    EXPECT_EQ(WindowBottomRight, 0x071C);
  }
}

TEST_F(WindowLayer, FrameTwoRowsHighHasNoSideRows) {
  std::vector<uint8_t> before = testmachine::ScreenBytes();
  // The window is two rows high, columns 10..15 and rows 5..6. The top and bottom lines take both
  // rows, and row 7 below stays as it was.
  SetWindow(11, 6, 16, 7);
  DrawFrame("", 0, kSingle, 0x70, 0x70);
  EXPECT_EQ(Chars(10, 5, 6), "\xDA\xC4\xC4\xC4\xC4\xBF");
  EXPECT_EQ(Chars(10, 6, 6), "\xC0\xC4\xC4\xC4\xC4\xD9");
  EXPECT_EQ(screentest::TextIn(testmachine::ScreenBytes(), 10, 7, 6),
            screentest::TextIn(before, 10, 7, 6));
}

TEST_F(WindowLayer, SavedCellsComeBackAfterFrameAndWrites) {
  std::vector<uint8_t> before = testmachine::ScreenBytes();
  UseTestWindow();
  uint16_t topLeft = WindowTopLeft;
  uint16_t bottomRight = WindowBottomRight;
  // Two bytes per cell over the whole 20 x 5 window, the frame's border included.
  ASSERT_EQ(WindowRectBytes(), 20 * 5 * 2);
  std::vector<uint8_t> buffer(WindowRectBytes());
  SaveWindowRect(buffer.data());
  DrawFrame("Title", 5, kSingle, 0x70, 0x70);
  WriteTextAt(1, 1, "inside the frame, cut", 21, 0x1E);
  WriteCharsAt(1, 3, 200, '*', 0x2E);
  // ExpandWindow undoes the shrink from DrawFrame, back to the saved 20 x 5 rectangle.
  // RestoreWindowRect comes after it, so the 200 saved bytes go back over the same cells they came
  // from.
  ExpandWindow();
  EXPECT_EQ(WindowTopLeft, topLeft);
  EXPECT_EQ(WindowBottomRight, bottomRight);
  RestoreWindowRect(buffer.data());
  EXPECT_TRUE(testmachine::ScreenBytes() == before);
}

TEST_F(WindowLayer, WholeScreenRectIsTheScreen) {
  // 80 x 25 cells at two bytes each.
  EXPECT_EQ(WindowRectBytes(), 4000);
  std::vector<uint8_t> buffer(4000);
  SaveWindowRect(buffer.data());
  EXPECT_TRUE(buffer == testmachine::ScreenBytes());
}

TEST_F(WindowLayer, WindowStateComesBackWithTheCursorRelativeToIt) {
  UseTestWindow();
  // The cursor is at window column 3, row 2, 1-based: screen column 10 + 2 = 12 and row 5 + 1 = 6.
  // That is where it must come back after the full-screen window and the later cursor move.
  MoveCursor(3, 2);
  TextAttribute = 0x1F;
  WindowState state;
  SaveWindowState(state);
  SetWindow(1, 1, 80, 25);
  MoveCursor(70, 20);
  TextAttribute = 0x02;
  RestoreWindowState(state);
  EXPECT_EQ(WindowTopLeft, 0x050A);
  EXPECT_EQ(WindowBottomRight, 0x091D);
  EXPECT_EQ(testmachine::CursorCol(), 12);
  EXPECT_EQ(testmachine::CursorRow(), 6);
  EXPECT_EQ(TextAttribute, 0x1F);
}

// The byte at 0x49 is set as the mode and the byte at 0x4A as the row length in columns. Mode 7
// puts the cells in segment 0xB000, the others in 0xB800.
TEST(WindowLayerVideo, SegmentAndRowLengthComeFromTheBiosBytes) {
  struct Case {
    uint8_t mode;
    uint8_t columns;
    uint16_t segment;
    uint16_t offset;  // of the cell at screen column 3, row 2
  };
  const Case cases[] = {{3, 80, 0xB800, (2 * 80 + 3) * 2},
                        {7, 80, 0xB000, (2 * 80 + 3) * 2},
                        {3, 40, 0xB800, (2 * 40 + 3) * 2}};
  for (const Case& c : cases) {
    testmachine::Reset();
    testmachine::SetBiosByte(0x49, c.mode);
    StartConsole();
    // The columns are set after StartConsole, so the offset shows that the row length is read at
    // each write, not kept from start-up.
    testmachine::SetBiosByte(0x4A, c.columns);
    testmachine::ClearEvents();
    // Window coordinates 4, 3 on the full screen are screen column 3, row 2. With 40 columns the
    // cell is at (2 * 40 + 3) * 2 = 166 and its attribute at 167.
    WriteTextAt(4, 3, "A", 1, 0x1E);
    ASSERT_EQ(testmachine::Events().size(), 2u);
    EXPECT_EQ(testmachine::Events()[0].segment, c.segment);
    EXPECT_EQ(testmachine::Events()[0].offset, c.offset);
    EXPECT_EQ(testmachine::Events()[1].offset, c.offset + 1);
    // The mode byte is read again for the next run.
    testmachine::SetBiosByte(0x49, c.mode == 7 ? 3 : 7);
    testmachine::ClearEvents();
    WriteCharsAt(4, 3, 1, 'B', 0x1E);
    ASSERT_FALSE(testmachine::Events().empty());
    EXPECT_EQ(testmachine::Events()[0].segment, c.mode == 7 ? 0xB800 : 0xB000);
  }
}

}  // namespace
