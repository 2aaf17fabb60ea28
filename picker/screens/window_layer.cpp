/*
 * Keeps the console's current window as two packed corner words, row in the high byte and 0-based
 * column in the low, and draws into it through the video-cell writers. Writes take 1-based
 * positions relative to the window and are clipped against its right and bottom edges before any
 * cell is stored. DrawFrame draws on the window's border and then shrinks the window by one cell a
 * side. ExpandWindow undoes that, so the rectangle RestoreWindowRect writes is again the one
 * SaveWindowRect read.
 */
#include "screens/window_layer.h"

#include <platform/console.h>

#include "screens/video_cells.h"

namespace {

const uint8_t kMaxTitle = 63;

uint8_t Left() {
  return static_cast<uint8_t>(WindowTopLeft & 0xFF);
}
uint8_t Top() {
  return static_cast<uint8_t>(WindowTopLeft >> 8);
}
uint8_t Right() {
  return static_cast<uint8_t>(WindowBottomRight & 0xFF);
}
uint8_t Bottom() {
  return static_cast<uint8_t>(WindowBottomRight >> 8);
}
uint8_t Width() {
  return static_cast<uint8_t>(Right() - Left() + 1);
}
uint8_t Height() {
  return static_cast<uint8_t>(Bottom() - Top() + 1);
}

uint16_t Corner(uint8_t column, uint8_t row) {
  return static_cast<uint16_t>(row << 8 | column);
}

// The same test as the console's MoveCursor, in 8-bit arithmetic: x = 0
// wraps x - 1 to 255, which either carries out of the byte or lands beyond
// the right edge, so it never writes. On success *screen is the 0-based
// screen coordinate.
bool ClipStart(uint8_t origin, uint8_t position, uint8_t limit, uint8_t* screen) {
  // With window left 10 and right 40, x 3 lands on screen column 12, while x 32 gives 41, past 40,
  // so the run is dropped.
  uint16_t sum = static_cast<uint16_t>(origin + static_cast<uint8_t>(position - 1));
  if (sum > 0xFF || sum > limit) return false;
  *screen = static_cast<uint8_t>(sum);
  return true;
}

// Where a run of count cells at (x, y) lands, and how many of them fit.
bool ClipRun(uint8_t x, uint8_t y, uint8_t* count, uint8_t* column, uint8_t* row) {
  StartConsole();
  if (!ClipStart(Left(), x, Right(), column)) return false;
  if (!ClipStart(Top(), y, Bottom(), row)) return false;
  if (*count == 0) return false;
  // Room runs to the window's right column inclusive: a start of 12 with right 40 leaves 29 cells,
  // and a longer run is cut to that.
  uint8_t room = static_cast<uint8_t>(Right() - *column + 1);
  if (*count > room) *count = room;
  return true;
}

}  // namespace

void SaveWindowState(WindowState& state) {
  StartConsole();
  state.TopLeft = WindowTopLeft;
  state.BottomRight = WindowBottomRight;
  state.CursorX = CursorColumn();
  state.CursorY = CursorRow();
  state.Attribute = TextAttribute;
}

void RestoreWindowState(const WindowState& state) {
  WindowTopLeft = state.TopLeft;
  WindowBottomRight = state.BottomRight;
  // The corners are set before the cursor, so MoveCursor tests against the restored window.
  MoveCursor(state.CursorX, state.CursorY);
  TextAttribute = state.Attribute;
}

void WriteTextAt(uint8_t x, uint8_t y, const char* chars, uint8_t length, uint8_t attribute) {
  uint8_t column, row;
  if (!ClipRun(x, y, &length, &column, &row)) return;
  WriteTextCells(column, row, chars, length, attribute);
}

void WriteCharsAt(uint8_t x, uint8_t y, uint8_t count, uint8_t character, uint8_t attribute) {
  uint8_t column, row;
  if (!ClipRun(x, y, &count, &column, &row)) return;
  WriteFillCells(column, row, character, attribute, count);
}

void DrawFrame(const char* title, uint8_t titleLength, const char* frame, uint8_t titleAttr,
               uint8_t frameAttr) {
  StartConsole();
  const uint8_t* fc = reinterpret_cast<const uint8_t*>(frame);
  int16_t width = Width();
  int16_t height = Height();
  // The title is cut to 63 characters, then to the top edge's inside, width - 2, never below 0:
  // width 20 with a 30-character title leaves 18.
  int16_t length = titleLength > kMaxTitle ? kMaxTitle : titleLength;
  if (length > width - 2) length = width - 2 < 0 ? 0 : static_cast<int16_t>(width - 2);
  uint8_t w = static_cast<uint8_t>(width);
  uint8_t h = static_cast<uint8_t>(height);
  uint8_t inner = static_cast<uint8_t>(width - 2);

  // frame holds eight characters: top-left, top, top-right, left, right, bottom-left, bottom,
  // bottom-right.
  WriteCharsAt(1, 1, 1, fc[0], frameAttr);
  WriteCharsAt(2, 1, inner, fc[1], frameAttr);
  WriteCharsAt(w, 1, 1, fc[2], frameAttr);
  // The title is centred: width 20 and length 8 start it at x 7, leaving six cells on each side,
  // corners counted.
  WriteTextAt(static_cast<uint8_t>((width - length) / 2 + 1), 1, title,
              static_cast<uint8_t>(length), titleAttr);
  for (int16_t y = 2; y <= height - 1; ++y) {
    WriteCharsAt(1, static_cast<uint8_t>(y), 1, fc[3], frameAttr);
    WriteCharsAt(w, static_cast<uint8_t>(y), 1, fc[4], frameAttr);
  }
  WriteCharsAt(1, h, 1, fc[5], frameAttr);
  WriteCharsAt(2, h, inner, fc[6], frameAttr);
  WriteCharsAt(w, h, 1, fc[7], frameAttr);

  // The shrink comes last, so every border write above clips against the full window. It must be
  // undone with ExpandWindow before the saved rectangle goes back.
  WindowTopLeft = Corner(static_cast<uint8_t>(Left() + 1), static_cast<uint8_t>(Top() + 1));
  WindowBottomRight = Corner(static_cast<uint8_t>(Right() - 1), static_cast<uint8_t>(Bottom() - 1));
}

void ExpandWindow() {
  StartConsole();
  WindowTopLeft = Corner(static_cast<uint8_t>(Left() - 1), static_cast<uint8_t>(Top() - 1));
  WindowBottomRight = Corner(static_cast<uint8_t>(Right() + 1), static_cast<uint8_t>(Bottom() + 1));
}

uint16_t WindowRectBytes() {
  StartConsole();
  // Two bytes a cell for the window as it stands: 24 by 10 gives 480.
  return static_cast<uint16_t>(Width() * Height() * 2);
}

void SaveWindowRect(uint8_t* buffer) {
  StartConsole();
  uint8_t width = Width();
  // Rows go into the buffer top to bottom, each one Width cells wide, which is the layout
  // RestoreWindowRect and RestoreOnScreen walk.
  for (uint16_t row = Top(); row <= Bottom(); ++row) {
    CopyCellsOut(Left(), static_cast<uint8_t>(row), buffer, width);
    buffer += 2 * width;
  }
}

void RestoreWindowRect(const uint8_t* buffer) {
  StartConsole();
  uint8_t width = Width();
  for (uint16_t row = Top(); row <= Bottom(); ++row) {
    CopyCellsIn(Left(), static_cast<uint8_t>(row), buffer, width);
    buffer += 2 * width;
  }
}
