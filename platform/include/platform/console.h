// Text console services: a window on the 80x25 text screen, the cursor,
// line insert and delete, key input with extended keys, and whole-screen save
// and restore. Written once over the machine of machine.h, so every host
// behaves the same; the state below is read and written directly by the
// picker's window layer.
#ifndef PLATFORM_CONSOLE_H
#define PLATFORM_CONSOLE_H

#include <stdint.h>

// Current window, 0-based: column in the low byte, row in the high byte;
// both corners belong to the window.
extern uint16_t WindowTopLeft;
extern uint16_t WindowBottomRight;
// Attribute of the blanks made by ClearWindow, InsertLine and DeleteLine.
extern uint8_t TextAttribute;
// Nonzero when video memory writes must wait for the retrace (CGA).
extern uint8_t SnowCheck;

const uint16_t kScreenBytes = 4000;  // 80 x 25 cells of character and attribute

// Applies the start-up rules once (window = whole screen, of the host's size
// after UseHostScreen (screen_size.h); TextAttribute from the cell under the
// cursor with bit 7 cleared, SnowCheck, mode 3 when the mode is not 0-3 or 7). Every operation below calls it first, so a program
// that never touches the screen never opens a terminal.
void StartConsole();

// Screen corners, 1-based; ignored unless 1 <= x1 <= x2 <= ScreenColumnCount()
// and 1 <= y1 <= y2 <= ScreenRowCount() (80 and 25 on DOS). The cursor goes to
// the window's top-left.
void SetWindow(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void ClearWindow();                 // blanks in TextAttribute; cursor to (1, 1)
void MoveCursor(uint8_t x, uint8_t y);  // window-relative, ignored outside
uint8_t CursorColumn();             // cursor column - left + 1
uint8_t CursorRow();                // cursor row - top + 1
void InsertLine();                  // at the cursor row; cursor unmoved
void DeleteLine();                  // at the cursor row; cursor unmoved

// Waits for a key, no echo: the character code, or 0 and then the scan code.
// Ctrl-Break empties the keyboard, writes "^C" and a line end at the cursor
// and ends the run (EndRun(255)); the read then returns 0. Once the run is
// ending (RunEndCode() nonzero) ReadKeyByte returns 0 at once and KeyWaiting
// is true, so every key loop unwinds.
uint8_t ReadKeyByte();
// A byte (also a pending scan code) is ready. A Ctrl-Break or Ctrl-C that
// KeyWaiting finds is handled as the break above (the run ends with 255 and
// KeyWaiting is true), as DOS sees a break while a program polls the keyboard.
bool KeyWaiting();

void SaveScreen(uint8_t* buffer);   // kScreenBytes bytes, row by row
void RestoreScreen(const uint8_t* buffer);

// Writes text at the cursor as standard output does when it is the screen:
// keeps the cells' attributes, advances the cursor, CR, LF and scrolling as a
// teletype, inside the current window.
void ConsoleWrite(const char* text, uint16_t count);

#endif
