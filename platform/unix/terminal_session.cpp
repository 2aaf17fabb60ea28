// Opening and closing the person's terminal, and giving it back sane
// whatever way the program ends: normally, by a signal, or by a crash.
#include "terminal_session.h"

#include <curses.h>
#include <errno.h>
#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <string>

#include "key_decoder.h"
#include "platform/process.h"
#include "unix_host.h"

namespace unixhost {

namespace {

// Esc must arrive without a noticeable pause; the rest of a key's escape
// sequence comes in the same burst, well within this. ESCDELAY overrides it.
const int kEscapeDelayMs = 10;

int gFd = -1;
FILE* gFile = nullptr;
SCREEN* gScreen = nullptr;
bool gUtf8 = false;
bool gOpen = false;
std::string gScreenText;
std::string gErrorText;
bool gExitHookSet = false;

// What a signal handler needs to give the terminal back: only
// async-signal-safe calls on data prepared beforehand.
volatile sig_atomic_t gLive = 0;
volatile sig_atomic_t gBreakPending = 0;
volatile sig_atomic_t gResizePending = 0;
volatile sig_atomic_t gContinuePending = 0;
struct termios gSavedModes;
// The modes the session set (raw keys, no echo), set again after a stop.
struct termios gProgramModes;
struct TerminalBytes {
  char data[256];
  size_t length;
};
TerminalBytes gRestoreBytes = {{}, 0};
// What follows curses' own ending (prepared while curses still sends).
TerminalBytes gEndBytes = {{}, 0};
// What takes the terminal again after a stop: the person's cursor saved (as
// the session's start saved it), the alternate screen and the keypad mode.
TerminalBytes gSaveCursorBytes = {{}, 0};
TerminalBytes gResumeBytes = {{}, 0};

const int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT};
const int kHandledSignals[] = {SIGINT,  SIGTERM, SIGHUP, SIGWINCH, SIGTSTP, SIGCONT,
                               SIGSEGV, SIGBUS,  SIGFPE, SIGILL,   SIGABRT, SIGQUIT};
const int kHandledCount = sizeof kHandledSignals / sizeof kHandledSignals[0];
struct sigaction gPreviousActions[kHandledCount];

int HandledIndex(int signal) {
  for (int i = 0; i < kHandledCount; ++i) {
    if (kHandledSignals[i] == signal) return i;
  }
  return -1;
}

void RestoreFromSignal() {
  if (!gLive) return;
  gLive = 0;
  ssize_t ignored = write(gFd, gRestoreBytes.data, gRestoreBytes.length);
  (void)ignored;
  tcsetattr(gFd, TCSANOW, &gSavedModes);
}

void OnEndingSignal(int signal) {
  RestoreFromSignal();
  _exit(128 + signal);
}

// Ctrl-C typed arrives as a key; SIGINT from elsewhere is the same
// Ctrl-Break. A second one before the program took the first ends the run.
void OnInterrupt(int signal) {
  if (gBreakPending) OnEndingSignal(signal);
  gBreakPending = 1;
}

void OnResize(int) {
  gResizePending = 1;
}

// A stop (kill -TSTP, or the shell's suspend) gives the terminal back as an
// ending does, so that the shell gets its own screen and modes, and then
// stops as the signal's default would. The session takes the terminal again
// once it is continued (OnContinue).
void OnSuspend(int signal) {
  int savedErrno = errno;
  RestoreFromSignal();
  struct sigaction ours, stop;
  memset(&stop, 0, sizeof stop);
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  sigaction(signal, &stop, &ours);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal);
  // Continued.
  sigprocmask(SIG_BLOCK, &only, nullptr);
  sigaction(signal, &ours, nullptr);
  errno = savedErrno;
}

// After any stop (SIGSTOP too, which cannot be caught): the shell has had
// the terminal, so its modes and screen are no longer the session's. The
// key loop takes it again and redraws everything.
void OnContinue(int) {
  gContinuePending = 1;
}

void OnCrash(int signal, siginfo_t* info, void*) {
  RestoreFromSignal();
  int index = HandledIndex(signal);
  if (index >= 0) sigaction(signal, &gPreviousActions[index], nullptr);
  // A real fault comes back when the instruction runs again and reaches the
  // previous handler with its own details; a sent signal is raised again.
  if (signal == SIGABRT || info == nullptr || info->si_code <= 0) raise(signal);
}

void InstallSignalHandlers() {
  for (int i = 0; i < kHandledCount; ++i) {
    int signal = kHandledSignals[i];
    struct sigaction action;
    memset(&action, 0, sizeof action);
    sigemptyset(&action.sa_mask);
    bool crash = false;
    for (int crashSignal : kCrashSignals) crash = crash || crashSignal == signal;
    if (crash) {
      action.sa_sigaction = OnCrash;
      action.sa_flags = SA_SIGINFO;
    } else if (signal == SIGINT) {
      action.sa_handler = OnInterrupt;
    } else if (signal == SIGWINCH) {
      action.sa_handler = OnResize;
    } else if (signal == SIGTSTP) {
      action.sa_handler = OnSuspend;
    } else if (signal == SIGCONT) {
      action.sa_handler = OnContinue;
    } else {
      action.sa_handler = OnEndingSignal;
    }
    sigaction(signal, &action, &gPreviousActions[i]);
  }
}

void RemoveSignalHandlers() {
  for (int i = 0; i < kHandledCount; ++i) {
    sigaction(kHandledSignals[i], &gPreviousActions[i], nullptr);
  }
}

TerminalBytes* gAppendTo = nullptr;

int AppendByte(int byte) {
  if (gAppendTo->length < sizeof gAppendTo->data) {
    gAppendTo->data[gAppendTo->length++] = static_cast<char>(byte);
  }
  return byte;
}

// Through tputs, which takes out the padding marks ("$<2>") that some
// descriptions hold.
void AppendCapability(TerminalBytes& bytes, const char* name) {
  char* value = tigetstr(const_cast<char*>(name));
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return;
  gAppendTo = &bytes;
  tputs(value, 1, AppendByte);
}

// Every mouse mode curses may have asked for, off: the plain reports
// (1000), the SGR form (1006) and the motion modes (1002, 1003).
const char kMouseReportsOff[] = "\033[?1006l\033[?1003l\033[?1002l\033[?1000l";

bool HasCapability(const char* name) {
  char* value = tigetstr(const_cast<char*>(name));
  return value != nullptr && value != reinterpret_cast<char*>(-1);
}

// What endwin would send, prepared for the signal handlers, and what
// follows endwin.
void PrepareRestoreBytes() {
  gRestoreBytes.length = 0;
  AppendCapability(gRestoreBytes, "sgr0");
  AppendCapability(gRestoreBytes, "rmacs");
  AppendCapability(gRestoreBytes, "cnorm");
  AppendCapability(gRestoreBytes, "rmkx");
  AppendCapability(gRestoreBytes, "rmcup");
  size_t room = sizeof gRestoreBytes.data - gRestoreBytes.length;
  size_t end = gEndBytes.length < room ? gEndBytes.length : room;
  memcpy(gRestoreBytes.data + gRestoreBytes.length, gEndBytes.data, end);
  gRestoreBytes.length += end;

  gResumeBytes = gSaveCursorBytes;
  AppendCapability(gResumeBytes, "smcup");
  AppendCapability(gResumeBytes, "smkx");
}

// Prepares what ends the session after the person's screen is back: the
// cursor's own cell again (leaving the alternate screen leaves it in column
// 0 of its row), or, where there is no alternate screen to give the
// person's screen back, a clean screen with the cursor at the top-left, as
// other full-screen programs leave it there. The cursor's place is saved
// now, before curses enters its screen, from the terminal's description as
// it is (curses drops sc and rc where its screen switch uses them itself).
void PrepareSessionEnd(const char* type, int fd) {
  gEndBytes.length = 0;
  gSaveCursorBytes.length = 0;
  int error = 0;
  if (setupterm(type, fd, &error) != OK) return;
  if (!HasCapability("smcup")) {
    AppendCapability(gEndBytes, "clear");
  } else if (HasCapability("sc") && HasCapability("rc")) {
    char* save = tigetstr(const_cast<char*>("sc"));
    if (WriteAll(fd, save, strlen(save))) {
      AppendCapability(gEndBytes, "rc");
      AppendCapability(gSaveCursorBytes, "sc");
    }
  }
  del_curterm(cur_term);
}

void TeachEscapeSequences() {
  for (size_t i = 0; i < kExtraEscapeSequenceCount; ++i) {
    const EscapeBinding& binding = kExtraEscapeSequences[i];
    if (key_defined(binding.sequence) == 0) define_key(binding.sequence, binding.cursesKey);
  }
}

void SetUpCurses() {
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  // Curses reads no keys (the keyboard reads the terminal itself), but the
  // keypad mode it sets makes the keys send the sequences its description
  // names.
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  scrollok(stdscr, FALSE);
  leaveok(stdscr, FALSE);
  // Updates are always completed, so the screen never lags behind the
  // machine while keys are arriving.
  typeahead(-1);
  const char* escapeDelay = getenv("ESCDELAY");
  if (escapeDelay == nullptr || *escapeDelay == '\0') set_escdelay(kEscapeDelayMs);
  TeachEscapeSequences();
}

void CloseAtExit() {
  CloseTerminal();
}

void Fail(const char** why, const char* reason) {
  if (why != nullptr) *why = reason;
}

}  // namespace

bool OpenTerminal(const char** why) {
  if (gOpen) return true;
  // Only the character set matters to the screen; the other categories
  // would each be one more file to load before the first paint.
  setlocale(LC_CTYPE, "");
  gUtf8 = strcmp(nl_langinfo(CODESET), "UTF-8") == 0;

  int fd;
  do {
    fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    Fail(why, "no terminal to show the screen on (/dev/tty cannot be opened)");
    return false;
  }
  if (tcgetattr(fd, &gSavedModes) != 0) {
    close(fd);
    Fail(why, "no terminal to show the screen on (/dev/tty is not a terminal)");
    return false;
  }
  const char* type = getenv("TERM");
  if (type == nullptr || *type == '\0') {
    close(fd);
    Fail(why, "no terminal to show the screen on (TERM is not set)");
    return false;
  }
  FILE* file = fdopen(fd, "r+");
  if (file == nullptr) {
    close(fd);
    Fail(why, "no terminal to show the screen on (/dev/tty cannot be used)");
    return false;
  }
  // Curses installs its own handlers only where none is set; ours must be
  // there first.
  gFd = fd;
  InstallSignalHandlers();
  PrepareSessionEnd(type, fd);
  errno = 0;
  SCREEN* screen = newterm(nullptr, file, file);
  if (screen == nullptr) {
    // Curses tells no reason; a refused allocation leaves its mark in errno.
    bool noMemory = errno == ENOMEM;
    RemoveSignalHandlers();
    fclose(file);
    gFd = -1;
    Fail(why, noMemory ? nullptr
                       : "no terminal to show the screen on (the terminal type is unknown)");
    return false;
  }
  set_term(screen);
  if (!HasCapability("cup")) {
    endwin();
    delscreen(screen);
    RemoveSignalHandlers();
    tcsetattr(fd, TCSANOW, &gSavedModes);
    fclose(file);
    gFd = -1;
    Fail(why, "no terminal to show the screen on (the terminal cannot place the cursor)");
    return false;
  }
  gFile = file;
  gScreen = screen;
  SetUpCurses();
  tcgetattr(fd, &gProgramModes);
  PrepareRestoreBytes();
  gBreakPending = 0;
  gResizePending = 0;
  gContinuePending = 0;
  gOpen = true;
  gLive = 1;
  if (!gExitHookSet) {
    gExitHookSet = true;
    atexit(CloseAtExit);
  }
  StartPresenter();
  StartKeyboard();
  return true;
}

bool TerminalIsOpen() {
  return gOpen;
}
int TerminalFd() {
  return gFd;
}
bool TerminalSpeaksUtf8() {
  return gUtf8;
}
bool TypeaheadHadCrAsLf() {
  return (gSavedModes.c_iflag & ICRNL) != 0 && (gSavedModes.c_iflag & IGNCR) == 0;
}

bool TakeBreakRequest() {
  if (!gBreakPending) return false;
  gBreakPending = 0;
  return true;
}

bool TakeResizeRequest() {
  if (!gResizePending) return false;
  gResizePending = 0;
  return true;
}

bool TakeContinueRequest() {
  if (!gContinuePending) return false;
  gContinuePending = 0;
  return true;
}

void TakeTerminalAgain() {
  if (!gOpen) return;
  tcsetattr(gFd, TCSADRAIN, &gProgramModes);
  WriteAll(gFd, gResumeBytes.data, gResumeBytes.length);
  RestartMouseReports();
  gLive = 1;
}

void CloseTerminal() {
  if (!gOpen) return;
  PresentScreen(false);
  ResetScreenLook();
  StopMouseReports();
  gLive = 0;
  gOpen = false;
  endwin();
  fflush(gFile);
  WriteAll(gFd, gEndBytes.data, gEndBytes.length);
  delscreen(gScreen);
  gScreen = nullptr;
  tcsetattr(gFd, TCSANOW, &gSavedModes);
  // A run ended by Ctrl-Break leaves "^C" on the screen on the PC; the
  // person's own screen, now back, shows it too.
  if (RunEndCode() == 255) {
    ssize_t ignored = write(gFd, "^C\r\n", 4);
    (void)ignored;
  } else if (RunEndCode() == 0) {
    WriteAll(gFd, gScreenText.data(), gScreenText.size());
  }
  gScreenText.clear();
  WriteAll(STDERR_FILENO, gErrorText.data(), gErrorText.size());
  gErrorText.clear();
  fclose(gFile);
  gFile = nullptr;
  gFd = -1;
  RemoveSignalHandlers();
  ResetKeyboard();
}

void NoteMouseReporting() {
  // Before the screen's own restore bytes, which end with leaving the
  // alternate screen. Signals are held while the bytes change.
  sigset_t all, previous;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &previous);
  TerminalBytes saved = gRestoreBytes;
  gRestoreBytes.length = 0;
  gAppendTo = &gRestoreBytes;
  for (const char* c = kMouseReportsOff; *c != '\0'; ++c) AppendByte(*c);
  for (size_t i = 0; i < saved.length; ++i) AppendByte(saved.data[i]);
  sigprocmask(SIG_SETMASK, &previous, nullptr);
}

bool HoldErrorText(const char* data, size_t count) {
  if (!gOpen || !isatty(STDERR_FILENO)) return false;
  gErrorText.append(data, count);
  return true;
}

void KeepScreenText(const char* data, size_t count) { gScreenText.append(data, count); }

void ForgetScreenText() { gScreenText.clear(); }

}  // namespace unixhost
