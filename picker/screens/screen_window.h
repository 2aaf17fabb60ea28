// The life of one picker window: the window in force and the cells under
// the new one are saved when it opens, and both come back when it closes, so
// a screen leaves cells, window, cursor and attribute as it found them.
#ifndef PICKER_SCREENS_SCREEN_WINDOW_H
#define PICKER_SCREENS_SCREEN_WINDOW_H

#include <stdint.h>

#include "screens/window_layer.h"

struct ScreenWindow {
  WindowState Saved;
  uint8_t* Cells;  // heap block of CellBytes bytes
  uint16_t CellBytes;
};

// Saves the window state, sets the window to the screen corners (1-based)
// and saves the cells under it into a heap block. false when the block
// cannot be had; the window state is then back as it was.
bool OpenScreenWindow(ScreenWindow& window, int16_t x1, int16_t y1, int16_t x2, int16_t y2);

// Undoes a frame's shrinking (when framed), puts the cells back, gives the
// block back and restores the window state.
void CloseScreenWindow(ScreenWindow& window, bool framed);

// The run is ending (Ctrl-Break): the screen stays as it is, as it does
// when DOS ends the program, and only the block goes back.
void AbandonScreenWindow(ScreenWindow& window);

#endif
