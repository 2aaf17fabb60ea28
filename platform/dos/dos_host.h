// What the DOS host's parts tell each other: the int 21h call, the break
// handlers of the startup and the parameters taken from the command tail.
#ifndef PLATFORM_DOS_HOST_H
#define PLATFORM_DOS_HOST_H

#include <stdint.h>

namespace doshost {

// Register image of an int 21h call. Pointers go in as their offsets: the
// program, its data and its stack share the one segment in DS and ES.
struct DosRegisters {
  uint16_t ax;
  uint16_t bx;
  uint16_t cx;
  uint16_t dx;
  uint16_t si;
  uint16_t di;
};

// Calls int 21h; true when DOS reports success (carry clear).
bool CallDos(DosRegisters& regs);

inline uint16_t Offset(const void* pointer) {
  return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(pointer));
}

// Copies the command tail out of the PSP (before any directory search lays
// its transfer area over it) and splits it into the parameters.
void TakeCommandTail();

// Whether the break handlers have seen Ctrl-Break or Ctrl-C since the last
// call; clears the mark.
bool TakeBreak();
bool BreakPending();

// Ends the process at once with exit code 255, as a break does; buffered
// standard output is dropped.
[[noreturn]] void EndOnBreak();

}  // namespace doshost

extern "C" {
void DosInstallBreakHandlers();
void DosRestoreBreakHandlers();
extern volatile uint8_t DosBreakSeen;
}

#endif
