/*
 * Opens and closes one picker window around a heap block that holds the cells it covers.
 * OpenScreenWindow comes first, and its block is given back by CloseScreenWindow or by
 * AbandonScreenWindow.
 */
#include "screens/screen_window.h"

#include <platform/console.h>
#include <platform/process.h>

bool OpenScreenWindow(ScreenWindow& window, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  SaveWindowState(window.Saved);
  SetWindow(x1, y1, x2, y2);
  window.CellBytes = WindowRectBytes();
  window.Cells = static_cast<uint8_t*>(GetBlock(window.CellBytes));
  if (window.Cells == nullptr) {
    // On failure only the window state goes back; no cells were saved, so the screen stays
    // untouched.
    RestoreWindowState(window.Saved);
    return false;
  }
  SaveWindowRect(window.Cells);
  return true;
}

void CloseScreenWindow(ScreenWindow& window, bool framed) {
  if (framed) ExpandWindow();
  RestoreWindowRect(window.Cells);
  // Sized afresh: after ExpandWindow it is the block's own size again.
  FreeBlock(window.Cells, WindowRectBytes());
  window.Cells = nullptr;
  RestoreWindowState(window.Saved);
}

void AbandonScreenWindow(ScreenWindow& window) {
  FreeBlock(window.Cells, window.CellBytes);
  window.Cells = nullptr;
}
