// A file to read on a POSIX host: raw bytes in large chunks, shared by the
// Unix host and the test machine.
#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/process.h"

namespace {

const size_t kInputBufferSize = 1 << 16;
uint8_t gInput[kInputBufferSize];

}  // namespace

bool OpenInputFile(InputFile& file, const char* path) {
  file.error = 0;
  int fd;
  do {
    fd = open(path, O_RDONLY);
  } while (fd < 0 && errno == EINTR);
  // DOS opens no directory as a file: one is refused like a missing file.
  struct stat info;
  if (fd >= 0 && (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode))) {
    close(fd);
    fd = -1;
  }
  file.handle = fd;
  return fd >= 0;
}

int32_t ReadInputChunk(InputFile& file, const uint8_t** data) {
  for (;;) {
    ssize_t got = read(file.handle, gInput, kInputBufferSize);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      file.error = static_cast<int16_t>(errno);
      return -1;
    }
    *data = gInput;
    return static_cast<int32_t>(got);
  }
}

const char* InputErrorText(const InputFile& file) { return strerror(file.error); }

void CloseInputFile(InputFile& file) {
  if (file.handle >= 0) close(file.handle);
  file.handle = -1;
}
