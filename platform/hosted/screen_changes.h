// What a presenter of the software PC's screen (the Unix terminal, the
// Windows console) hears from the machine: only whether anything it shows
// has changed since it last drew, so that an idle screen costs nothing.
#ifndef PLATFORM_HOSTED_SCREEN_CHANGES_H
#define PLATFORM_HOSTED_SCREEN_CHANGES_H

#include <stdint.h>

#include "pcmodel.h"

namespace hosted {

class ScreenChanges : public pcmodel::Observer {
 public:
  // Parameters unnamed: the terminal's curses header defines macros of
  // such names as lines.
  void OnVideoStore(uint32_t, uint8_t) override;
  void OnScroll(uint8_t, uint8_t, uint8_t, uint8_t, int, uint8_t) override;
  void OnCursorMoved() override;
  void OnModeSet() override;
  void OnGlyphCells(uint8_t, uint8_t, uint8_t) override;
  void OnScreenResized() override;

 protected:
  // Set by every change the machine reports; the presenter clears it when it
  // has drawn, and sets it to have everything drawn anew.
  bool changed_ = true;
};

}  // namespace hosted

#endif
