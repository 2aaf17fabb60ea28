// Framed windows written straight into text video memory over whatever the
// screen shows, and taken away again. Works inside the console's current
// window (WindowTopLeft, WindowBottomRight); positions are 1-based and
// relative to it. No write moves the cursor or uses TextAttribute: every
// write carries its own attribute.
#ifndef PICKER_SCREENS_WINDOW_LAYER_H
#define PICKER_SCREENS_WINDOW_LAYER_H

#include <stdint.h>

#include "core/short_text.h"

// A console window as it was: corners as the console stores them, the
// cursor relative to that window, and the text attribute.
struct WindowState {
  uint16_t TopLeft;
  uint16_t BottomRight;
  uint8_t CursorX;
  uint8_t CursorY;
  uint8_t Attribute;
};

void SaveWindowState(WindowState& state);
// Corners first, so that the cursor is placed relative to the restored window.
void RestoreWindowState(const WindowState& state);

// Frames the current window with the title centred in its top line, then
// shrinks the window by one cell on every side. ExpandWindow undoes the
// shrinking. frame holds the eight frame characters: top-left, top,
// top-right, left, right, bottom-left, bottom, bottom-right.
void DrawFrame(const char* title, uint8_t titleLength, const char* frame, uint8_t titleAttr,
               uint8_t frameAttr);
template <uint8_t kMax>
void DrawFrame(const ShortText<kMax>& title, const char* frame, uint8_t titleAttr,
               uint8_t frameAttr) {
  DrawFrame(title.Chars, title.Length, frame, titleAttr, frameAttr);
}
void ExpandWindow();

// Runs from (x, y) rightwards, dropped when they start outside the window
// and cut at its right edge.
void WriteTextAt(uint8_t x, uint8_t y, const char* chars, uint8_t length, uint8_t attribute);
template <uint8_t kMax>
void WriteTextAt(uint8_t x, uint8_t y, const ShortText<kMax>& text, uint8_t attribute) {
  WriteTextAt(x, y, text.Chars, text.Length, attribute);
}
void WriteCharsAt(uint8_t x, uint8_t y, uint8_t count, uint8_t character, uint8_t attribute);

// The cells under the current window, row by row, 2 bytes each.
uint16_t WindowRectBytes();
void SaveWindowRect(uint8_t* buffer);
void RestoreWindowRect(const uint8_t* buffer);

#endif
