// What the person does on a picker screen: keys, and where there is a
// mouse, clicks of its left button and turns of its wheel. Without a mouse
// it is the keys alone, read as they always were.
#ifndef PICKER_SCREENS_SCREEN_INPUT_H
#define PICKER_SCREENS_SCREEN_INPUT_H

#include <stdint.h>

#include "screens/key_codes.h"

enum InputKind : uint8_t { kInputKey, kInputClick, kInputWheel };

struct ScreenInput {
  InputKind Kind;
  KeyCode Key;     // kInputKey: the key, as ReadKeyCode gives it
  uint8_t Column;  // kInputClick: the cell the left button was released on,
  uint8_t Row;     // 0-based screen column and row
  int8_t Notches;  // kInputWheel: > 0 towards the person, as Down
};

// Looks for a mouse, once a run, before the first screen opens.
void StartScreenInput();

// Waits for a key, a click or a wheel turn. The mouse pointer shows only
// during the wait, so that nothing the screens draw is written under it.
ScreenInput ReadScreenInput();

// Where a click lies in the current window: true, with the window-relative
// 1-based x and y, when the cell is inside it.
bool ClickInWindow(const ScreenInput& click, uint8_t& x, uint8_t& y);

#endif
