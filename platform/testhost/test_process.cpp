// The test machine's process side: parameters, captured standard output and
// error, input files, the accounted heap and the set clock.
#include <errno.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <map>

#include "platform/console.h"
#include "platform/process.h"
#include "run_end.h"
#include "test_machine.h"
#include "testhost_internal.h"

namespace testmachine {

namespace {

// ParamStr(1) is the first entry here, so an index is always one past its slot in this vector.
std::vector<std::string> gParams;
std::string gStdout;
std::string gStderr;
bool gStdoutIsScreen = false;
size_t gStdoutFailAfter = SIZE_MAX;
// Set by the first write that would pass gStdoutFailAfter and cleared only by ResetProcess, so
// every later WriteStdout and FlushStdout also fail, even after ClearStdout empties the capture.
bool gStdoutFailed = false;
int32_t gClock = kStartClock;
std::vector<int32_t> gIdleDeadlines;

// Each pointer GetBlock gave out, with the size asked for; the map's size is HeapBlocksOutstanding
// and its sizes sum to gHeapOutstanding.
std::map<void*, uint16_t> gBlocks;
size_t gHeapOutstanding = 0;
size_t gHeapLimit = SIZE_MAX;
size_t gHeapMismatches = 0;

}  // namespace

void ResetProcess() {
  gParams.clear();
  gStdout.clear();
  gStderr.clear();
  gStdoutIsScreen = false;
  gStdoutFailAfter = SIZE_MAX;
  gStdoutFailed = false;
  platformcommon::ForgetRunEnd();
  gClock = kStartClock;
  gIdleDeadlines.clear();
  // Blocks a test never freed are released here, so neither their memory nor their counts reach
  // the next test.
  for (auto& block : gBlocks) free(block.first);
  gBlocks.clear();
  gHeapOutstanding = 0;
  gHeapLimit = SIZE_MAX;
  gHeapMismatches = 0;
}

void SetParams(const std::vector<std::string>& params) {
  gParams = params;
}
const std::string& Stdout() {
  return gStdout;
}
void ClearStdout() {
  gStdout.clear();
}
const std::string& Stderr() {
  return gStderr;
}
void StdoutIsScreen(bool screen) {
  gStdoutIsScreen = screen;
}

void FailStdoutAfter(size_t bytes) {
  gStdoutFailAfter = bytes;
}

void SetClock(int32_t seconds) {
  gClock = seconds;
}
void AdvanceClock(int32_t seconds) {
  gClock += seconds;
}
int32_t Clock() {
  return gClock;
}
const std::vector<int32_t>& IdleDeadlines() {
  return gIdleDeadlines;
}

size_t HeapBytesOutstanding() {
  return gHeapOutstanding;
}
size_t HeapBlocksOutstanding() {
  return gBlocks.size();
}
void SetHeapLimit(size_t bytes) {
  gHeapLimit = bytes;
}
size_t HeapFreeMismatches() {
  return gHeapMismatches;
}

}  // namespace testmachine

using namespace testmachine;

uint8_t ParamCount() {
  // The count is a byte, so 300 parameters report 255, and ParamStr cannot reach the ones past
  // that.
  return static_cast<uint8_t>(gParams.size() > 255 ? 255 : gParams.size());
}

const char* ParamStr(uint8_t index) {
  // Index 0 and any index past the last parameter give an empty string, not a program name.
  if (index == 0 || index > gParams.size()) return "";
  return gParams[index - 1].c_str();
}

bool WriteStdout(const char* data, uint16_t count) {
  if (gStdoutFailed) return false;
  // A write that would cross the limit fails whole, with nothing appended: with a limit of 10 and
  // 8 bytes written, 3 more fail while 2 more succeed.
  if (gStdout.size() + count > gStdoutFailAfter) {
    gStdoutFailed = true;
    return false;
  }
  gStdout.append(data, count);
  // The screen gets a copy only after the capture took it, so Stdout() also holds what went to the
  // screen.
  if (gStdoutIsScreen) ConsoleWrite(data, count);
  return true;
}

bool FlushStdout() {
  // Nothing is buffered, so flushing only reports whether a write has failed.
  return !gStdoutFailed;
}

// The test machine's standard output is a string, never a pipe.
void EndQuietlyOnClosedPipe() {}

void WriteStderrLine(const char* text) {
  gStderr += text;
  gStderr += '\n';
}

void* GetBlock(uint16_t bytes) {
  // The limit is compared with bytes first so that gHeapLimit - bytes cannot wrap; with a limit of
  // 100 and 60 outstanding, 50 bytes give nullptr and 40 succeed.
  if (bytes > gHeapLimit || gHeapOutstanding > gHeapLimit - bytes) return nullptr;
  // A zero-byte request still takes one byte, because malloc(0) may return nullptr; the block is
  // recorded as 0 bytes.
  void* block = malloc(bytes == 0 ? 1 : bytes);
  if (block == nullptr) return nullptr;
  gBlocks[block] = bytes;
  gHeapOutstanding += bytes;
  return block;
}

void FreeBlock(void* block, uint16_t bytes) {
  auto found = gBlocks.find(block);
  // An unknown pointer is only counted, so it never reaches free.
  if (found == gBlocks.end()) {
    ++gHeapMismatches;
    return;
  }
  // A wrong size is counted, but the recorded size is what gets subtracted, so the outstanding
  // total stays correct.
  if (found->second != bytes) ++gHeapMismatches;
  gHeapOutstanding -= found->second;
  gBlocks.erase(found);
  free(block);
}

int32_t CalendarSeconds() {
  return gClock;
}

void IdleUntil(int32_t deadline) {
  // Nothing waits: the deadline is only logged, and the clock moves only if the poll hook moves
  // it.
  gIdleDeadlines.push_back(deadline);
  RunPollHook();
}
