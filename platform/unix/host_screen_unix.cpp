// The host screen on the person's terminal: the terminal's size, and the
// width and case rules of the locale the terminal is used in.
#include <curses.h>
#include <locale.h>
#include <wchar.h>
#include <wctype.h>

#include "pcmodel.h"
#include "platform/host_screen.h"
#include "terminal_session.h"

namespace {

// The terminal session sets the character set's locale when it opens; the
// rules may be asked for before (to lay out a screen), so they set it too.
void TakeTerminalLocale() {
  static bool taken = false;
  if (taken) return;
  taken = true;
  setlocale(LC_CTYPE, "");
}

bool IsUnicodeCharacter(uint32_t character) {
  return character <= 0x10FFFF && (character < 0xD800 || character > 0xDFFF);
}

uint8_t Fit(int size) {
  return static_cast<uint8_t>(size < 1 ? 1 : (size > 255 ? 255 : size));
}

}  // namespace

void UseHostScreen() {
  // The terminal opens now if the program has not touched the machine yet.
  pcmodel::Activate();
  if (!unixhost::TerminalIsOpen()) return;  // the run is ending (no terminal)
  pcmodel::UseHostScreenSize(Fit(COLS), Fit(LINES));
  unixhost::RedrawWholeScreen();
}

// The locale's widths are what the terminal on this host draws with; in a
// locale whose character set lacks a character, it has no width there (-1).
int8_t ScreenCellsOf(uint32_t character) {
  if (!IsUnicodeCharacter(character)) return -1;
  TakeTerminalLocale();
  int cells = wcwidth(static_cast<wchar_t>(character));
  return static_cast<int8_t>(cells < 0 ? -1 : (cells > 2 ? 2 : cells));
}

// Upper case first, then lower: the forms of one letter meet in one (final
// sigma and sigma both fold to sigma), as the locale's own mappings say.
uint32_t FoldedCharacter(uint32_t character) {
  if (!IsUnicodeCharacter(character)) return character;
  TakeTerminalLocale();
  wint_t upper = towupper(static_cast<wint_t>(character));
  return static_cast<uint32_t>(towlower(upper));
}
