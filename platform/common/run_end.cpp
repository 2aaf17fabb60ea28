// The run's end code: the first code a host gives wins, since the first
// reason to end (a break, a lost terminal) is the one the batch file sees.
#include "run_end.h"

#include "platform/process.h"

namespace {
uint8_t gRunEndCode = 0;
}

uint8_t RunEndCode() {
  return gRunEndCode;
}

void EndRun(uint8_t code) {
  if (gRunEndCode == 0) gRunEndCode = code;
}

namespace platformcommon {

void ForgetRunEnd() {
  gRunEndCode = 0;
}

}  // namespace platformcommon
