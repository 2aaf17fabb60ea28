// The long-name forms' screens after the host screen changed its size: each
// puts back what its window covered, as far as that still lies on the
// screen, and opens again where its place now fits. Positions that would
// put a window past the screen move in. Only the long-name forms see a
// resize; the DOS build has none of this.
#ifndef PICKER_SCREENS_SCREEN_RESIZE_H
#define PICKER_SCREENS_SCREEN_RESIZE_H

#include <stdint.h>

#include "core/run_status.h"
#include "core/short_text.h"
#include "screens/key_codes.h"
#include "screens/screen_window.h"

// The screen's size as a screen last laid itself out for it.
struct ScreenSize {
  uint8_t Columns;
  uint8_t Rows;
};
ScreenSize CurrentScreenSize();
bool SameSize(ScreenSize a, ScreenSize b);

// A window's 1-based corner moved in so that extent columns and height rows
// from it lie on the screen: at least column and row 1, its far side no
// further than the screen's last column and row. A window larger than the
// screen keeps column or row 1.
void FitOnScreen(int16_t& x, int16_t& y, int16_t extent, int16_t height);

// Closes the window after a change of the screen's size from was: the cells
// it covered go back where they still lie on the screen, and the window
// state it saved comes back within the screen (a whole-screen window stays
// the whole screen). framed as for CloseScreenWindow.
void CloseResizedWindow(ScreenWindow& window, bool framed, ScreenSize was);

// The menu laid out again for the screen's new size and drawn at its new
// place, the current entry and the search prefix kept. false when the
// cells under the new place cannot be saved (the heap is full).
bool RelayMenu(ScreenWindow& window, ScreenSize& was);

// The no-file box with message, fitted to the screen and kept there through
// changes of its size until a key or a click closes it. The message is
// code-page bytes but for the mask, from maskStart (0-based) to the two
// blanks that end it, which shows in glyphs as a name does.
RunStatus ShowFittedNoFileBox(const ShortText<255>& message, uint8_t maskStart, KeyCode& key);

#endif
