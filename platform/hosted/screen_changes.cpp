/*
 * Every change the machine reports, whatever its arguments, only sets changed_, so the presenter
 * redraws everything it shows.
 */
#include "screen_changes.h"

namespace hosted {

void ScreenChanges::OnVideoStore(uint32_t, uint8_t) {
  changed_ = true;
}

void ScreenChanges::OnScroll(uint8_t, uint8_t, uint8_t, uint8_t, int, uint8_t) {
  changed_ = true;
}

void ScreenChanges::OnCursorMoved() {
  changed_ = true;
}

void ScreenChanges::OnModeSet() {
  changed_ = true;
}

void ScreenChanges::OnGlyphCells(uint8_t, uint8_t, uint8_t) {
  changed_ = true;
}

void ScreenChanges::OnScreenResized() {
  changed_ = true;
}

}  // namespace hosted
