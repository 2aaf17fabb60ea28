// Standard output on the screen: a teletype at the cursor in the window.
#include <string.h>

#include <string>

#include "console_fixture.h"
#include "platform/process.h"

namespace {

using Write = ConsoleTest;

void Put(const char* text) {
  ConsoleWrite(text, static_cast<uint16_t>(strlen(text)));
}

TEST_F(Write, WritesAtTheCursorKeepingEachCellsAttribute) {
  FillPattern();
  testmachine::SetCursor(10, 4);
  Put("ZOV");
  for (uint8_t i = 0; i < 3; ++i) {
    EXPECT_EQ(testmachine::Attr(10 + i, 4), 5);
    EXPECT_EQ(testmachine::Char(10 + i, 4), "ZOV"[i]);
  }
  EXPECT_EQ(testmachine::Cell(13, 4), PatternCell(13, 4));
  EXPECT_EQ(testmachine::CursorCol(), 13);
  EXPECT_EQ(testmachine::CursorRow(), 4);
}

TEST_F(Write, ControlCharactersMoveTheCursorAsATeletype) {
  struct Case {
    const char* text;
    const char* row0;  // first 12 characters of rows 0 and 1 afterwards
    const char* row1;
    uint8_t column, row;
  };
  const Case cases[] = {
      {"ab\r\ncd", "ab          ", "cd          ", 2, 1},
      {"abc\rX", "Xbc         ", "            ", 1, 0},
      {"ab\nc", "ab          ", "  c         ", 3, 1},
      {"ab\bX", "aX          ", "            ", 2, 0},
      {"\b\bX", "X           ", "            ", 1, 0},
      {"a\x07"
       "b",
       "ab          ", "            ", 2, 0},
      {"a\tb", "a       b   ", "            ", 9, 0},
  };
  for (const Case& c : cases) {
    testmachine::Reset();
    Put(c.text);
    SCOPED_TRACE(c.text);
    EXPECT_EQ(testmachine::ScreenRowText(0).substr(0, 12), c.row0);
    EXPECT_EQ(testmachine::ScreenRowText(1).substr(0, 12), c.row1);
    EXPECT_EQ(testmachine::CursorCol(), c.column);
    EXPECT_EQ(testmachine::CursorRow(), c.row);
  }
}

TEST_F(Write, WrapsAtTheWindowEdgeAndScrollsOnlyTheWindow) {
  FillPattern();
  SetWindow(11, 6, 15, 8);  // 5 columns, 3 rows
  testmachine::SetCell(13, 7, '.', 0x6C);
  testmachine::SetCell(10, 7, '.', 0x5D);
  MoveCursor(4, 3);
  Put("abcdefgh");
  // "ab" fill the bottom row; the window moves up a line twice.
  EXPECT_EQ(testmachine::ScreenRowText(5).substr(10, 5), ".+,ab");
  EXPECT_EQ(testmachine::ScreenRowText(6).substr(10, 5), "cdefg");
  EXPECT_EQ(testmachine::ScreenRowText(7).substr(10, 5), "h    ");
  // Characters kept the attributes of their cells and moved with them.
  EXPECT_EQ(testmachine::Attr(13, 5), 0x6C);
  EXPECT_EQ(testmachine::Attr(14, 5), 8);
  // The new rows take the attribute of the bottom row's first cell, where
  // the cursor stands when the window moves, as the BIOS teletype does.
  EXPECT_EQ(testmachine::Attr(10, 6), 0x5D);
  EXPECT_EQ(testmachine::Attr(14, 7), 0x5D);
  EXPECT_EQ(testmachine::CursorCol(), 11);
  EXPECT_EQ(testmachine::CursorRow(), 7);
  // Nothing outside the window changed.
  for (uint8_t row = 0; row < 25; ++row) {
    for (uint8_t column = 0; column < 80; ++column) {
      bool inside = column >= 10 && column <= 14 && row >= 5 && row <= 7;
      if (!inside) {
        ASSERT_EQ(testmachine::Cell(column, row), PatternCell(column, row))
            << int(column) << "," << int(row);
      }
    }
  }
}

TEST_F(Write, ALineEndOnTheBottomRowScrollsTheWholeScreen) {
  testmachine::PutText(0, 0, "first", 0x07);
  testmachine::PutText(0, 24, "last", 0x1E);
  testmachine::SetCursor(4, 24);
  Put("!\r\n");
  EXPECT_EQ(testmachine::ScreenRowText(23).substr(0, 6), "last! ");
  EXPECT_EQ(testmachine::ScreenRowText(0).substr(0, 5), "     ");
  EXPECT_EQ(testmachine::Cell(0, 24), 0x1E20);
  EXPECT_EQ(testmachine::CursorCol(), 0);
  EXPECT_EQ(testmachine::CursorRow(), 24);
}

TEST_F(Write, AHiddenCursorWritesFromTheWindowsBottomRow) {
  testmachine::SetCursor(0, 128);
  Put("ab");
  EXPECT_EQ(testmachine::ScreenRowText(24).substr(0, 3), "ab ");
  EXPECT_EQ(testmachine::CursorRow(), 24);
}

TEST_F(Write, StandardOutputGoesToTheScreenOnlyWhenItIsTheScreen) {
  testmachine::SetCursor(3, 2);
  WriteStdoutText("one");
  EXPECT_EQ(testmachine::ScreenRowText(2).substr(0, 8), "        ");
  testmachine::StdoutIsScreen(true);
  WriteStdoutText("two");
  EXPECT_EQ(testmachine::ScreenRowText(2).substr(0, 8), "   two  ");
  EXPECT_EQ(testmachine::Stdout(), "onetwo");
}

}  // namespace
