// The host screen on the test machine: the size a test sets, resizes the
// test makes, and the width and case rules of a fixed UTF-8 locale, so that a
// test's result does not depend on the locale it was started in.
#include <locale.h>
#include <wchar.h>
#include <wctype.h>

#include "pcmodel.h"
#include "platform/host_screen.h"
#include "test_machine.h"
#include "testhost_internal.h"
#include "utf8_encoding.h"

namespace testmachine {

namespace {

uint8_t gColumns = 80;
uint8_t gRows = 25;

uint8_t Clamp(uint8_t value, uint8_t low, uint8_t high) {
  return value < low ? low : (value > high ? high : value);
}

// glibc's built-in C.UTF-8: its character classes, widths and case mappings
// are Unicode's, and it is there on every glibc host without locale files.
// Used through uselocale for one call, so the process's locale stays as the
// test left it.
locale_t Utf8Locale() {
  static locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  return locale;
}

class InLocale {
 public:
  InLocale()
      : before_(Utf8Locale() != static_cast<locale_t>(0) ? uselocale(Utf8Locale())
                                                         : static_cast<locale_t>(0)) {}
  ~InLocale() {
    if (before_ != static_cast<locale_t>(0)) uselocale(before_);
  }
  InLocale(const InLocale&) = delete;
  InLocale& operator=(const InLocale&) = delete;

 private:
  locale_t before_;
};

}  // namespace

void ResetHostScreenSize() {
  gColumns = 80;
  gRows = 25;
}

void SetHostScreenSize(uint8_t columns, uint8_t rows) {
  gColumns = Clamp(columns, kMinScreenColumns, kMaxScreenColumns);
  gRows = Clamp(rows, kMinScreenRows, kMaxScreenRows);
}

void ResizeHostScreen(uint8_t columns, uint8_t rows) {
  SetHostScreenSize(columns, rows);
  pcmodel::ResizeScreen(gColumns, gRows);
}

std::vector<uint32_t> DecodeUtf8(const std::string& text) {
  std::vector<uint32_t> characters;
  size_t i = 0;
  while (i < text.size()) {
    uint8_t lead = static_cast<uint8_t>(text[i]);
    int length = lead < 0x80                   ? 1
                 : lead >= 0xF0 && lead < 0xF5 ? 4
                 : lead >= 0xE0                ? 3
                 : lead >= 0xC2                ? 2
                                               : 0;
    uint32_t character = length == 1 ? lead : static_cast<uint32_t>(lead & (0x3F >> (length - 1)));
    bool valid = length > 0 && i + static_cast<size_t>(length) <= text.size();
    for (int k = 1; valid && k < length; ++k) {
      uint8_t next = static_cast<uint8_t>(text[i + static_cast<size_t>(k)]);
      if ((next & 0xC0) != 0x80) valid = false;
      character = character << 6 | (next & 0x3F);
    }
    if (!valid) {
      characters.push_back(0xFFFD);
      ++i;
      continue;
    }
    characters.push_back(character);
    i += static_cast<size_t>(length);
  }
  return characters;
}

void AppendUtf8(std::string& text, uint32_t c) {
  char bytes[hosted::kMaxUtf8Bytes];
  text.append(bytes, hosted::EncodeUtf8(c, bytes));
}

}  // namespace testmachine

void UseHostScreen() {
  pcmodel::UseHostScreenSize(testmachine::gColumns, testmachine::gRows);
}

int8_t ScreenCellsOf(uint32_t character) {
  if (character >= 0xD800 && character <= 0xDFFF) return -1;
  if (character > 0x10FFFF) return -1;
  testmachine::InLocale utf8;
  int cells = wcwidth(static_cast<wchar_t>(character));
  return static_cast<int8_t>(cells < 0 ? -1 : (cells > 2 ? 2 : cells));
}

uint32_t FoldedCharacter(uint32_t character) {
  if (character >= 0xD800 && character <= 0xDFFF) return character;
  if (character > 0x10FFFF) return character;
  testmachine::InLocale utf8;
  // Upper first, then lower: the forms of one letter meet in one (final
  // sigma and sigma both fold to sigma, the long s to s).
  wint_t upper = towupper(static_cast<wint_t>(character));
  return static_cast<uint32_t>(towlower(upper));
}
