// The DOS process on a Unix host: parameters from argv, where standard
// output goes, and standard error.
#include <errno.h>
#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <signal.h>
#include <string.h>
#include <unistd.h>

#include <string>

#include "platform/process.h"
#include "process_hosted.h"
#include "shown_text.h"
#include "terminal_session.h"
#include "unix_host.h"

namespace {

int gArgCount = 0;
char** gArgs = nullptr;

bool StdoutIsTerminal() {
  static const bool terminal = isatty(STDOUT_FILENO) != 0;
  return terminal;
}

// How the terminal reads bytes above 0x7F: as the session found it, or,
// before any session, from the person's locale (without making it the
// program's own: that would change how the file services read names).
hosted::TerminalCharset StdoutCharset() {
  using hosted::TerminalCharset;
  if (unixhost::TerminalIsOpen()) {
    return unixhost::TerminalSpeaksUtf8() ? TerminalCharset::kUtf8 : TerminalCharset::kEightBit;
  }
  static int utf8 = -1;
  if (utf8 < 0) {
    locale_t person = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
    utf8 = 0;
    if (person != static_cast<locale_t>(0)) {
      utf8 = strcmp(nl_langinfo_l(CODESET, person), "UTF-8") == 0;
      freelocale(person);
    }
  }
  return utf8 != 0 ? TerminalCharset::kUtf8 : TerminalCharset::kEightBit;
}

// The bytes as a terminal is to be sent them: this is the only way from
// standard output to a terminal.
bool AppendPiece(const char* piece, size_t count, void* shown) {
  static_cast<std::string*>(shown)->append(piece, count);
  return true;
}

std::string ShownOnTerminal(const char* data, size_t count) {
  if (!kStdoutShowsControls) return std::string(data, count);
  std::string shown;
  shown.reserve(count);
  hosted::ShowText(data, count, StdoutCharset(), AppendPiece, &shown);
  return shown;
}

}  // namespace

// Standard output goes to the screen when it is the terminal shown, else
// to its file; a terminal is never sent its bytes unlooked at.
bool hosted::DrainStdout(const char* data, size_t count) {
  if (unixhost::StdoutIsScreen()) {
    unixhost::WriteToScreen(data, count, ShownOnTerminal(data, count));
    return true;
  }
  if (!StdoutIsTerminal()) return unixhost::WriteAll(STDOUT_FILENO, data, count);
  std::string shown = ShownOnTerminal(data, count);
  return unixhost::WriteAll(STDOUT_FILENO, shown.data(), shown.size());
}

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

// The host's main ignores SIGPIPE so that a closed pipe is a failed write;
// a filter takes the default back, and the kernel then ends it as it ends
// cat, with the shell's status 128 + SIGPIPE and no message.
void EndQuietlyOnClosedPipe() {
  signal(SIGPIPE, SIG_DFL);
}

void WriteStderrLine(const char* text) {
  if (unixhost::HoldErrorText(text, strlen(text)) && unixhost::HoldErrorText("\n", 1)) return;
  unixhost::WriteAll(STDERR_FILENO, text, strlen(text));
  unixhost::WriteAll(STDERR_FILENO, "\n", 1);
}
