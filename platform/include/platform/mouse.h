// The mouse, in the DOS mouse driver's terms (int 33h): reset and presence,
// the pointer shown and hidden, where it is and which buttons are down, and
// the presses and releases of each button counted since they were last asked
// for. Written once over CallMouseDriver (machine.h), so every host behaves
// the same. Positions are text cells, 0-based screen column and row.
#ifndef PLATFORM_MOUSE_H
#define PLATFORM_MOUSE_H

#include <stdint.h>

const uint8_t kLeftButton = 0;
const uint8_t kRightButton = 1;

// Function 0: resets the driver (pointer hidden, counts cleared). The number
// of buttons, 0 when there is no mouse; the other services then do nothing.
uint8_t ResetMouse();

// Functions 1 and 2. The driver counts: the pointer shows while every hide
// has been matched by a show (after a reset it is hidden once). It must be
// hidden while a program writes the cells under it.
void ShowMousePointer();
void HideMousePointer();

struct MouseState {
  uint8_t Column;
  uint8_t Row;
  uint8_t Buttons;  // bit 0 left, bit 1 right
  int8_t Wheel;     // notches turned since last asked; > 0 towards the person
};
// Function 3, with the wheel's count where the driver has a wheel (the wheel
// extension, function 11h); 0 where it has none.
void ReadMouseState(MouseState& state);

struct MouseButtonEvents {
  uint16_t Count;  // since the last time they were asked for (then cleared)
  uint8_t Column;  // where the last of them happened
  uint8_t Row;
};
// Functions 5 and 6, for kLeftButton or kRightButton.
void TakeMousePresses(uint8_t button, MouseButtonEvents& events);
void TakeMouseReleases(uint8_t button, MouseButtonEvents& events);

#endif
