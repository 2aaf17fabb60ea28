// The Windows host's entry point: runs the program on the software PC, shown
// in the console, and ends with its exit code.
#include "main_hosted.h"
#include "platform/process.h"
#include "windows_host.h"

int main() {
  winhost::TakeCommandLine();
  return hosted::RunOnSoftwarePc(winhost::InstallConsole, winhost::CloseConsole);
}
