// The test machine's stand-in for the host's entry point: the end every
// host's entry point shares.
#include "run_end.h"
#include "test_machine.h"

namespace testmachine {

int RunProgram() {
  return platformcommon::RunProgramMain();
}

}  // namespace testmachine
