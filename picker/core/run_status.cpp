/*
 * One line on standard error, then status 203 for ProgramMain to return.
 */
#include "core/run_status.h"

#include <platform/process.h>

RunStatus HeapOverflow() {
  WriteStderrLine("Runtime error 203");
  return kRunHeapOverflow;
}
