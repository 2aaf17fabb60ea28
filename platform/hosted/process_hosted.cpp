/*
 * Gathers standard output in a 64 KiB buffer that goes to the host's DrainStdout when a write
 * would overflow it or on FlushStdout; after one failed drain, every later write and flush returns
 * false. Blocks come from malloc and the calendar clock from time().
 */
#include "process_hosted.h"

#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "platform/process.h"

namespace {

// The filter writes tens of megabytes through standard output: large pieces
// keep the host's writes few.
const size_t kOutputBufferSize = 1 << 16;

char gOutput[kOutputBufferSize];
size_t gOutputUsed = 0;
bool gOutputFailed = false;

}  // namespace

bool FlushStdout() {
  if (gOutputFailed) return false;
  if (gOutputUsed == 0) return true;
  bool ok = hosted::DrainStdout(gOutput, gOutputUsed);
  gOutputUsed = 0;
  if (!ok) gOutputFailed = true;
  return ok;
}

bool WriteStdout(const char* data, uint16_t count) {
  if (gOutputFailed) return false;
  // A count is at most 65535, so once a flush empties the buffer any single write fits.
  if (gOutputUsed + count > kOutputBufferSize && !FlushStdout()) return false;
  memcpy(gOutput + gOutputUsed, data, count);
  gOutputUsed += count;
  return true;
}

void* GetBlock(uint16_t bytes) {
  return malloc(bytes == 0 ? 1 : bytes);
}

void FreeBlock(void* block, uint16_t) {
  free(block);
}

int32_t CalendarSeconds() {
  return static_cast<int32_t>(time(nullptr));
}
