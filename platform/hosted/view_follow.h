// Which part of the screen (80x25, or the host screen's size: screen_size.h)
// a smaller terminal or console window shows: the window the program works
// in (the menu, the edit field, the no-file box, the blanker's text), with
// its frame, is kept whole in view.
#ifndef PLATFORM_HOSTED_VIEW_FOLLOW_H
#define PLATFORM_HOSTED_VIEW_FOLLOW_H

#include <stdint.h>

namespace hosted {

// For a host that does not keep the cursor in view where the window does
// not fit (the Windows console, whose own cursor shows where it is).
const int kNoCursor = -1;

// The offset along one side that keeps the cells first..last in a view of
// size cells out of total, moved from offset as little as it can; where
// they do not fit, the cursor cell when it lies among them, else their
// beginning. Always within 0..total - size (0 when the view holds all).
int FollowSpan(int offset, int first, int last, int cursor, int size, int total);

// Moves the view's top-left cell (*top, *left) so that the open window
// (corners as console.h keeps them: row in the high byte, column in the low)
// and the frame one cell around it are in a view of viewRows x viewColumns cells, as
// FollowSpan does on each side.
void FollowOpenWindow(uint16_t topLeft, uint16_t bottomRight, int viewRows, int viewColumns,
                      int cursorRow, int cursorColumn, int* top, int* left);

}  // namespace hosted

#endif
