/*
 * Places a smaller view on each axis separately. FollowOpenWindow widens the open window by its
 * frame and clamps that to the screen. FollowSpan then moves the view as little as it can to show
 * the result.
 */
#include "view_follow.h"

#include "platform/screen_size.h"

namespace hosted {

namespace {

int Clamp(int value, int low, int high) {
  return value < low ? low : value > high ? high : value;
}

}  // namespace

int FollowSpan(int offset, int first, int last, int cursor, int size, int total) {
  if (size >= total) return 0;
  // A span longer than the view shrinks to the cursor cell, else to its first size cells. With
  // span 2..30, size 20 and cursor 25 it becomes 25..25, and from offset 0 the offset becomes 25 -
  // 20 + 1 = 6. kNoCursor lies outside every span.
  if (last - first + 1 > size) {
    if (cursor >= first && cursor <= last) {
      first = cursor;
      last = cursor;
    } else {
      last = first + size - 1;
    }
  }
  if (first < offset) offset = first;
  if (last > offset + size - 1) offset = last - size + 1;
  if (offset > total - size) offset = total - size;
  return offset < 0 ? 0 : offset;
}

void FollowOpenWindow(uint16_t topLeft, uint16_t bottomRight, int viewRows, int viewColumns,
                      int cursorRow, int cursorColumn, int* top, int* left) {
  // The programs draw a frame around their window, one cell outside it; at
  // the screen's edge there is no frame to show.
  int rows = ScreenRowCount();
  int columns = ScreenColumnCount();
  int firstRow = Clamp((topLeft >> 8) - 1, 0, rows - 1);
  int firstColumn = Clamp((topLeft & 0xFF) - 1, 0, columns - 1);
  int lastRow = Clamp((bottomRight >> 8) + 1, 0, rows - 1);
  int lastColumn = Clamp((bottomRight & 0xFF) + 1, 0, columns - 1);
  *top = FollowSpan(*top, firstRow, lastRow, cursorRow, viewRows, rows);
  *left = FollowSpan(*left, firstColumn, lastColumn, cursorColumn, viewColumns, columns);
}

}  // namespace hosted
