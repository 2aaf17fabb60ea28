// The console's window, clearing, cursor, line insert and delete, and
// whole-screen save and restore.
#include "console_fixture.h"

namespace {

using ScreenOps = ConsoleTest;

// Each case starts from a reset machine with the window 21,3 to 40,8 and the cursor at 25,5, so a
// rejected call shows by leaving both unchanged. Corners are one-based and must lie within 80 by
// 25, with the left not past the right and the top not below the bottom. One-cell windows such as
// 5,5,5,5 and 80,25,80,25 are accepted.
TEST_F(ScreenOps, SetWindowAcceptsOnlyCornersOnTheScreenInOrder) {
  struct Case {
    int16_t x1, y1, x2, y2;
    bool accepted;
  };
  const Case cases[] = {
      {1, 1, 80, 25, true},  {11, 6, 30, 15, true}, {5, 5, 5, 5, true},     {80, 25, 80, 25, true},
      {0, 1, 10, 10, false}, {1, 0, 10, 10, false}, {1, 1, 81, 25, false},  {1, 1, 80, 26, false},
      {10, 1, 9, 5, false},  {1, 10, 5, 9, false},  {-1, 1, 10, 10, false}, {1, 1, 300, 5, false},
  };
  for (const Case& c : cases) {
    testmachine::Reset();
    SetWindow(21, 3, 40, 8);
    testmachine::SetCursor(25, 5);
    SetWindow(c.x1, c.y1, c.x2, c.y2);
    SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << "," << c.x2 << "," << c.y2);
    if (c.accepted) {
      // Each window word holds the zero-based row in the high byte and the column in the low byte.
      // For example, 11,6 packs to (5 << 8) | 10 = 0x050A.
      EXPECT_EQ(WindowTopLeft, (c.y1 - 1) << 8 | (c.x1 - 1));
      EXPECT_EQ(WindowBottomRight, (c.y2 - 1) << 8 | (c.x2 - 1));
      // An accepted window also homes the cursor to its top-left corner.
      EXPECT_EQ(testmachine::CursorCol(), c.x1 - 1);
      EXPECT_EQ(testmachine::CursorRow(), c.y1 - 1);
    } else {
      // This is the window set before the call: (3-1) << 8 | (21-1) = 0x0214, and (8-1) << 8 |
      // (40-1) = 0x0727.
      EXPECT_EQ(WindowTopLeft, 0x0214);
      EXPECT_EQ(WindowBottomRight, 0x0727);
      EXPECT_EQ(testmachine::CursorCol(), 25);
      EXPECT_EQ(testmachine::CursorRow(), 5);
    }
  }
}

TEST_F(ScreenOps, ClearWindowBlanksOnlyTheWindowAndHomesTheCursor) {
  FillPattern();
  SetWindow(11, 6, 30, 15);
  TextAttribute = 0x5A;
  testmachine::SetCursor(20, 12);
  ClearWindow();
  for (uint8_t row = 0; row < 25; ++row) {
    for (uint8_t column = 0; column < 80; ++column) {
      // The one-based window 11,6 to 30,15 covers zero-based columns 10 to 29 and rows 5 to 14. A
      // blank there is a space in the low byte under attribute 0x5A, giving 0x5A20.
      bool inside = column >= 10 && column <= 29 && row >= 5 && row <= 14;
      ASSERT_EQ(testmachine::Cell(column, row), inside ? 0x5A20 : PatternCell(column, row))
          << int(column) << "," << int(row);
    }
  }
  EXPECT_EQ(testmachine::CursorCol(), 10);
  EXPECT_EQ(testmachine::CursorRow(), 5);
  // The cursor goes to the window's corner at screen 10,5, which reads back window-relative as
  // 1,1.
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_EQ(CursorRow(), 1);
}

TEST_F(ScreenOps, MoveCursorIsWindowRelativeAndIgnoresPlacesOutside) {
  struct Case {
    uint8_t x, y;
    bool moves;
    uint8_t column, row;  // screen, when it moves
  };
  // The window is 20 columns by 10 rows, so only x 1..20 and y 1..10 move the cursor. For example,
  // 20,10 lands on screen column 10+19 = 29 and row 5+9 = 14. Zero, one past the edge and 255
  // leave the cursor at 12,8.
  const Case cases[] = {
      {1, 1, true, 10, 5},   {20, 10, true, 29, 14},  {5, 3, true, 14, 7}, {21, 1, false, 0, 0},
      {1, 11, false, 0, 0},  {0, 1, false, 0, 0},     {1, 0, false, 0, 0}, {255, 1, false, 0, 0},
      {1, 255, false, 0, 0}, {250, 250, false, 0, 0},
  };
  SetWindow(11, 6, 30, 15);
  for (const Case& c : cases) {
    testmachine::SetCursor(12, 8);
    MoveCursor(c.x, c.y);
    SCOPED_TRACE(testing::Message() << int(c.x) << "," << int(c.y));
    EXPECT_EQ(testmachine::CursorCol(), c.moves ? c.column : 12);
    EXPECT_EQ(testmachine::CursorRow(), c.moves ? c.row : 8);
    if (c.moves) {
      EXPECT_EQ(CursorColumn(), c.x);
      EXPECT_EQ(CursorRow(), c.y);
    }
  }
}

TEST_F(ScreenOps, CursorPositionIsReportedRelativeToTheWindow) {
  SetWindow(11, 6, 30, 15);
  testmachine::SetCursor(3, 2);  // left of and above the window
  // No clamping happens: column 3 gives 3 - 10 + 1 = -6, which reads back as 250 in a uint8_t, and
  // row 2 gives 254.
  EXPECT_EQ(CursorColumn(), static_cast<uint8_t>(3 - 10 + 1));
  EXPECT_EQ(CursorRow(), static_cast<uint8_t>(2 - 5 + 1));
  testmachine::SetCursor(0, 128);  // taken off the screen
  // Row 128 gives 128 - 5 + 1 = 124.
  EXPECT_EQ(CursorRow(), 124);
}

TEST_F(ScreenOps, InsertAndDeleteLineMoveOnlyTheWindowRowsFromTheCursorDown) {
  struct Case {
    bool insert;
    uint8_t cursorY;  // window-relative
  };
  const Case cases[] = {{true, 1}, {true, 4}, {true, 10}, {false, 1}, {false, 4}, {false, 10}};
  const uint8_t left = 10, top = 5, right = 29, bottom = 14;
  for (const Case& c : cases) {
    testmachine::Reset();
    FillPattern();
    SetWindow(left + 1, top + 1, right + 1, bottom + 1);
    TextAttribute = 0x3B;
    MoveCursor(7, c.cursorY);
    // Converts the window-relative row to a screen row. For example, cursorY 4 gives 5 + 4 - 1 =
    // 8.
    uint8_t cursorRow = static_cast<uint8_t>(top + c.cursorY - 1);
    if (c.insert) {
      InsertLine();
    } else {
      DeleteLine();
    }
    SCOPED_TRACE(testing::Message()
                 << (c.insert ? "insert" : "delete") << " at " << int(c.cursorY));
    for (uint8_t row = 0; row < 25; ++row) {
      for (uint8_t column = 0; column < 80; ++column) {
        uint16_t expected = PatternCell(column, row);
        // Only cells in the window's columns from the cursor row to the window bottom change.
        // Cases 1 and 10 cover the top and bottom rows.
        if (column >= left && column <= right && row >= cursorRow && row <= bottom) {
          if (c.insert) {
            // Insert pushes these rows down one, losing the old bottom row, and blanks the cursor
            // row with the current attribute (0x3B20).
            expected = row == cursorRow ? 0x3B20 : PatternCell(column, row - 1);
          } else {
            // Delete pulls the rows below the cursor up one and blanks the bottom row.
            expected = row == bottom ? 0x3B20 : PatternCell(column, row + 1);
          }
        }
        ASSERT_EQ(testmachine::Cell(column, row), expected) << int(column) << "," << int(row);
      }
    }
    EXPECT_EQ(CursorColumn(), 7);
    EXPECT_EQ(CursorRow(), c.cursorY);
  }
}

// Row 128 is below the 25 screen rows, so both operations must do nothing at all.
TEST_F(ScreenOps, LineOperationsLeaveTheScreenAloneWhenTheCursorIsOffIt) {
  FillPattern();
  std::vector<uint16_t> before = Cells();
  testmachine::SetCursor(0, 128);
  InsertLine();
  DeleteLine();
  EXPECT_EQ(Cells(), before);
}

TEST_F(ScreenOps, SaveAndRestoreScreenRoundTripRowByRowWithTheCursorUnmoved) {
  FillPattern();
  testmachine::SetCursor(33, 17);
  uint8_t saved[kScreenBytes];
  SaveScreen(saved);
  // Cells are saved as a character byte then an attribute byte, row after row of 80. The checked
  // bytes are the first and last cells that FillPattern wrote.
  EXPECT_EQ(saved[0], 32);
  EXPECT_EQ(saved[1], 1);
  EXPECT_EQ(saved[(24 * 80 + 79) * 2], 32 + 79);
  EXPECT_EQ(saved[(24 * 80 + 79) * 2 + 1], 25);

  std::vector<uint16_t> before = Cells();
  // ClearWindow homes the cursor, so it is put back at 33,17 to show that RestoreScreen itself
  // does not move it.
  ClearWindow();
  testmachine::SetCursor(33, 17);
  RestoreScreen(saved);
  EXPECT_EQ(Cells(), before);
  EXPECT_EQ(testmachine::CursorCol(), 33);
  EXPECT_EQ(testmachine::CursorRow(), 17);
}

}  // namespace
