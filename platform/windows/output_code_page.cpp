/*
 * Measures and writes UTF-16 text in the console's output code page, or the OEM code page without
 * a console. Conversion asks for no best-fit characters and checks the default-used flag, so a
 * character with no exact byte makes the length -1 instead of turning into a lookalike. Callers
 * take the length first and pass it to ToOutputCodePage as the size of out.
 */
#include "output_code_page.h"

#include <wchar.h>
#include <windows.h>

namespace winhost {

namespace {

bool NoDefaultNeeded(UINT codePage) {
  // UTF-8 and UTF-7 hold every character and refuse the "default used" flag.
  return codePage == CP_UTF8 || codePage == CP_UTF7;
}

}  // namespace

unsigned OutputCodePage() {
  UINT codePage = GetConsoleOutputCP();
  return codePage != 0 ? codePage : GetOEMCP();
}

int OutputCodePageLength(const wchar_t* text, size_t count) {
  if (count == 0) return 0;
  UINT codePage = OutputCodePage();
  BOOL defaultUsed = FALSE;
  DWORD flags = NoDefaultNeeded(codePage) ? 0 : WC_NO_BEST_FIT_CHARS;
  BOOL* used = NoDefaultNeeded(codePage) ? nullptr : &defaultUsed;
  int length = static_cast<int>(count);
  // With a null output and size 0, WideCharToMultiByte only counts the bytes the text needs.
  int bytes = WideCharToMultiByte(codePage, flags, text, length, nullptr, 0, nullptr, used);
  if (bytes <= 0 || defaultUsed) return -1;
  return bytes;
}

void ToOutputCodePage(const wchar_t* text, size_t count, char* out, int bytes) {
  if (count == 0) return;
  UINT codePage = OutputCodePage();
  DWORD flags = NoDefaultNeeded(codePage) ? 0 : WC_NO_BEST_FIT_CHARS;
  int length = static_cast<int>(count);
  WideCharToMultiByte(codePage, flags, text, length, out, bytes, nullptr, nullptr);
}

bool FitsOutputCodePage(const wchar_t* name) {
  return OutputCodePageLength(name, wcslen(name)) >= 0;
}

}  // namespace winhost
