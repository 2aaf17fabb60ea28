// The Windows host's entry point: runs the program on the software PC, shown
// in the console, and ends with its exit code.
#include "pcmodel.h"
#include "platform/process.h"
#include "windows_host.h"

int main() {
  winhost::TakeCommandLine();
  pcmodel::PowerOn();
  winhost::InstallConsole();
  int code = ProgramMain();
  FlushStdout();
  winhost::CloseConsole();
  if (RunEndCode() != 0) code = RunEndCode();
  return code;
}
