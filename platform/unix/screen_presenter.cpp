// Shows the software PC's text screen in the person's terminal. The machine
// tells the presenter (as its Observer) whenever it changes anything on the
// screen; a present then compares the 80x25 cells with what the terminal was
// last given and draws only the cells that differ, and curses sends only
// what changed on the terminal.
#include <curses.h>
#include <wchar.h>

#include "attribute_colours.h"
#include "code_page.h"
#include "pcmodel.h"
#include "terminal_session.h"
#include "unix_host.h"

namespace unixhost {

namespace {

const int kRows = 25;
const int kColumns = 80;
const uint32_t kNotShown = 0xFFFFFFFF;

class Presenter : public pcmodel::Observer {
 public:
  void OnVideoStore(uint32_t, uint8_t) override { changed_ = true; }
  void OnScroll(uint8_t, uint8_t, uint8_t, uint8_t, int, uint8_t) override { changed_ = true; }
  void OnCursorMoved() override { changed_ = true; }
  void OnModeSet() override { changed_ = true; }

  void Start();
  void Present(bool force);
  void ForgetShown();

 private:
  void DrawCell(int row, int column, uint8_t character, uint8_t attribute);
  void PlaceCursor();
  chtype LineCharacter(LineGlyph glyph) const;

  bool changed_ = true;
  AttributeColours colours_{ColourDepth::kNone, false};
  uint32_t shown_[kRows][kColumns];
  int cursorVisibility_ = -1;  // as last given to curs_set
};

Presenter gPresenter;

void Presenter::Start() {
  ColourDepth depth = ColourDepth::kNone;
  if (has_colors() && start_color() == OK) depth = DepthForTerminal(true, COLORS, COLOR_PAIRS);
  colours_ = AttributeColours(depth, (termattrs() & A_BLINK) != 0);
  for (int pair = 1; pair < colours_.PairCount(); ++pair) {
    PairColours pairColours = colours_.ColoursOfPair(pair);
    init_pair(static_cast<short>(pair), pairColours.foreground, pairColours.background);
  }
  cursorVisibility_ = -1;
  ForgetShown();
}

void Presenter::ForgetShown() {
  for (auto& row : shown_) {
    for (uint32_t& cell : row) cell = kNotShown;
  }
  werase(stdscr);
  clearok(curscr, TRUE);
  changed_ = true;
}

chtype Presenter::LineCharacter(LineGlyph glyph) const {
  switch (glyph) {
    case LineGlyph::kHorizontal:
      return ACS_HLINE;
    case LineGlyph::kVertical:
      return ACS_VLINE;
    case LineGlyph::kTopLeft:
      return ACS_ULCORNER;
    case LineGlyph::kTopRight:
      return ACS_URCORNER;
    case LineGlyph::kBottomLeft:
      return ACS_LLCORNER;
    case LineGlyph::kBottomRight:
      return ACS_LRCORNER;
    case LineGlyph::kTeeLeft:
      return ACS_LTEE;
    case LineGlyph::kTeeRight:
      return ACS_RTEE;
    case LineGlyph::kTeeTop:
      return ACS_TTEE;
    case LineGlyph::kTeeBottom:
      return ACS_BTEE;
    case LineGlyph::kCross:
      return ACS_PLUS;
    case LineGlyph::kShade:
      return ACS_CKBOARD;
    case LineGlyph::kBlock:
      return ACS_BLOCK;
    case LineGlyph::kNone:
      break;
  }
  return ' ';
}

void Presenter::DrawCell(int row, int column, uint8_t character, uint8_t attribute) {
  CellLook look = colours_.LookFor(attribute);
  attr_t video = A_NORMAL;
  if (look.bold) video |= A_BOLD;
  if (look.blink) video |= A_BLINK;
  if (look.reverse) video |= A_REVERSE;
  if (TerminalSpeaksUtf8()) {
    wchar_t text[2] = {static_cast<wchar_t>(UnicodeForByte(character)), L'\0'};
    if (wcwidth(text[0]) != 1) text[0] = static_cast<wchar_t>(AsciiForByte(character));
    cchar_t cell;
    setcchar(&cell, text, video, look.pair, nullptr);
    mvwadd_wch(stdscr, row, column, &cell);
  } else {
    LineGlyph glyph = LineGlyphForByte(character);
    chtype shape = glyph != LineGlyph::kNone
                       ? LineCharacter(glyph)
                       : static_cast<chtype>(static_cast<unsigned char>(AsciiForByte(character)));
    // The bottom-right cell cannot advance the cursor; curses still draws it.
    mvwaddch(stdscr, row, column, shape | video | COLOR_PAIR(look.pair));
  }
}

void Presenter::PlaceCursor() {
  int row = pcmodel::CursorRow();
  int column = pcmodel::CursorColumn();
  bool visible = row < kRows && column < kColumns && row < LINES && column < COLS;
  int wanted = visible ? 1 : 0;
  if (wanted != cursorVisibility_) {
    curs_set(wanted);
    cursorVisibility_ = wanted;
  }
  if (visible) wmove(stdscr, row, column);
}

void Presenter::Present(bool force) {
  if (!TerminalIsOpen()) return;
  if (!changed_ && !force) return;
  changed_ = false;
  const uint8_t* memory = pcmodel::Memory();
  int rows = LINES < kRows ? LINES : kRows;
  int columns = COLS < kColumns ? COLS : kColumns;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      uint32_t at = pcmodel::CellAddress(static_cast<uint8_t>(column), static_cast<uint8_t>(row));
      uint8_t character = memory[at];
      uint8_t attribute = memory[(at + 1) & (pcmodel::kMemorySize - 1)];
      uint32_t cell = static_cast<uint32_t>(attribute) << 8 | character;
      if (shown_[row][column] == cell) continue;
      shown_[row][column] = cell;
      DrawCell(row, column, character, attribute);
    }
  }
  PlaceCursor();
  wnoutrefresh(stdscr);
  doupdate();
}

}  // namespace

pcmodel::Observer& ScreenObserver() {
  return gPresenter;
}

void StartPresenter() {
  gPresenter.Start();
}

void PresentScreen(bool force) {
  gPresenter.Present(force);
}

void RedrawWholeScreen() {
  if (!TerminalIsOpen()) return;
  gPresenter.ForgetShown();
  gPresenter.Present(true);
}

}  // namespace unixhost
