// The DOS process on a Unix host: parameters from argv, buffered standard
// output, standard error, raw file input, the heap and the calendar clock.
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include "platform/process.h"
#include "unix_host.h"

namespace {

int gArgCount = 0;
char** gArgs = nullptr;
uint8_t gRunEndCode = 0;

// Standard output is gathered in a buffer and written in large pieces; the
// filter writes tens of megabytes through it.
const size_t kOutputBufferSize = 1 << 16;
char gOutput[kOutputBufferSize];
size_t gOutputUsed = 0;
bool gOutputFailed = false;

}  // namespace

namespace unixhost {

bool WriteAll(int fd, const char* data, size_t count) {
  while (count > 0) {
    ssize_t written = write(fd, data, count);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    count -= static_cast<size_t>(written);
  }
  return true;
}

void SetArguments(int argc, char** argv) {
  gArgCount = argc;
  gArgs = argv;
}

const char* ProgramName() {
  if (gArgCount < 1 || gArgs[0] == nullptr) return "program";
  const char* slash = strrchr(gArgs[0], '/');
  return slash != nullptr ? slash + 1 : gArgs[0];
}

}  // namespace unixhost

uint8_t ParamCount() {
  int count = gArgCount > 0 ? gArgCount - 1 : 0;
  return static_cast<uint8_t>(count > 255 ? 255 : count);
}

const char* ParamStr(uint8_t index) {
  if (index == 0 || index >= gArgCount) return "";
  return gArgs[index];
}

uint8_t RunEndCode() {
  return gRunEndCode;
}

void EndRun(uint8_t code) {
  if (gRunEndCode == 0) gRunEndCode = code;
}

bool FlushStdout() {
  if (gOutputFailed) return false;
  if (gOutputUsed == 0) return true;
  bool ok;
  if (unixhost::StdoutIsScreen()) {
    unixhost::WriteToScreen(gOutput, gOutputUsed);
    ok = true;
  } else {
    ok = unixhost::WriteAll(STDOUT_FILENO, gOutput, gOutputUsed);
  }
  gOutputUsed = 0;
  if (!ok) gOutputFailed = true;
  return ok;
}

bool WriteStdout(const char* data, uint16_t count) {
  if (gOutputFailed) return false;
  if (gOutputUsed + count > kOutputBufferSize && !FlushStdout()) return false;
  memcpy(gOutput + gOutputUsed, data, count);
  gOutputUsed += count;
  return true;
}

void WriteStderrLine(const char* text) {
  if (unixhost::HoldErrorText(text, strlen(text)) && unixhost::HoldErrorText("\n", 1)) return;
  unixhost::WriteAll(STDERR_FILENO, text, strlen(text));
  unixhost::WriteAll(STDERR_FILENO, "\n", 1);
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
