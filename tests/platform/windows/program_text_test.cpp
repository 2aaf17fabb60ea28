// The picker's output read as characters before it is written in the
// console's code page: a byte that is no part of a UTF-8 sequence must stay
// the code page's character, never become another (a line end would start
// a new command in the batch file).
#include "program_text.h"

#include <gtest/gtest.h>
#include <stdint.h>

#include <string>

#include "code_page.h"

namespace {

struct ProgramTextCase {
  const char* what;
  std::string bytes;
  bool namesInUtf8;
  std::wstring characters;
};

// The characters as the caller's buffer holds them: no more than one for
// each byte, with the buffer's end checked.
std::wstring Wide(const std::string& bytes, bool namesInUtf8) {
  std::wstring wide(bytes.size() + 1, L'#');
  size_t used = winhost::WideOfProgramText(bytes.data(), bytes.size(), namesInUtf8, &wide[0]);
  EXPECT_LE(used, bytes.size());
  EXPECT_EQ(wide.substr(used), std::wstring(wide.size() - used, L'#'));
  wide.resize(used);
  return wide;
}

// The screen's code page's character for a byte.
std::wstring Cp(uint8_t byte) {
  return std::wstring(1, static_cast<wchar_t>(hosted::UnicodeForByte(byte)));
}

TEST(WideOfProgramText, EachByteOneCharacterOrOneUtf8Sequence) {
  const ProgramTextCase cases[] = {
      {"ASCII as it is", "set MAIN=a.txt", true, L"set MAIN=a.txt"},
      {"a UTF-8 name in the long-name form", "\xC4\x8D" "e\xC5\xA1tina", true,
       L"\u010De\u0161tina"},
      {"a code-page byte beside a UTF-8 character", "\x82" "\xC5\x81", true,
       Cp(0x82) + L"\u0141"},
      {"a lead byte without its continuation", "\xEA.txt", true, Cp(0xEA) + L".txt"},
      {"a lead byte at the end", "a\xEA", true, L"a" + Cp(0xEA)},
      {"an overlong form is two code-page bytes", "\xC1\x81", true, Cp(0xC1) + Cp(0x81)},
      {"a surrogate's form is three code-page bytes", "\xED\xA0\x80", true,
       Cp(0xED) + Cp(0xA0) + Cp(0x80)},
      {"beyond the first plane, a UTF-16 pair", "\xF0\x9F\x98\x80", true,
       std::wstring{static_cast<wchar_t>(0xD83D), static_cast<wchar_t>(0xDE00)}},
      {"the DOS form reads every byte as the code page's", "\xC5\xA1", false,
       Cp(0xC5) + Cp(0xA1)},
  };
  for (const ProgramTextCase& c : cases) {
    EXPECT_EQ(Wide(c.bytes, c.namesInUtf8), c.characters) << c.what;
  }
  // The byte the long-name form once wrote as a line end.
  EXPECT_EQ(Cp(0xEA), L"\u03A9");
}

}  // namespace
