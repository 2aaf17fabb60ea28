// What the Unix host's parts tell each other.
#ifndef PLATFORM_UNIX_HOST_H
#define PLATFORM_UNIX_HOST_H

#include <stddef.h>

#include <string>

namespace unixhost {

// Takes every one of descriptors 0-2 that is closed at start, so that no
// file the program opens gets a standard stream's number; a closed standard
// output stays a failing one.
void HoldStandardDescriptors();

void SetArguments(int argc, char** argv);
// Writes all of data to fd, going on after interrupted or partial writes;
// false when a write fails.
bool WriteAll(int fd, const char* data, size_t count);

// The name the program was started by, for messages about the host.
const char* ProgramName();

// Plugs the person's terminal into the software PC: its screen is shown
// there and its keys come from there. The terminal itself is opened only
// when the program first uses the machine; where there is none, one line
// goes to standard error and the run ends with code 2.
void InstallTerminal();

// Whether standard output is the terminal that the screen is shown on; text
// written to it then goes to the screen at the cursor, as on DOS, and, as
// shown (the terminal's form of it), on the person's screen at the end.
bool StdoutIsScreen();
void WriteToScreen(const char* data, size_t count, const std::string& shown);

// Text for standard error while the PC's screen is shown on the terminal
// that standard error also goes to: it would be drawn over that screen and
// vanish with it, so it is held and written once the person's screen is
// back. False (nothing held) when it can be written at once.
bool HoldErrorText(const char* data, size_t count);

// Ends the terminal session (screen shown for the last time, terminal sane);
// harmless when none was started.
void CloseTerminal();

}  // namespace unixhost

#endif
