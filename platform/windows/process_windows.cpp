// The DOS process on Windows: parameters from the command line as a DOS
// command tail, where standard output goes, standard error and the wait for
// the clock.
#include <string.h>
#include <windows.h>

#include <string>

#include "code_page.h"
#include "command_tail_windows.h"
#include "platform/process.h"
#include "process_hosted.h"
#include "shown_text.h"
#include "tail_params.h"
#include "windows_host.h"

namespace {

char gTail[winhost::kMaxTail + 1];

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

}  // namespace

// Standard output goes to the screen when the console is taken over, else to
// the console as text, else to its file or pipe.
bool hosted::DrainStdout(const char* data, size_t count) {
  if (winhost::StdoutIsScreen()) {
    winhost::WriteToScreen(data, count);
    return true;
  }
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  if (!winhost::StdoutIsConsole()) return WriteAll(out, data, static_cast<DWORD>(count));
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
