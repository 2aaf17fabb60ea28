// Key values of the picker's screens: 1..255 for a character key (the byte
// the console delivers), minus the scan code for an extended key.
#ifndef PICKER_SCREENS_KEY_CODES_H
#define PICKER_SCREENS_KEY_CODES_H

#include <stdint.h>

typedef int16_t KeyCode;

const KeyCode kKeyBackspace = 8;
const KeyCode kKeyEnter = 13;
const KeyCode kKeyEsc = 27;
const KeyCode kKeySpace = 32;
const KeyCode kKeyHome = -71;
const KeyCode kKeyUp = -72;
const KeyCode kKeyPgUp = -73;
const KeyCode kKeyLeft = -75;
const KeyCode kKeyRight = -77;
const KeyCode kKeyEnd = -79;
const KeyCode kKeyDown = -80;
const KeyCode kKeyPgDn = -81;
const KeyCode kKeyDel = -83;

// Not a key: the host screen changed its size (the BIOS word
// kScreenResizedKey, scan code 0xFF, which no key has). Only the long-name
// forms' host screen hands it out; their screens lay themselves out again.
const KeyCode kKeyScreenResized = -255;

// Not a key: the mouse's left button was clicked (where a screen acts on it).
// No key gives 0: the BIOS word 0 is Ctrl-Break.
const KeyCode kKeyMouseClick = 0;

// Not a key: the run is ending (Ctrl-Break, or a failure the host or the
// heap reported). Every key loop leaves at once on it, without restoring
// the screen, so that the program can return its exit code.
const KeyCode kKeyRunEnding = -32768;

#endif
