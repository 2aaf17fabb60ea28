// The person's terminal while a program shows the PC's screen on it: what
// the session, the presenter and the keyboard share.
#ifndef PLATFORM_UNIX_TERMINAL_SESSION_H
#define PLATFORM_UNIX_TERMINAL_SESSION_H

#include <stddef.h>
#include <stdint.h>

#include "pcmodel.h"

namespace unixhost {

// Opens the controlling terminal (curses on /dev/tty, alternate screen, raw
// keys); false, with the reason in *why, when there is none to be had, and
// *why nullptr when the terminal could not have the memory it needs.
bool OpenTerminal(const char** why);
bool TerminalIsOpen();
int TerminalFd();
bool TerminalSpeaksUtf8();

// Flags the signal handlers raise for the key loop to act on.
bool TakeBreakRequest();
bool TakeResizeRequest();
// Whether the program was continued after a stop since last asked.
bool TakeContinueRequest();
// After a stop: the session's modes, alternate screen, keypad mode and mouse
// reports again (the screen is then to be drawn anew).
void TakeTerminalAgain();

// The presenter: copies the PC's screen to the terminal. Nothing is sent
// unless the machine has changed something since the last time (or force).
void StartPresenter();
void PresentScreen(bool force);
// Puts the terminal's colours and character set back to the plain ones that
// curses expects (before the session ends).
void ResetScreenLook();
// After a resize: the terminal's contents are unknown, so all is drawn anew.
void RedrawWholeScreen();
// The PC screen's cell shown in the terminal's top-left corner (0, 0 unless
// the terminal is smaller than the screen).
void ViewOrigin(int* column, int* row);

// Learns the terminal's key sequences (once curses knows the terminal).
void StartKeyboard();
// Whether the terminal turned a typed CR into LF before the session (as a
// shell's terminal does): keys typed ahead of the session came so.
bool TypeaheadHadCrAsLf();
// Drops what the keyboard holds (at the end of a session).
void ResetKeyboard();
// Reads what the terminal has sent up to the next key: mouse reports go to
// the mouse driver, the key stays for the keyboard.
void PumpTerminalInput();

// The mouse: a report the keyboard took from the terminal goes to the
// driver; reports stop at the session's end (before curses lets go).
struct MouseReport;
void FeedMouseReport(const MouseReport& report);
void StopMouseReports();
// Asks for the reports again (when they were on) after the terminal was
// given back for a while.
void RestartMouseReports();
// The session adds the terminal's "reports off" to what a signal's ending
// sends, once reports are on.
void NoteMouseReporting();

// Text that standard output put on the screen after the last key was read:
// on the PC it would stay on the screen when the program ends (the picker's
// command lines, unredirected), so the session writes it again on the
// person's own screen once that is back. A key read forgets it, so a screen
// the person has already answered (the blanker's text) is not repeated.
void KeepScreenText(const char* data, size_t count);
void ForgetScreenText();

// What the machine is given: the presenter watches it, the keyboard feeds it.
pcmodel::Observer& ScreenObserver();
pcmodel::Keyboard& TerminalKeyboard();
pcmodel::Mouse& TerminalMousePort();

}  // namespace unixhost

#endif
