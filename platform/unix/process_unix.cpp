// The DOS process on a Unix host: parameters from argv, buffered standard
// output, standard error, raw file input, the heap and the calendar clock.
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include "buffered_stdout.h"
#include "platform/process.h"
#include "unix_host.h"

namespace {

int gArgCount = 0;
char** gArgs = nullptr;
uint8_t gRunEndCode = 0;

// Standard output goes to the screen when it is the terminal shown, else
// to its file.
bool DrainStdout(const char* data, size_t count) {
  if (unixhost::StdoutIsScreen()) {
    unixhost::WriteToScreen(data, count);
    return true;
  }
  return unixhost::WriteAll(STDOUT_FILENO, data, count);
}

bufferedstdout::Buffer gOutput(DrainStdout);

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
  return gOutput.Flush();
}

bool WriteStdout(const char* data, uint16_t count) {
  return gOutput.Write(data, count);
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
