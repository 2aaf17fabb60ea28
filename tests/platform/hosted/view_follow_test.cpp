// The part of the 80x25 screen that a smaller terminal or console shows.
#include "view_follow.h"

#include <gtest/gtest.h>
#include <stdint.h>

namespace {

using hosted::FollowOpenWindow;
using hosted::FollowSpan;
using hosted::kNoCursor;

TEST(FollowSpan, MovesAsLittleAsItCanAndKeepsTheCursorWhereTheSpanDoesNotFit) {
  struct Case {
    const char* what;
    int offset, first, last, cursor, size, total;
    int expected;
  };
  const Case cases[] = {
      {"a view that holds all shows from 0", 7, 3, 9, kNoCursor, 25, 25, 0},
      {"a span already in view stays", 2, 4, 10, kNoCursor, 20, 25, 2},
      {"a span below the view moves it down to its last cell", 0, 10, 24, kNoCursor, 20, 25, 5},
      {"a span above the view moves it up to its first cell", 5, 2, 8, kNoCursor, 20, 25, 2},
      {"too long a span shows its beginning", 0, 3, 24, kNoCursor, 10, 25, 3},
      {"too long a span keeps the cursor in it", 0, 3, 24, 20, 10, 25, 11},
      {"a cursor outside the span is not followed", 0, 3, 24, 1, 10, 25, 3},
      {"the view never passes the screen's end", 0, 20, 30, kNoCursor, 10, 25, 15},
      {"the view never starts before the screen", 4, -3, 2, kNoCursor, 10, 25, 0},
      {"a view of no cells shows the span's first", 0, 6, 8, kNoCursor, 0, 25, 6},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FollowSpan(c.offset, c.first, c.last, c.cursor, c.size, c.total), c.expected)
        << c.what;
  }
}

uint16_t Corner(int column, int row) {
  return static_cast<uint16_t>(row << 8 | column);
}

TEST(FollowOpenWindow, KeepsTheFrameAroundTheWindowInView) {
  // A menu on rows 20-23 (frame 19-24) in an 80x24 terminal: the frame's
  // bottom row needs the view one row down.
  int top = 0, left = 0;
  FollowOpenWindow(Corner(10, 20), Corner(40, 23), 24, 80, 21, 12, &top, &left);
  EXPECT_EQ(top, 1);
  EXPECT_EQ(left, 0);
  // In 40 columns the frame's right edge (column 41) needs two more.
  FollowOpenWindow(Corner(10, 20), Corner(40, 23), 24, 40, 21, 12, &top, &left);
  EXPECT_EQ(left, 2);
}

TEST(FollowOpenWindow, AFrameBeyondTheScreensEdgeIsNotFollowed) {
  // The whole screen as the window: its frame lies outside the screen, so
  // the 25 rows are all there is to keep, and 24 cannot hold them.
  int top = 0, left = 0;
  FollowOpenWindow(Corner(0, 0), Corner(79, 24), 24, 80, 24, 0, &top, &left);
  EXPECT_EQ(top, 1);  // the cursor on the last row is kept in view
  FollowOpenWindow(Corner(0, 0), Corner(79, 24), 24, 80, kNoCursor, kNoCursor, &top, &left);
  EXPECT_EQ(top, 0);  // without a cursor to keep: the window's beginning
}

}  // namespace
