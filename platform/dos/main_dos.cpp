// The DOS entry point, called by the startup with a clean bss and a stack:
// runs the static constructors, takes the parameters, runs the program and
// ends the process with its exit code.
#include "dos_host.h"
#include "platform/process.h"
#include "run_end.h"

extern "C" {
typedef void (*Constructor)();
extern Constructor __init_array_start[];
extern Constructor __init_array_end[];
[[noreturn]] void DosEntry();
}

namespace {

const uint8_t kBreakExitCode = 255;

[[noreturn]] void EndProcess(uint8_t code) {
  uint16_t ax = static_cast<uint16_t>(0x4C00 | code);
  asm volatile("int $0x21" : : "a"(ax));
  __builtin_unreachable();
}

}  // namespace

namespace doshost {

void EndOnBreak() {
  DosBreakSeen = 0;
  DosRestoreBreakHandlers();
  EndProcess(kBreakExitCode);
}

}  // namespace doshost

void DosEntry() {
  // The tail is copied before anything can set a transfer area over it.
  doshost::TakeCommandTail();
  for (Constructor* c = __init_array_start; c != __init_array_end; ++c) (*c)();
  DosInstallBreakHandlers();
  int code = platformcommon::RunProgramMain();
  DosRestoreBreakHandlers();
  EndProcess(static_cast<uint8_t>(code));
}
