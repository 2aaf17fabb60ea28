// hostscreenprobe: the Windows host screen driven without the picker, so
// that the console's side (size, glyphs, keys of any script, the width and
// case rules, a resize) is checked under wine on its own.
//
//   hostscreenprobe rules    ScreenCellsOf and FoldedCharacter of a fixed
//                            list of characters, one "U+hex cells folded" a line
//   hostscreenprobe show     takes the host screen, writes "size C R", draws
//                            the names in glyphs (row n + 1 from column 3,
//                            "|" in column 21 after each; the last one also
//                            at the right edge; below, a wide character's
//                            halves parted), then one line per key read
//                            ("key WORD CHARACTER FOLDED", or "resize C R")
//                            until Esc; then the console's cells of the
//                            names' rows as ReadConsoleOutputW reads them
//                            back ("row N:" and "hex/flags" per cell, L and
//                            T for the leading and trailing halves)
#include <stddef.h>
#include <stdint.h>
#include <windows.h>

#include "platform/host_screen.h"
#include "platform/machine.h"
#include "platform/process.h"
#include "platform/screen_size.h"

const bool kParamsHonourQuotes = true;
const bool kStdoutShowsControls = true;
const bool kStdoutInConsoleCodePage = false;

namespace {

// The names, in several scripts, with a combining mark, a character beyond
// the BMP and a fullwidth letter.
const char* const kNames[] = {
    "caf\xC3\xA9",                                                       // café
    "\xC5\x81\xC3\xB3\x64\xC5\xBA",                                      // Łódź
    "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC",  // Ελληνικά
    "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E.txt",                          // 日本語.txt
    "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4",                              // 한국어
    "e\xCC\x81t\xC3\xA9",                                                // e + U+0301, té
    "\xF0\x9F\x98\x80x",                                                 // 😀x
    "\xEF\xBC\xA1\xEF\xBC\xA2",                                          // ＡＢ fullwidth
};

bool Same(const char* a, const char* b) {
  while (*a != '\0' && *a == *b) ++a, ++b;
  return *a == *b;
}

void Put(const char* text) {
  WriteStdoutText(text);
}

void PutHex(uint32_t value) {
  char digits[9];
  int n = 0;
  do {
    digits[n++] = "0123456789ABCDEF"[value & 15];
    value >>= 4;
  } while (value != 0);
  while (n < 4) digits[n++] = '0';
  char text[10];
  for (int i = 0; i < n; ++i) text[i] = digits[n - 1 - i];
  text[n] = '\0';
  Put(text);
}

void PutNumber(uint32_t value) {
  char text[12];
  int n = 0;
  char digits[12];
  do {
    digits[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  for (int i = 0; i < n; ++i) text[i] = digits[n - 1 - i];
  text[n] = '\0';
  Put(text);
}

void Line() {
  Put("\r\n");
}

// The next character of UTF-8 text (the names above are well formed).
uint32_t NextCharacter(const char** text) {
  const uint8_t* at = reinterpret_cast<const uint8_t*>(*text);
  uint32_t c = at[0];
  int more = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
  if (more > 0) c &= 0x3F >> more;
  for (int i = 1; i <= more; ++i) c = c << 6 | (at[i] & 0x3F);
  *text += more + 1;
  return c;
}

// Lays a name out in glyphs as the picker does: a wide character and its
// right half, marks with their base, the placeholder for what cannot show.
uint8_t NameGlyphs(const char* name, CellGlyph* glyphs) {
  uint8_t count = 0;
  while (*name != '\0') {
    uint32_t c = NextCharacter(&name);
    int8_t cells = ScreenCellsOf(c);
    if (cells == 0 && count > 0) {
      CellGlyph& base = glyphs[count - 1].Count == 0 ? glyphs[count - 2] : glyphs[count - 1];
      if (base.Count < kMaxGlyphCodePoints) base.CodePoints[base.Count++] = c;
      continue;
    }
    CellGlyph& glyph = glyphs[count++];
    glyph.CodePoints[0] = cells < 0 ? 0x25A0 : c;
    glyph.Count = 1;
    if (cells == 2) glyphs[count++].Count = 0;
  }
  return count;
}

void DrawName(const char* name, uint8_t column, uint8_t row) {
  CellGlyph glyphs[40];
  uint8_t count = NameGlyphs(name, glyphs);
  WriteGlyphCells(column, row, glyphs, count, 0x1E);
}

void DrawBar(uint8_t column, uint8_t row) {
  CellGlyph bar = {{'|', 0, 0, 0}, 1};
  WriteGlyphCells(column, row, &bar, 1, 0x07);
}

void DrawAll() {
  const uint8_t count = sizeof kNames / sizeof kNames[0];
  for (uint8_t i = 0; i < count; ++i) {
    DrawName(kNames[i], 2, static_cast<uint8_t>(i + 1));
    DrawBar(20, static_cast<uint8_t>(i + 1));
  }
  // The last column of the screen, whatever its width: 日本語.txt and a bar
  // end there (13 cells).
  uint8_t right = static_cast<uint8_t>(ScreenColumnCount() - 13);
  DrawName(kNames[3], right, static_cast<uint8_t>(count + 1));
  DrawBar(static_cast<uint8_t>(ScreenColumnCount() - 1), static_cast<uint8_t>(count + 1));
  // Halves parted: a wide character's right half overwritten by x, and a
  // right half alone before y: each shows the placeholder in its one cell.
  uint8_t parted = static_cast<uint8_t>(count + 2);
  CellGlyph wide[2] = {{{0x65E5, 0, 0, 0}, 1}, {{0, 0, 0, 0}, 0}};
  CellGlyph x = {{'x', 0, 0, 0}, 1};
  CellGlyph y = {{'y', 0, 0, 0}, 1};
  WriteGlyphCells(2, parted, wide, 2, 0x1E);
  WriteGlyphCells(3, parted, &x, 1, 0x1E);
  WriteGlyphCells(5, parted, &wide[1], 1, 0x1E);
  WriteGlyphCells(6, parted, &y, 1, 0x1E);
  DrawBar(20, parted);
  // The bottom row, to show the rows are the window's.
  DrawName(kNames[4], 2, static_cast<uint8_t>(ScreenRowCount() - 1));
}

void PutSize(const char* what) {
  Put(what);
  Put(" ");
  PutNumber(ScreenColumnCount());
  Put(" ");
  PutNumber(ScreenRowCount());
  Line();
}

// The console's own cells, columns 2-21 of the names' rows (0-based).
void ReadBack() {
  HANDLE console =
      CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (console == INVALID_HANDLE_VALUE || !GetConsoleScreenBufferInfo(console, &info)) return;
  const int count = sizeof kNames / sizeof kNames[0];
  for (int row = 1; row <= count; ++row) {
    CHAR_INFO cells[20];
    SHORT y = static_cast<SHORT>(info.srWindow.Top + row);
    SMALL_RECT area = {static_cast<SHORT>(info.srWindow.Left + 2), y,
                       static_cast<SHORT>(info.srWindow.Left + 21), y};
    if (!ReadConsoleOutputW(console, cells, {20, 1}, {0, 0}, &area)) continue;
    Put("row ");
    PutNumber(static_cast<uint32_t>(row));
    Put(":");
    for (const CHAR_INFO& cell : cells) {
      Put(" ");
      PutHex(cell.Char.UnicodeChar);
      Put("/");
      PutHex(cell.Attributes & 0xFF);
      if (cell.Attributes & COMMON_LVB_LEADING_BYTE) Put("L");
      if (cell.Attributes & COMMON_LVB_TRAILING_BYTE) Put("T");
    }
    Line();
  }
  CloseHandle(console);
}

int Show() {
  UseHostScreen();
  PutSize("size");
  DrawAll();
  FlushStdout();
  for (;;) {
    uint16_t word = BiosReadKey();
    if (word == kScreenResizedKey) {
      PutSize("resize");
      DrawAll();
    } else {
      uint32_t character = LastKeyCharacter();
      Put("key ");
      PutHex(word);
      Put(" ");
      PutHex(character);
      Put(" ");
      PutHex(FoldedCharacter(character));
      Line();
    }
    if (word == 0x011B || word == 0x0000) {
      ReadBack();
      FlushStdout();
      return 0;
    }
    FlushStdout();
  }
}

int Rules() {
  const uint32_t characters[] = {'A',    0xE9,    0x141,   0x395,  0x414, 0x65E5, 0xD55C, 0x301,
                                 0x200D, 0xFF21,  0x1F600, 0xFE0F, 0x1F,  0x7F,   0x9B,   0xD800,
                                 0xFFFF, 0x10400, 0xE0100, 0x3C2,  0x3A3, 0xDF};
  for (uint32_t c : characters) {
    Put("U+");
    PutHex(c);
    Put(" ");
    int8_t cells = ScreenCellsOf(c);
    Put(cells < 0 ? "-1" : cells == 0 ? "0" : cells == 1 ? "1" : "2");
    Put(" ");
    PutHex(FoldedCharacter(c));
    Line();
  }
  return 0;
}

}  // namespace

int ProgramMain() {
  const char* command = ParamStr(1);
  if (Same(command, "show")) return Show();
  if (Same(command, "rules")) return Rules();
  Put("unknown command");
  Line();
  return 9;
}
