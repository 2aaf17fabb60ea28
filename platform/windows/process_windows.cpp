// The DOS process on Windows: parameters from the command line as a DOS
// command tail, where standard output goes, standard error and the wait for
// the clock.
#include <string.h>
#include <windows.h>

#include <string>

#include "code_page.h"
#include "platform/screen_code_page.h"
#include "command_tail_windows.h"
#include "output_code_page.h"
#include "platform/process.h"
#include "process_hosted.h"
#include "program_text.h"
#include "shown_text.h"
#include "tail_params.h"
#include "windows_host.h"

namespace {

char gTail[winhost::kMaxTail + 1];
// The picker's long-name form: names in the program's text are UTF-8.
bool gNamesInUtf8 = false;

bool WriteAll(HANDLE handle, const char* data, DWORD count) {
  while (count > 0) {
    DWORD written = 0;
    if (!WriteFile(handle, data, count, &written, nullptr) || written == 0) return false;
    data += written;
    count -= written;
  }
  return true;
}

// Standard output on the console while the screen is not taken over (the
// filter's output, the picker's help): the bytes are the code page's, so they
// are shown as its characters rather than as the console's code page's.
bool WriteAsCodePage(HANDLE console, const char* data, DWORD count) {
  wchar_t wide[512];
  while (count > 0) {
    DWORD piece = count < 512 ? count : 512;
    for (DWORD i = 0; i < piece; ++i) {
      uint8_t byte = static_cast<uint8_t>(data[i]);
      wide[i] = byte < 0x80 ? static_cast<wchar_t>(byte)
                            : static_cast<wchar_t>(hosted::UnicodeForByte(byte));
    }
    DWORD written = 0;
    if (!WriteConsoleW(console, wide, piece, &written, nullptr)) return false;
    data += piece;
    count -= piece;
  }
  return true;
}

// The command lines in the code page cmd.exe reads them in. A line that
// code page cannot hold is never written with a stand-in, which would name
// another file: the run ends with the message line instead (exit code 3),
// and what follows is dropped.
bool DrainInConsoleCodePage(HANDLE out, const char* data, size_t count) {
  static bool refused = false;
  if (refused) return true;
  std::string bytes;
  if (winhost::InOutputCodePage(winhost::WideOfProgramText(data, count, gNamesInUtf8), bytes)) {
    return WriteAll(out, bytes.data(), static_cast<DWORD>(bytes.size()));
  }
  refused = true;
  EndRun(3);
  std::string line = "Name not in code page " + std::to_string(winhost::OutputCodePage()) + "\r\n";
  return WriteAll(out, line.data(), static_cast<DWORD>(line.size()));
}

// The long-name form's UTF-8 names as the screen's bytes, for the PC screen.
std::string ScreenBytesOf(const char* data, size_t count) {
  std::wstring wide = winhost::WideOfProgramText(data, count, true);
  std::string bytes;
  for (wchar_t c : wide) {
    int byte = c < 0x80 ? c : hosted::ByteForUnicode(c);
    bytes += static_cast<char>(byte < 0 ? kPlaceholderByte : byte);
  }
  return bytes;
}

}  // namespace

// Standard output goes to the screen when the console is taken over, else to
// the console as text, else to its file or pipe.
bool hosted::DrainStdout(const char* data, size_t count) {
  std::string screenBytes;
  if (gNamesInUtf8) {
    // The screen, the console text and the checks below read code-page
    // bytes; the long form's names are made so where the screen shows them.
    if (winhost::StdoutIsScreen() || winhost::StdoutIsConsole()) {
      screenBytes = ScreenBytesOf(data, count);
      data = screenBytes.data();
      count = screenBytes.size();
    }
  }
  if (winhost::StdoutIsScreen()) {
    winhost::WriteToScreen(data, count);
    return true;
  }
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  if (!winhost::StdoutIsConsole()) {
    if (kStdoutInConsoleCodePage) return DrainInConsoleCodePage(out, data, count);
    return WriteAll(out, data, static_cast<DWORD>(count));
  }
  if (!kStdoutShowsControls) return WriteAsCodePage(out, data, static_cast<DWORD>(count));
  // A console that takes escape sequences would act on a control character
  // in a name; it is shown as the placeholder instead.
  std::string shown;
  hosted::AppendShownText(data, count, hosted::TerminalCharset::kCodePage, shown);
  return WriteAsCodePage(out, shown.data(), static_cast<DWORD>(shown.size()));
}

namespace winhost {

void TakeCommandLine() {
  const wchar_t* line = GetCommandLineW();
  static_assert(sizeof(wchar_t) == sizeof(uint16_t), "UTF-16 wide characters");
  TailOfCommandLine(reinterpret_cast<const uint16_t*>(line), gTail);
  // The picker's long-name form is the everyday cmd.exe form: its
  // parameters are split as every Windows program's are, so a quoted path
  // may hold blanks. The DOS form keeps the DOS split.
  if (!kParamsHonourQuotes && kStdoutInConsoleCodePage && TailAsksForLongNames(gTail)) {
    gNamesInUtf8 = true;
    platformcommon::gParamCount =
        SplitAsWindowsArguments(gTail, platformcommon::gParamStorage, platformcommon::gParamWords);
    return;
  }
  platformcommon::TakeParamsFromTail(gTail);
}

}  // namespace winhost

// Windows has no signal for it: a closed pipe stays a failed write.
void EndQuietlyOnClosedPipe() {}

void WriteStderrLine(const char* text) {
  HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  DWORD mode;
  if (winhost::ConsoleIsOpen() && GetConsoleMode(error, &mode)) {
    // The console is the PC's screen: the line goes there at the cursor, as
    // DOS writes it, rather than behind the screen's back.
    FlushStdout();
    winhost::WriteToScreen(text, strlen(text));
    winhost::WriteToScreen("\r\n", 2);
    return;
  }
  WriteAll(error, text, static_cast<DWORD>(strlen(text)));
  WriteAll(error, "\r\n", 2);
}

// Sleeps until the next whole second of the calendar clock at the latest, so
// that a program watching the clock sees each new second at once; a key or a
// mouse event on the console ends the wait early.
void IdleUntil(int32_t deadline) {
  if (RunEndCode() != 0 || CalendarSeconds() >= deadline) return;
  SYSTEMTIME now;
  GetSystemTime(&now);
  uint32_t toNextSecond = 1000u - now.wMilliseconds;
  if (winhost::ConsoleIsOpen()) {
    winhost::WaitForKey(toNextSecond);
  } else {
    Sleep(toNextSecond);
  }
}
