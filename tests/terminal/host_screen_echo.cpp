// A small screen program for the host screen's terminal test: takes the
// terminal's size (UseHostScreen), shows that size on the first row, names
// in several scripts as glyph cells, a marker in the bottom-right corner,
// and for every key its BIOS word and character, the characters typed so far
// as glyphs. The resize word redraws it all at the new size. 'x' stores a
// byte over the right half of the first double-width character, '!' types
// the glyphs of a cluster with a mark, 'u' and 'd' scroll a list of glyph
// rows (columns 4-59 of rows 8-15, each row's markers beside it) up and down by one as
// a menu does, 'q' ends.
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/host_screen.h"
#include "platform/machine.h"
#include "platform/process.h"
#include "platform/screen_code_page.h"
#include "platform/screen_size.h"

const bool kParamsHonourQuotes = false;
const bool kStdoutShowsControls = true;
const bool kStdoutInConsoleCodePage = false;

namespace {

const char* const kNames[] = {
    "日本語ファイル.txt", "Café crème", "naïve", "Łódź", "Привет.doc", "😀 smile",
    "e\xCC\x81t\xC3\xA9",
};
const uint8_t kTextAttribute = 0x1F;

int gResizes = 0;
std::vector<CellGlyph> gTyped;
int gListTop = 0;  // the number of the list's first row
const uint8_t kListLeft = 4, kListRight = 59, kListTop = 8, kListBottom = 15;

void PutByte(uint8_t column, uint8_t row, uint8_t byte, uint8_t attribute) {
  uint16_t offset = static_cast<uint16_t>((row * ScreenColumnCount() + column) * 2);
  FarWriteByte(kColourVideoSegment, offset, byte);
  FarWriteByte(kColourVideoSegment, static_cast<uint16_t>(offset + 1), attribute);
}

void PutText(uint8_t column, uint8_t row, const char* text) {
  for (size_t i = 0; text[i] != '\0' && column + i < ScreenColumnCount(); ++i) {
    PutByte(static_cast<uint8_t>(column + i), row, static_cast<uint8_t>(text[i]), kTextAttribute);
  }
}

std::vector<uint32_t> Decode(const char* text) {
  std::vector<uint32_t> out;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  while (*p != 0) {
    uint32_t c = *p;
    int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (more > 0) c &= 0x3Fu >> more;
    ++p;
    for (int i = 0; i < more && *p != 0; ++i, ++p) c = c << 6 | (*p & 0x3Fu);
    out.push_back(c);
  }
  return out;
}

// The cells of a character sequence by the host's widths: marks join the
// cell before, a double-width character takes its right half with it, what
// cannot be shown is the placeholder.
void AppendCells(std::vector<CellGlyph>& cells, uint32_t character) {
  int cells_of = ScreenCellsOf(character);
  if (cells_of == 0 && !cells.empty() && cells.back().Count > 0 &&
      cells.back().Count < kMaxGlyphCodePoints) {
    cells.back().CodePoints[cells.back().Count++] = character;
    return;
  }
  CellGlyph glyph = {{character, 0, 0, 0}, 1};
  if (cells_of < 1) glyph.CodePoints[0] = UnicodeForScreenByte(kPlaceholderByte);
  cells.push_back(glyph);
  if (cells_of == 2) cells.push_back(CellGlyph{{0, 0, 0, 0}, 0});
}

void PutGlyphs(uint8_t column, uint8_t row, const std::vector<CellGlyph>& cells) {
  size_t room = ScreenColumnCount() - column;
  size_t count = cells.size() < room ? cells.size() : room;
  // Never a left half in the last column.
  if (count > 0 && count < cells.size() && cells[count].Count == 0) --count;
  if (count > 0) {
    WriteGlyphCells(column, row, cells.data(), static_cast<uint8_t>(count), kTextAttribute);
  }
}

void PutListRow(uint8_t row, int number) {
  char text[32];
  snprintf(text, sizeof text, "%03d ", number);
  std::vector<CellGlyph> cells;
  for (const char* c = text; *c != '\0'; ++c) AppendCells(cells, static_cast<uint8_t>(*c));
  // Rows of different scripts one after the other, as a menu of mixed names.
  const char* names[] = {"日本語ファイル", "Привет мир", "Café crème", "😀 emoji"};
  for (uint32_t c : Decode(names[number % 4])) AppendCells(cells, c);
  while (cells.size() < static_cast<size_t>(kListRight - kListLeft + 1)) AppendCells(cells, ' ');
  PutGlyphs(kListLeft, row, cells);
}

void ScrollList(bool up) {
  BiosRegisters regs = {};
  regs.ax = static_cast<uint16_t>((up ? 0x0600 : 0x0700) | 1);
  regs.bx = 0x1F00;
  regs.cx = static_cast<uint16_t>(kListTop << 8 | kListLeft);
  regs.dx = static_cast<uint16_t>(kListBottom << 8 | kListRight);
  CallVideoBios(regs);
  gListTop += up ? 1 : -1;
  if (up) {
    PutListRow(kListBottom, gListTop + kListBottom - kListTop);
  } else {
    PutListRow(kListTop, gListTop);
  }
}

void DrawList() {
  for (uint8_t row = kListTop; row <= kListBottom; ++row) {
    // Markers of their own row: a terminal's scroll of whole lines moves
    // them, and they must be put back.
    char marker[3] = {static_cast<char>('A' + row), static_cast<char>('A' + row), '\0'};
    PutText(0, row, marker);
    PutText(static_cast<uint8_t>(kListRight + 3), row, marker);
    PutListRow(row, gListTop + row - kListTop);
  }
}

void Draw() {
  BiosRegisters regs = {};
  regs.ax = 0x0600;
  regs.bx = 0x1F00;
  regs.dx = static_cast<uint16_t>((ScreenRowCount() - 1) << 8 | (ScreenColumnCount() - 1));
  CallVideoBios(regs);
  char line[64];
  snprintf(line, sizeof line, "SIZE=%dx%d RESIZES=%d READY", ScreenColumnCount(), ScreenRowCount(),
           gResizes);
  PutText(0, 0, line);
  std::vector<CellGlyph> cells;
  for (const char* name : kNames) {
    for (uint32_t c : Decode(name)) AppendCells(cells, c);
    AppendCells(cells, '|');
  }
  PutGlyphs(0, 2, cells);
  PutGlyphs(0, 5, gTyped);
  DrawList();
  const char* end = "<END>";
  PutText(static_cast<uint8_t>(ScreenColumnCount() - strlen(end)),
          static_cast<uint8_t>(ScreenRowCount() - 1), end);
}

}  // namespace

int ProgramMain() {
  UseHostScreen();
  Draw();
  for (int count = 1;; ++count) {
    uint8_t byte = ReadKeyByte();
    if (RunEndCode() != 0) return 0;
    uint16_t word = byte;
    if (byte == 0) word = static_cast<uint16_t>(ReadKeyByte() << 8);
    uint32_t character = LastKeyCharacter();
    if (word == kScreenResizedKey) {
      ++gResizes;
      Draw();
      continue;
    }
    char line[80];
    snprintf(line, sizeof line, "#%d WORD=%04X CHAR=U+%04X      ", count, word,
             static_cast<unsigned>(character));
    PutText(0, 4, line);
    if (character == 'q') break;
    if (character == 'x') PutByte(1, 2, 'x', kTextAttribute);
    if (character == 'u' || character == 'd') ScrollList(character == 'u');
    if (character == '!') {
      for (uint32_t c : Decode("a\xCC\x8A")) AppendCells(gTyped, c);
    } else if (character >= 0x20 && character != 'x' && character != 'u' && character != 'd') {
      AppendCells(gTyped, character);
    }
    if (character != 'x') PutGlyphs(0, 5, gTyped);
  }
  return 0;
}
