// console_tool: runs a program on the console it is started in and acts on
// that console beside it, once the test has let it go by making the file GO:
//
//   console_tool resize COLUMNS ROWS GO -- PROGRAM ...   gives the console a
//       window and a buffer of that size, as a person resizing the console
//       window would (wine's console on a terminal does not follow the
//       terminal's size)
//   console_tool read OUT GO -- PROGRAM ...   writes the visible window's
//       cells as ReadConsoleOutputW reads them back to OUT, a row a line,
//       each cell "hex/attribute" with L or T for a wide character's halves
//
// The program's command line is everything after " -- ", as typed; it gets
// the tool's standard handles, and the tool ends with its exit code. (Run by
// cmd.exe's start /b instead, the tool now and then never started under
// wine.)
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>
#include <windows.h>

namespace {

HANDLE OpenConsole() {
  return CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     nullptr, OPEN_EXISTING, 0, nullptr);
}

bool Resize(SHORT columns, SHORT rows) {
  HANDLE out = OpenConsole();
  if (out == INVALID_HANDLE_VALUE) return false;
  SMALL_RECT window = {0, 0, static_cast<SHORT>(columns - 1), static_cast<SHORT>(rows - 1)};
  // A window may not be bigger than its buffer, nor a buffer smaller than
  // its window: the smaller of the two goes first, the other after.
  SetConsoleWindowInfo(out, TRUE, &window);
  BOOL sized = SetConsoleScreenBufferSize(out, {columns, rows});
  SetConsoleWindowInfo(out, TRUE, &window);
  CloseHandle(out);
  return sized != FALSE;
}

bool Read(const char* path) {
  HANDLE out = OpenConsole();
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (out == INVALID_HANDLE_VALUE || !GetConsoleScreenBufferInfo(out, &info)) return false;
  // Written whole under another name first, so the test never reads a part.
  char part[MAX_PATH];
  snprintf(part, sizeof part, "%s.part", path);
  FILE* file = fopen(part, "w");
  if (file == nullptr) return false;
  SHORT width = static_cast<SHORT>(info.srWindow.Right - info.srWindow.Left + 1);
  static CHAR_INFO cells[1024];
  for (SHORT y = info.srWindow.Top; y <= info.srWindow.Bottom; ++y) {
    SMALL_RECT area = {info.srWindow.Left, y, info.srWindow.Right, y};
    if (width > 1024 || !ReadConsoleOutputW(out, cells, {width, 1}, {0, 0}, &area)) break;
    for (SHORT x = 0; x < width; ++x) {
      fprintf(file, "%s%04X/%04X%s%s", x > 0 ? " " : "", cells[x].Char.UnicodeChar,
              cells[x].Attributes & 0xFF,
              cells[x].Attributes & COMMON_LVB_LEADING_BYTE ? "L" : "",
              cells[x].Attributes & COMMON_LVB_TRAILING_BYTE ? "T" : "");
    }
    fprintf(file, "\n");
  }
  fclose(file);
  CloseHandle(out);
  return MoveFileA(part, path) != FALSE;
}

}  // namespace

int main(int argc, char** argv) {
  bool resize = argc >= 6 && strcmp(argv[1], "resize") == 0 && strcmp(argv[5], "--") == 0;
  bool read = argc >= 5 && strcmp(argv[1], "read") == 0 && strcmp(argv[4], "--") == 0;
  const wchar_t* rest = wcsstr(GetCommandLineW(), L" -- ");
  if ((!resize && !read) || rest == nullptr) return 2;
  static wchar_t command[32768];
  wcsncpy(command, rest + 4, 32767);
  STARTUPINFOW startup;
  memset(&startup, 0, sizeof startup);
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process;
  if (!CreateProcessW(nullptr, command, nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                      &process)) {
    return 2;
  }
  const char* go = resize ? argv[4] : argv[3];
  // The go, unless the program ended before it came.
  while (GetFileAttributesA(go) == INVALID_FILE_ATTRIBUTES &&
         WaitForSingleObject(process.hProcess, 20) == WAIT_TIMEOUT) {
  }
  if (GetFileAttributesA(go) != INVALID_FILE_ATTRIBUTES) {
    if (resize) Resize(static_cast<SHORT>(atoi(argv[2])), static_cast<SHORT>(atoi(argv[3])));
    if (read) Read(argv[2]);
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 2;
  GetExitCodeProcess(process.hProcess, &code);
  return static_cast<int>(code);
}
