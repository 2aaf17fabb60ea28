// What the Windows host's parts tell each other.
#ifndef PLATFORM_WINDOWS_HOST_H
#define PLATFORM_WINDOWS_HOST_H

#include <stddef.h>
#include <stdint.h>

namespace winhost {

// Splits the process's command line into the parameters once, at start.
void TakeCommandLine();

// Plugs the console into the software PC: its visible window is the PC's
// screen and its keys the PC's keyboard. The console is taken over only when
// a program first uses the machine; where there is none, one line goes to
// standard error and the run ends with code 2.
void InstallConsole();
bool ConsoleIsOpen();
// Gives the console back: the person's screen as the program left it, the
// cursor, the input modes and the Ctrl-C handling.
void CloseConsole();

bool StdoutIsConsole();
// Whether standard output is the console that the screen is shown in; text
// written to it then goes to the screen at the cursor, as on DOS.
bool StdoutIsScreen();
void WriteToScreen(const char* data, size_t count);

// Waits at most milliseconds for a key (or a break) on the open console.
void WaitForKey(uint32_t milliseconds);

// Console presenter: shows the PC's screen in the console window.
void StartPresenter(void* output);
void PresentScreen();
// After the console window changed its size.
void ConsoleWindowResized();
// Looks whether the window's size changed while the host screen is in use
// (a console may change it without telling).
void PollConsoleWindowSize();
// The console window's visible size (cells), at most what the PC's screen
// can be.
void ConsoleWindowSize(uint8_t* columns, uint8_t* rows);
// After the software PC took the host's size (UseHostScreen): the screen
// lies at the window's top-left and shows what the console showed there.
void TakeHostScreen();
// The PC screen's cell shown at a console position (the nearest one when the
// position lies outside the screen).
void ScreenCellOf(int x, int y, uint8_t* column, uint8_t* row);
// giveScreenBack: the person's screen and cursor as they were at start
// (a break), else the PC's screen as the program left it.
void StopPresenter(bool giveScreenBack);

// UTF-16 forms of DOS names and back (the code page's characters).
// Both return false when out (count units or bytes, NUL included) is too small.
bool WideFromDos(const char* dos, wchar_t* out, size_t count);
bool DosFromWide(const wchar_t* wide, char* out, size_t count);
// A search mask's directory part (up to its last "\", "/" or ":") followed by
// what, in UTF-16 into out (count units); *pattern gets the mask's last part.
// False when it does not fit.
bool WideMaskDir(const char* mask, const char* what, wchar_t* out, size_t count,
                 const char** pattern);

}  // namespace winhost

#endif
