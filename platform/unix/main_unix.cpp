// The Unix host's entry point: runs the program and ends with its exit code.
#include "platform/process.h"
#include "unix_host.h"

int main(int argc, char** argv) {
  unixhost::SetArguments(argc, argv);
  int code = ProgramMain();
  FlushStdout();
  unixhost::CloseTerminal();
  if (RunEndCode() != 0) code = RunEndCode();
  return code;
}
