// console_resizer COLUMNS ROWS MILLISECONDS: after the wait, gives the
// console it shares with a program running beside it a new window and
// buffer of that size, as a person resizing the console window would (wine's
// console on a terminal does not follow the terminal's size).
#include <stdlib.h>
#include <windows.h>

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  Sleep(static_cast<DWORD>(atoi(argv[3])));
  HANDLE out = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  if (out == INVALID_HANDLE_VALUE) return 1;
  SHORT columns = static_cast<SHORT>(atoi(argv[1]));
  SHORT rows = static_cast<SHORT>(atoi(argv[2]));
  SMALL_RECT window = {0, 0, static_cast<SHORT>(columns - 1), static_cast<SHORT>(rows - 1)};
  // A window may not be bigger than its buffer, nor a buffer smaller than
  // its window: the smaller of the two goes first, the other after.
  SetConsoleWindowInfo(out, TRUE, &window);
  BOOL sized = SetConsoleScreenBufferSize(out, {columns, rows});
  SetConsoleWindowInfo(out, TRUE, &window);
  CloseHandle(out);
  return sized ? 0 : 1;
}
