// The test machine's stand-in for the host's entry point.
#include "platform/process.h"
#include "test_machine.h"

namespace testmachine {

int RunProgram() {
  int code = ProgramMain();
  FlushStdout();
  if (RunEndCode() != 0) code = RunEndCode();
  return code;
}

}  // namespace testmachine
