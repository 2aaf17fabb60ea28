// A file to read on Windows: raw bytes in large chunks.
#include <windows.h>

#include <stdio.h>
#include <string.h>

#include "platform/process.h"
#include "windows_host.h"

namespace {

// gInput is one buffer shared by every open file. Each ReadInputChunk overwrites it, so the
// previous chunk's data is gone once the next chunk is read.
const DWORD kInputBufferSize = 1 << 16;
uint8_t gInput[kInputBufferSize];
char gErrorText[160];

}  // namespace

bool OpenInputFile(InputFile& file, const char* path) {
  file.error = 0;
  // The handle is cleared before any failure can return, so calling CloseInputFile after a failed
  // open closes nothing.
  file.handle = -1;
  wchar_t wide[MAX_PATH + 1];
  if (!winhost::WideFromDos(path, wide, MAX_PATH + 1)) return false;
  HANDLE handle = CreateFileW(wide, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  // Kernel handles are small multiples of four, so they fit the DOS-sized field.
  file.handle = static_cast<int32_t>(reinterpret_cast<intptr_t>(handle));
  return true;
}

int32_t ReadInputChunk(InputFile& file, const uint8_t** data) {
  HANDLE handle = reinterpret_cast<HANDLE>(static_cast<intptr_t>(file.handle));
  DWORD got = 0;
  // A successful read of 0 bytes marks the end of the file. A failed read returns -1 and keeps the
  // system error code for InputErrorText.
  if (!ReadFile(handle, gInput, kInputBufferSize, &got, nullptr)) {
    file.error = static_cast<int16_t>(GetLastError());
    return -1;
  }
  *data = gInput;
  return static_cast<int32_t>(got);
}

const char* InputErrorText(const InputFile& file) {
  DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                static_cast<DWORD>(file.error), 0, gErrorText, sizeof gErrorText,
                                nullptr);
  // System messages end in a period and a line break, which are trimmed so the text fits inside a
  // longer message. If nothing is left, the text falls back to the error number.
  while (length > 0 && (gErrorText[length - 1] == '\n' || gErrorText[length - 1] == '\r' ||
                        gErrorText[length - 1] == '.' || gErrorText[length - 1] == ' ')) {
    gErrorText[--length] = '\0';
  }
  if (length == 0) snprintf(gErrorText, sizeof gErrorText, "error %d", file.error);
  return gErrorText;
}

void CloseInputFile(InputFile& file) {
  if (file.handle != -1) CloseHandle(reinterpret_cast<HANDLE>(static_cast<intptr_t>(file.handle)));
  file.handle = -1;
}
