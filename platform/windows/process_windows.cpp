// The DOS process on Windows: parameters from the command line as a DOS
// command tail, where standard output goes, standard error and the wait for
// the clock.
#include <stdlib.h>
#include <string.h>
#include <windows.h>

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

// The text of a drain read as characters, in a block from the C heap (the
// C++ library's strings would bring its allocation and exception machinery
// into every program); null when the heap has no room. Free it with free().
wchar_t* WideOfDrain(const char* data, size_t count, bool namesInUtf8, size_t* characters) {
  wchar_t* wide = static_cast<wchar_t*>(malloc((count + 1) * sizeof(wchar_t)));
  if (wide != nullptr) *characters = winhost::WideOfProgramText(data, count, namesInUtf8, wide);
  return wide;
}

// Writes value in decimal at text; returns how many digits.
size_t PutDecimal(unsigned value, char* text) {
  char digits[10];
  size_t count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  for (size_t i = 0; i < count; ++i) text[i] = digits[count - 1 - i];
  return count;
}

// The command lines in the code page cmd.exe reads them in. A line that
// code page cannot hold is never written with a stand-in, which would name
// another file: the run ends with the message line instead (exit code 3),
// and what follows is dropped.
bool DrainInConsoleCodePage(HANDLE out, const char* data, size_t count) {
  static bool refused = false;
  if (refused) return true;
  size_t characters = 0;
  wchar_t* wide = WideOfDrain(data, count, gNamesInUtf8, &characters);
  if (wide == nullptr) return false;
  int bytes = winhost::OutputCodePageLength(wide, characters);
  if (bytes >= 0) {
    char* text = static_cast<char*>(malloc(static_cast<size_t>(bytes) + 1));
    bool ok = text != nullptr;
    if (ok) {
      winhost::ToOutputCodePage(wide, characters, text, bytes);
      ok = WriteAll(out, text, static_cast<DWORD>(bytes));
      free(text);
    }
    free(wide);
    return ok;
  }
  free(wide);
  refused = true;
  EndRun(3);
  static const char kMessage[] = "Name not in code page ";
  char line[sizeof(kMessage) + 12];
  memcpy(line, kMessage, sizeof(kMessage) - 1);
  size_t length = sizeof(kMessage) - 1;
  length += PutDecimal(winhost::OutputCodePage(), line + length);
  line[length++] = '\r';
  line[length++] = '\n';
  return WriteAll(out, line, static_cast<DWORD>(length));
}

// The long-name form's UTF-8 names as the screen's bytes, for the PC screen,
// in a block from the C heap (null when it has no room); count becomes
// their number. Free it with free().
char* ScreenBytesOf(const char* data, size_t* count) {
  size_t characters = 0;
  wchar_t* wide = WideOfDrain(data, *count, true, &characters);
  if (wide == nullptr) return nullptr;
  char* bytes = static_cast<char*>(malloc(characters + 1));
  if (bytes != nullptr) {
    for (size_t i = 0; i < characters; ++i) {
      wchar_t c = wide[i];
      int byte = c < 0x80 ? c : hosted::ByteForUnicode(c);
      bytes[i] = static_cast<char>(byte < 0 ? kPlaceholderByte : byte);
    }
    *count = characters;
  }
  free(wide);
  return bytes;
}

// Takes the shown text's pieces to the console.
bool WriteShownPiece(const char* piece, size_t count, void* console) {
  return WriteAsCodePage(*static_cast<HANDLE*>(console), piece, static_cast<DWORD>(count));
}

// Standard output's bytes in the screen's code page: to the screen when the
// console is taken over, else to the console as text, else to its file or
// pipe.
bool DrainCodePageBytes(const char* data, size_t count) {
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
  return hosted::ShowText(data, count, hosted::TerminalCharset::kCodePage, WriteShownPiece, &out);
}

}  // namespace

bool hosted::DrainStdout(const char* data, size_t count) {
  // The screen, the console text and the checks behind them read code-page
  // bytes; the long form's names are made so where the screen shows them.
  if (gNamesInUtf8 && (winhost::StdoutIsScreen() || winhost::StdoutIsConsole())) {
    char* screenBytes = ScreenBytesOf(data, &count);
    if (screenBytes == nullptr) return false;
    bool ok = DrainCodePageBytes(screenBytes, count);
    free(screenBytes);
    return ok;
  }
  return DrainCodePageBytes(data, count);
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
