// The code with which the host has decided the run must end.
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
