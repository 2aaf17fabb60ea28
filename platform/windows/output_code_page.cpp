#include "output_code_page.h"

#include <stdint.h>
#include <windows.h>

#include "code_page.h"

namespace winhost {

namespace {

// The length of the well-formed UTF-8 sequence at data (2 to 4 bytes), or 0.
size_t Utf8SequenceAt(const uint8_t* data, size_t count, uint32_t& character) {
  uint8_t lead = data[0];
  size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
  if (length == 0 || length > count) return 0;
  character = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    if ((data[i] & 0xC0) != 0x80) return 0;
    character = character << 6 | (data[i] & 0x3Fu);
  }
  // Overlong forms, surrogates and beyond Unicode are no characters.
  const uint32_t least[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (character < least[length] || character > 0x10FFFF ||
      (character >= 0xD800 && character <= 0xDFFF)) {
    return 0;
  }
  return length;
}

bool NoDefaultNeeded(UINT codePage) {
  // UTF-8 and UTF-7 hold every character and refuse the "default used" flag.
  return codePage == CP_UTF8 || codePage == CP_UTF7;
}

}  // namespace

unsigned OutputCodePage() {
  UINT codePage = GetConsoleOutputCP();
  return codePage != 0 ? codePage : GetOEMCP();
}

std::wstring WideOfProgramText(const char* data, size_t count, bool namesInUtf8) {
  std::wstring wide;
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(data);
  for (size_t i = 0; i < count;) {
    uint32_t character = bytes[i];
    size_t length = character >= 0x80 && namesInUtf8 ? Utf8SequenceAt(bytes + i, count - i, character) : 0;
    if (length == 0) {
      if (character >= 0x80) character = hosted::UnicodeForByte(bytes[i]);
      length = 1;
    }
    if (character >= 0x10000) {
      character -= 0x10000;
      wide += static_cast<wchar_t>(0xD800 + (character >> 10));
      wide += static_cast<wchar_t>(0xDC00 + (character & 0x3FF));
    } else {
      wide += static_cast<wchar_t>(character);
    }
    i += length;
  }
  return wide;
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
