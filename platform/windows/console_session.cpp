// Taking over the console when a program first needs the screen or a key,
// and giving it back as it was at the end.
#include "console_session.h"

#include <string.h>

#include "platform/console.h"
#include "platform/process.h"
#include "windows_host.h"

namespace winhost {

namespace {

HANDLE gInput = INVALID_HANDLE_VALUE;
HANDLE gOutput = INVALID_HANDLE_VALUE;
HANDLE gBreakEvent = nullptr;
DWORD gSavedInputMode = 0;
bool gOpen = false;
bool gStdoutIsScreen = false;
volatile LONG gBreakPending = 0;

// Runs on a thread of its own. Ctrl-Break (and Ctrl-C, should the console
// still process it) becomes the PC's break key; the program's key loop takes
// it from there. Closing the console still ends the process.
BOOL WINAPI OnConsoleControl(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  InterlockedExchange(&gBreakPending, 1);
  SetEvent(gBreakEvent);
  return TRUE;
}

HANDLE OpenConsoleFile(const wchar_t* name) {
  return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     nullptr, OPEN_EXISTING, 0, nullptr);
}

// "name: no console ... (reason)", the name being the program's file name
// without its extension, as the Unix host names the program.
void Fail(const char* reason) {
  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) strcpy(path, "program");
  const char* name = path;
  for (const char* c = path; *c != '\0'; ++c) {
    if (*c == '\\' || *c == '/' || *c == ':') name = c + 1;
  }
  char line[MAX_PATH + 96];
  strcpy(line, name);
  char* dot = strrchr(line, '.');
  if (dot != nullptr && dot != line) *dot = '\0';
  strcat(line, ": no console to show the screen on (");
  strcat(line, reason);
  strcat(line, ")");
  WriteStderrLine(line);
  EndRun(2);
}

void ActivateConsole() {
  gInput = OpenConsoleFile(L"CONIN$");
  gOutput = OpenConsoleFile(L"CONOUT$");
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (gInput == INVALID_HANDLE_VALUE || gOutput == INVALID_HANDLE_VALUE ||
      !GetConsoleMode(gInput, &gSavedInputMode) ||
      !GetConsoleScreenBufferInfo(gOutput, &info)) {
    if (gInput != INVALID_HANDLE_VALUE) CloseHandle(gInput);
    if (gOutput != INVALID_HANDLE_VALUE) CloseHandle(gOutput);
    gInput = gOutput = INVALID_HANDLE_VALUE;
    Fail("the process has no console");
    return;
  }
  gBreakEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  // Keys one by one, unechoed, Ctrl-C as a key: the BIOS keyboard's view;
  // and word of the window's new size.
  SetConsoleMode(gInput, ENABLE_EXTENDED_FLAGS | ENABLE_WINDOW_INPUT);
  // A console on a terminal (wine's) takes the new mode to the terminal at
  // the first look at the input; until then a key typed would still pass
  // the terminal's line editing (Enter arriving as Ctrl-Enter). Looking now,
  // before anything is shown, makes every key that answers the screen raw.
  INPUT_RECORD ignored;
  DWORD count = 0;
  PeekConsoleInputW(gInput, &ignored, 1, &count);
  SetConsoleCtrlHandler(OnConsoleControl, TRUE);
  gBreakPending = 0;
  gOpen = true;
  // Standard output on a console is the screen: the one the program runs in,
  // as nothing in a batch file hands a program another.
  gStdoutIsScreen = StdoutIsConsole();
  StartPresenter(gOutput);
}

}  // namespace

void InstallConsole() {
  pcmodel::SetObserver(&ScreenObserver());
  pcmodel::SetKeyboard(&ConsoleKeyboard());
  pcmodel::SetMouse(&ConsoleMousePort());
  pcmodel::SetActivation(ActivateConsole);
}

bool ConsoleIsOpen() {
  return gOpen;
}

HANDLE ConsoleInput() {
  return gInput;
}

HANDLE ConsoleOutput() {
  return gOutput;
}

HANDLE BreakEvent() {
  return gBreakEvent;
}

bool TakeBreakRequest() {
  if (InterlockedExchange(&gBreakPending, 0) == 0) return false;
  ResetEvent(gBreakEvent);
  return true;
}

bool StdoutIsConsole() {
  HANDLE handle = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode;
  return handle != INVALID_HANDLE_VALUE && handle != nullptr && GetConsoleMode(handle, &mode);
}

bool StdoutIsScreen() {
  return gOpen && gStdoutIsScreen;
}

void WriteToScreen(const char* data, size_t count) {
  while (count > 0) {
    uint16_t piece = static_cast<uint16_t>(count > 0xFFFF ? 0xFFFF : count);
    ConsoleWrite(data, piece);
    data += piece;
    count -= piece;
  }
  PresentScreen();
}

void WaitForKey(uint32_t milliseconds) {
  if (!gOpen) return;
  if (ConsoleKeyboard().KeyWaiting() || pcmodel::MouseHasNews()) return;
  HANDLE handles[2] = {gInput, gBreakEvent};
  WaitForMultipleObjects(2, handles, FALSE, milliseconds);
}

void CloseConsole() {
  if (!gOpen) return;
  // A break leaves the menu drawn on the PC, whose screen is the person's
  // own; here the console is given back first, as the Unix host gives the
  // terminal back, and "^C" follows at the person's cursor.
  bool broken = RunEndCode() == 255;
  StopPresenter(broken);
  if (broken) {
    DWORD written = 0;
    WriteConsoleW(gOutput, L"^C\r\n", 4, &written, nullptr);
  }
  StopMouseReports();
  SetConsoleCtrlHandler(OnConsoleControl, FALSE);
  SetConsoleMode(gInput, gSavedInputMode);
  CloseHandle(gInput);
  CloseHandle(gOutput);
  CloseHandle(gBreakEvent);
  gInput = gOutput = INVALID_HANDLE_VALUE;
  gBreakEvent = nullptr;
  gOpen = false;
}

}  // namespace winhost
