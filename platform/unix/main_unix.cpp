// The Unix host's entry point: runs the program on the software PC, shown in
// the person's terminal, and ends with its exit code.
#include <signal.h>

#include "pcmodel.h"
#include "platform/process.h"
#include "unix_host.h"

int main(int argc, char** argv) {
  unixhost::HoldStandardDescriptors();
  unixhost::SetArguments(argc, argv);
  // A closed pipe on standard output is a failed write, as on DOS, not a
  // silent death.
  signal(SIGPIPE, SIG_IGN);
  pcmodel::PowerOn();
  unixhost::InstallTerminal();
  int code = ProgramMain();
  FlushStdout();
  unixhost::CloseTerminal();
  if (RunEndCode() != 0) code = RunEndCode();
  return code;
}
