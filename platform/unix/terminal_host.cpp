// The Unix host's side of the person's terminal: hooks the terminal into the
// software PC, opens it when a program first needs the screen or a key, and
// lets standard output and idle waits use it.
#include <curses.h>
#include <poll.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <string>

#include "pcmodel.h"
#include "platform/console.h"
#include "platform/process.h"
#include "terminal_session.h"
#include "unix_host.h"

namespace unixhost {

namespace {

bool gStdoutIsScreen = false;

// Whether standard output is our controlling terminal, the one /dev/tty
// names (its device number cannot be read through /dev/tty itself).
bool StdoutIsControllingTerminal() {
  if (!isatty(STDOUT_FILENO)) return false;
  pid_t session = tcgetsid(STDOUT_FILENO);
  return session >= 0 && session == getsid(0);
}

void ActivateTerminal() {
  const char* why = nullptr;
  if (OpenTerminal(&why)) {
    gStdoutIsScreen = StdoutIsControllingTerminal();
    return;
  }
  if (why == nullptr) {
    // The terminal could not have its memory: the heap-overflow error.
    WriteStderrLine("Runtime error 203");
    EndRun(kHeapOverflowExitCode);
    return;
  }
  std::string line = std::string(ProgramName()) + ": " + why;
  WriteStderrLine(line.c_str());
  EndRun(2);
}

}  // namespace

void InstallTerminal() {
  pcmodel::SetObserver(&ScreenObserver());
  pcmodel::SetKeyboard(&TerminalKeyboard());
  pcmodel::SetMouse(&TerminalMousePort());
  pcmodel::SetActivation(ActivateTerminal);
}

bool StdoutIsScreen() {
  return TerminalIsOpen() && gStdoutIsScreen;
}

void WriteToScreen(const char* data, size_t count, const std::string& shown) {
  KeepScreenText(shown.data(), shown.size());
  while (count > 0) {
    uint16_t piece = static_cast<uint16_t>(count > 0xFFFF ? 0xFFFF : count);
    ConsoleWrite(data, piece);
    data += piece;
    count -= piece;
  }
  PresentScreen(false);
}

}  // namespace unixhost

// Sleeps in steps that end on whole seconds of the calendar clock, so that a
// program watching the clock sees each new second at once; a key on the
// terminal, a mouse report or a signal ends the wait early.
void IdleUntil(int32_t deadline) {
  using namespace unixhost;
  for (;;) {
    if (RunEndCode() != 0) return;
    int32_t calendar = CalendarSeconds();
    if (calendar >= deadline) return;
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    // time() may trail the fine clock by a tick just after a second begins.
    int waitMs =
        now.tv_sec > calendar ? 1 : static_cast<int>((999999999 - now.tv_nsec) / 1000000) + 1;
    if (TerminalIsOpen()) {
      if (TerminalKeyboard().KeyWaiting() || pcmodel::MouseHasNews()) return;
      struct pollfd input = {TerminalFd(), POLLIN, 0};
      if (poll(&input, 1, waitMs) != 0) return;
    } else {
      struct timespec pause = {0, static_cast<long>(waitMs) * 1000000L};
      if (nanosleep(&pause, nullptr) != 0) return;
    }
  }
}
