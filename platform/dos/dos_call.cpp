// The one way into DOS: int 21h with the general registers.
#include "dos_host.h"

namespace doshost {

bool CallDos(DosRegisters& regs) {
  // A break that no key read has taken ends the program here, as DOS itself
  // ends one at its next call: a program that never reads keys (the filter,
  // the remover) can still be stopped, and none goes on after a Ctrl-C that
  // DOS saw during its own output.
  if (BreakPending()) EndOnBreak();
  uint8_t failed;
  // EBP is saved by hand, all 32 bits of it: GCC may not name it as a
  // clobber, and code written for the 8086 keeps at most its lower half.
  asm volatile(
      "pushl %%ebp\n\t"
      "int $0x21\n\t"
      "popl %%ebp\n\t"
      "setc %[failed]"
      : "+a"(regs.ax), "+b"(regs.bx), "+c"(regs.cx), "+d"(regs.dx), "+S"(regs.si),
        "+D"(regs.di), [failed] "=qm"(failed)
      :
      : "memory", "cc");
  return failed == 0;
}

}  // namespace doshost
