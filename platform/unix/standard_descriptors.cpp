// Descriptors 0-2 held from the start, so that nothing the program opens
// later (the terminal, a file to read, a directory being walked) takes the
// number of a standard stream that was closed when it started: a picker
// started with standard output closed would otherwise write its command
// lines into the terminal it opened as descriptor 1.
#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include "unix_host.h"

namespace unixhost {

namespace {

bool IsOpen(int fd) {
  return fcntl(fd, F_GETFD) != -1 || errno != EBADF;
}

}  // namespace

void HoldStandardDescriptors() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (IsOpen(fd)) continue;
    // Opened for reading only: a write to a closed standard output (or
    // error) fails as it would have on the closed descriptor, so the
    // programs report a failed write rather than writing into nothing.
    // open takes the lowest free number, which is fd itself.
    int held = open("/dev/null", O_RDONLY);
    if (held < 0) held = open("/", O_RDONLY | O_DIRECTORY);
    if (held >= 0 && held != fd) {
      dup2(held, fd);
      close(held);
    }
  }
}

}  // namespace unixhost
