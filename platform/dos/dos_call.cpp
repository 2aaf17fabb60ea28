// The one way into DOS: int 21h with the general registers.
#include "dos_host.h"

namespace doshost {

bool CallDos(DosRegisters& regs) {
  uint8_t failed;
  // BP is saved by hand: some DOS versions do not keep it, and GCC may not
  // name it as a clobber.
  asm volatile(
      "push %%bp\n\t"
      "int $0x21\n\t"
      "pop %%bp\n\t"
      "setc %[failed]"
      : "+a"(regs.ax), "+b"(regs.bx), "+c"(regs.cx), "+d"(regs.dx), "+S"(regs.si),
        "+D"(regs.di), [failed] "=qm"(failed)
      :
      : "memory", "cc");
  return failed == 0;
}

}  // namespace doshost
