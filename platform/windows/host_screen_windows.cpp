// The host screen on the Windows console: the PC's text screen the size of
// the console window, and the console's rules for a character's cells and
// case.
#include <windows.h>

#include "character_width.h"
#include "console_session.h"
#include "output_code_page.h"
#include "pcmodel.h"
#include "platform/host_screen.h"
#include "utf16_units.h"
#include "windows_host.h"

namespace {

// Whether the console draws with a font of Unicode glyphs. A raster font
// ("Terminal") has only the glyphs of the output code page; every other
// console font (and wine's console, which gives no face name) shows any
// character of the Basic Multilingual Plane that a CHAR_INFO can hold.
bool gUnicodeFont = true;

void LookAtConsoleFont() {
  CONSOLE_FONT_INFOEX font;
  font.cbSize = sizeof font;
  if (!GetCurrentConsoleFontEx(winhost::ConsoleOutput(), FALSE, &font)) return;
  gUnicodeFont = lstrcmpiW(font.FaceName, L"Terminal") != 0;
}

}  // namespace

void UseHostScreen() {
  // The console is opened first: its window is what the screen becomes.
  pcmodel::Activate();
  if (!winhost::ConsoleIsOpen()) return;
  LookAtConsoleFont();
  uint8_t columns = 80;
  uint8_t rows = 25;
  winhost::ConsoleWindowSize(&columns, &rows);
  pcmodel::UseHostScreenSize(columns, rows);
  winhost::TakeHostScreen();
}

int8_t ScreenCellsOf(uint32_t character) {
  int8_t cells = hosted::CharacterCells(character);
  if (cells < 0) return -1;
  // A CHAR_INFO holds one UTF-16 unit, and a surrogate pair split over two
  // cells shows as two unknown characters (wine) or not at all: a character
  // beyond the BMP is the placeholder, a mark there is left out.
  if (character > 0xFFFF) return cells == 0 ? 0 : -1;
  if (cells == 0 || gUnicodeFont) return cells;
  wchar_t unit = static_cast<wchar_t>(character);
  return winhost::OutputCodePageLength(&unit, 1) > 0 ? cells : -1;
}

namespace {

// The character in the case LCMapStringEx gives it under the user's locale
// (flags LCMAP_UPPERCASE or LCMAP_LOWERCASE); itself where the mapping is
// not one character (as the German sharp s's upper case would be).
uint32_t MappedCase(uint32_t character, DWORD flags) {
  uint16_t units[2];
  int length = winhost::SplitIntoUnits(character, units);
  wchar_t in[2] = {static_cast<wchar_t>(units[0]), static_cast<wchar_t>(units[1])};
  wchar_t out[4];
  int got = LCMapStringEx(LOCALE_NAME_USER_DEFAULT, flags, in, length, out, 4, nullptr, nullptr, 0);
  if (got == 1 && !winhost::IsHighSurrogate(out[0]) && !winhost::IsLowSurrogate(out[0])) {
    return out[0];
  }
  if (got == 2 && winhost::IsHighSurrogate(out[0]) && winhost::IsLowSurrogate(out[1])) {
    return winhost::JoinSurrogates(out[0], out[1]);
  }
  return character;
}

}  // namespace

// The lower case of the upper case, so that letters with two lower cases
// fold together, as on Unix. The Greek final sigma is named: wine's upper
// case leaves it as it is.
uint32_t FoldedCharacter(uint32_t character) {
  const uint32_t kFinalSigma = 0x3C2;
  const uint32_t kSigma = 0x3C3;
  if (character < 0x80) {
    return character >= 'A' && character <= 'Z' ? character - 'A' + 'a' : character;
  }
  if (character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF)) return character;
  uint32_t folded = MappedCase(MappedCase(character, LCMAP_UPPERCASE), LCMAP_LOWERCASE);
  return folded == kFinalSigma ? kSigma : folded;
}
