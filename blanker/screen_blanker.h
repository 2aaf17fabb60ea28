// The screen blanker: keeps the text screen dark but for a short text at
// random places (two seconds shown, one second dark) until a key is pressed,
// then gives the screen and the cursor back as they were.
#ifndef BLANKER_SCREEN_BLANKER_H
#define BLANKER_SCREEN_BLANKER_H

#include <stdint.h>

extern int16_t TextColumn;
extern int16_t TextRow;
extern uint16_t TextShown;
extern int32_t NextChange;

// Shows or hides the text and sets the time of the next change.
void ToggleDisplay();

// The whole run; returns the exit code.
int RunBlanker();

#endif
