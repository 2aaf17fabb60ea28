// Keys as the picker's screens see them, and the hardware cursor taken off
// the screen while the menu shows no search prefix.
#ifndef PICKER_SCREENS_KEY_INPUT_H
#define PICKER_SCREENS_KEY_INPUT_H

#include "screens/key_codes.h"

// Waits for one key: its character, or minus the scan code of an extended
// key. kKeyRunEnding when the run is ending (Ctrl-Break) instead.
KeyCode ReadKeyCode();

// Puts the cursor of the active display page on row 128 through the video
// BIOS; the next MoveCursor brings it back. Its shape is left alone.
void HideCursor();

#endif
