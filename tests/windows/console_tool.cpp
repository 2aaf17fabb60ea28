// console_tool: acts on the console it shares with a program started beside
// it (start /b), once the test has let it go by making the file GO:
//
//   console_tool resize COLUMNS ROWS GO   gives the console a window and a
//       buffer of that size, as a person resizing the console window would
//       (wine's console on a terminal does not follow the terminal's size)
//   console_tool read OUT GO              writes the visible window's cells
//       as ReadConsoleOutputW reads them back to OUT, a row a line, each
//       cell "hex/attribute" with L or T for a wide character's halves
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

namespace {

void WaitForGo(const char* go) {
  while (GetFileAttributesA(go) == INVALID_FILE_ATTRIBUTES) Sleep(20);
}

HANDLE OpenConsole() {
  return CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     nullptr, OPEN_EXISTING, 0, nullptr);
}

int Resize(SHORT columns, SHORT rows) {
  HANDLE out = OpenConsole();
  if (out == INVALID_HANDLE_VALUE) return 1;
  SMALL_RECT window = {0, 0, static_cast<SHORT>(columns - 1), static_cast<SHORT>(rows - 1)};
  // A window may not be bigger than its buffer, nor a buffer smaller than
  // its window: the smaller of the two goes first, the other after.
  SetConsoleWindowInfo(out, TRUE, &window);
  BOOL sized = SetConsoleScreenBufferSize(out, {columns, rows});
  SetConsoleWindowInfo(out, TRUE, &window);
  CloseHandle(out);
  return sized ? 0 : 1;
}

int Read(const char* path) {
  HANDLE out = OpenConsole();
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (out == INVALID_HANDLE_VALUE || !GetConsoleScreenBufferInfo(out, &info)) return 1;
  FILE* file = fopen(path, "w");
  if (file == nullptr) return 1;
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
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && strcmp(argv[1], "resize") == 0) {
    WaitForGo(argv[4]);
    return Resize(static_cast<SHORT>(atoi(argv[2])), static_cast<SHORT>(atoi(argv[3])));
  }
  if (argc == 4 && strcmp(argv[1], "read") == 0) {
    WaitForGo(argv[3]);
    return Read(argv[2]);
  }
  return 2;
}
