// The Unix host's entry point: runs the program on the software PC, shown in
// the person's terminal, and ends with its exit code.
#include <signal.h>
#include <unistd.h>

#include <new>

#include "main_hosted.h"
#include "platform/process.h"
#include "unix_host.h"

namespace {

// Memory that host code asks for (a path, a directory listing, a message)
// and cannot have ends the run as the DOS run-time ends it when its heap is
// exhausted: run-time error 203, after the same ending as main's. Nothing
// is thrown: at the lowest limits not even the exception could be had, and
// the C++ library would abort.
[[noreturn]] void EndWithHeapOverflow() {
  // A failure while ending throws rather than coming back here.
  std::set_new_handler(nullptr);
  FlushStdout();
  unixhost::CloseTerminal();
  static const char kLine[] = "Runtime error 203\n";
  unixhost::WriteAll(STDERR_FILENO, kLine, sizeof kLine - 1);
  _exit(kHeapOverflowExitCode);
}

}  // namespace

int main(int argc, char** argv) {
  unixhost::HoldStandardDescriptors();
  std::set_new_handler(EndWithHeapOverflow);
  unixhost::SetArguments(argc, argv);
  // A closed pipe on standard output is a failed write, as on DOS, not a
  // silent death.
  signal(SIGPIPE, SIG_IGN);
  return hosted::RunOnSoftwarePc(unixhost::InstallTerminal, unixhost::CloseTerminal);
}
