#include "output_code_page.h"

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

bool InOutputCodePage(const std::wstring& text, std::string& out) {
  out.clear();
  if (text.empty()) return true;
  UINT codePage = OutputCodePage();
  BOOL defaultUsed = FALSE;
  DWORD flags = NoDefaultNeeded(codePage) ? 0 : WC_NO_BEST_FIT_CHARS;
  BOOL* used = NoDefaultNeeded(codePage) ? nullptr : &defaultUsed;
  int length = static_cast<int>(text.size());
  int bytes = WideCharToMultiByte(codePage, flags, text.data(), length, nullptr, 0, nullptr, used);
  if (bytes <= 0 || defaultUsed) return false;
  out.resize(static_cast<size_t>(bytes));
  WideCharToMultiByte(codePage, flags, text.data(), length, &out[0], bytes, nullptr, nullptr);
  return true;
}

bool FitsOutputCodePage(const wchar_t* name) {
  std::string ignored;
  return InOutputCodePage(name, ignored);
}

}  // namespace winhost
