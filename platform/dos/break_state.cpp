// The mark left by the startup's Ctrl-Break and Ctrl-C handlers.
#include "dos_host.h"

namespace doshost {

bool BreakPending() {
  return DosBreakSeen != 0;
}

bool TakeBreak() {
  if (DosBreakSeen == 0) return false;
  DosBreakSeen = 0;
  return true;
}

}  // namespace doshost
