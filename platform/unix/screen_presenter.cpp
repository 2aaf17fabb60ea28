// Shows the software PC's text screen in the person's terminal. The machine
// tells the presenter (as its Observer) whenever it changes anything on the
// screen; a present then compares the 80x25 cells with what the terminal was
// last given and sends only the cells that differ.
//
// The cells are written here with the terminal's own capabilities rather
// than through curses' screen update: curses would turn a scrolled menu into
// a scroll of whole terminal lines and then repaint the opened line's 80
// cells (the PC's black cannot be had from the terminal's erase), where the
// rows' changed cells alone cost a fraction. Curses still sets the terminal
// up, reads the keys and gives the terminal back.
#include <curses.h>
#include <errno.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>
#include <wchar.h>

#include <string>

#include "attribute_colours.h"
#include "code_page.h"
#include "pcmodel.h"
#include "platform/console.h"
#include "screen_changes.h"
#include "terminal_session.h"
#include "unix_host.h"
#include "view_follow.h"

namespace unixhost {

using hosted::AsciiForByte;
using hosted::LineGlyph;
using hosted::LineGlyphForByte;
using hosted::UnicodeForByte;

namespace {

const int kRows = 25;
const int kColumns = 80;
const uint32_t kNotShown = 0xFFFFFFFF;
const uint32_t kBlankCell = 0x0720;  // a blank in light grey on black

class Presenter : public hosted::ScreenChanges {
 public:
  void Start();
  void Present(bool force);
  void ForgetShown();
  void ResetLook();
  int RowOffset() const { return rowOffset_; }
  int ColumnOffset() const { return columnOffset_; }

 private:
  // One cell as the terminal is sent it: its bytes and whether they are in
  // the alternate (line drawing) character set.
  struct Glyph {
    char bytes[4];
    int length;
    bool alternate;
  };

  Glyph GlyphFor(uint8_t character) const;
  void FollowWindow();
  uint32_t CellAt(int row, int column) const;
  chtype LineCharacter(LineGlyph glyph) const;
  void Send(const char* capability);
  void MoveTo(int row, int column);
  void SetAttribute(uint8_t attribute);
  void SetAlternate(bool on);
  void DrawCell(int row, int column, uint32_t cell);
  void SendGlyph(uint8_t character, uint8_t attribute);
  void DrawLastCell(int row, uint32_t cell);
  void PlaceCursor();
  void Flush();

  AttributeColours colours_{ColourDepth::kNone, false};
  uint32_t shown_[kRows][kColumns];
  int cursorVisibility_ = -1;  // as last given to curs_set
  // The terminal's state as our output left it; -1 where unknown.
  int cursorRow_ = -1;
  int cursorColumn_ = -1;
  int attribute_ = -1;
  int alternate_ = -1;
  bool newlineMovesDown_ = false;  // "\n" keeps the column (no output CR)
  bool skipLastCell_ = false;      // writing the bottom-right cell would scroll
  bool canInsert_ = false;         // ...but it can be put there by inserting
  // The PC screen's cell shown in the terminal's top-left corner: a terminal
  // smaller than 80x25 shows the part of the screen where the program works.
  int rowOffset_ = 0;
  int columnOffset_ = 0;
  std::string out_;
  bool sentOwnOutput_ = false;  // since the session started
};

Presenter gPresenter;

// Whether the terminal has a string capability (absent and cancelled ones
// are told apart from real ones by these two values).
bool Has(const char* capability) {
  return capability != nullptr && capability != reinterpret_cast<char*>(-1);
}

void Presenter::Start() {
  ColourDepth depth = ColourDepth::kNone;
  if (has_colors() && start_color() == OK) depth = DepthForTerminal(true, COLORS, COLOR_PAIRS);
  // The colours are sent by number, so curses' colour pairs are not used.
  colours_ = AttributeColours(depth, (termattrs() & A_BLINK) != 0);
  cursorVisibility_ = -1;
  struct termios modes;
  newlineMovesDown_ = tcgetattr(TerminalFd(), &modes) == 0 &&
                      ((modes.c_oflag & OPOST) == 0 || (modes.c_oflag & (ONLCR | OCRNL)) == 0);
  skipLastCell_ = auto_right_margin && !eat_newline_glitch;
  canInsert_ = Has(enter_insert_mode) || Has(insert_character) || Has(parm_ich);
  rowOffset_ = 0;
  columnOffset_ = 0;
  sentOwnOutput_ = false;
  ForgetShown();
}

void Presenter::ForgetShown() {
  for (auto& row : shown_) {
    for (uint32_t& cell : row) cell = kNotShown;
  }
  // Curses clears the terminal and paints its own window's blanks, light
  // grey on black as the PC's blank cells are, sending with them whatever
  // set-up it still holds. Its window then stays blank and untouched, so
  // reading keys never makes curses repaint over ours. Our own output has
  // moved the cursor behind curses' back, so it is first put where curses
  // believes it to be: a terminal without back-colour erase (screen) is
  // cleared by writing blanks from there, which would otherwise leave the
  // row the cursor was really on as it was.
  if (sentOwnOutput_) {
    int believedRow = getcury(curscr);
    int believedColumn = getcurx(curscr);
    Send(tiparm(cursor_address, believedRow < 0 ? 0 : believedRow,
                believedColumn < 0 ? 0 : believedColumn));
    Flush();
    cursorVisibility_ = -1;
  }
  clearok(curscr, TRUE);
  wnoutrefresh(stdscr);
  doupdate();
  int rowCount = LINES < kRows ? LINES : kRows;
  int columnCount = COLS < kColumns ? COLS : kColumns;
  for (int row = 0; row < rowCount; ++row) {
    for (int column = 0; column < columnCount; ++column) shown_[row][column] = kBlankCell;
  }
  cursorRow_ = -1;
  cursorColumn_ = -1;
  attribute_ = -1;
  alternate_ = -1;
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

Presenter::Glyph Presenter::GlyphFor(uint8_t character) const {
  Glyph glyph = {{0, 0, 0, 0}, 0, false};
  if (TerminalSpeaksUtf8()) {
    wchar_t code = static_cast<wchar_t>(UnicodeForByte(character));
    if (wcwidth(code) != 1) code = static_cast<wchar_t>(AsciiForByte(character));
    uint32_t c = static_cast<uint32_t>(code);
    if (c < 0x80) {
      glyph.bytes[glyph.length++] = static_cast<char>(c);
    } else if (c < 0x800) {
      glyph.bytes[glyph.length++] = static_cast<char>(0xC0 | c >> 6);
      glyph.bytes[glyph.length++] = static_cast<char>(0x80 | (c & 0x3F));
    } else {
      glyph.bytes[glyph.length++] = static_cast<char>(0xE0 | c >> 12);
      glyph.bytes[glyph.length++] = static_cast<char>(0x80 | (c >> 6 & 0x3F));
      glyph.bytes[glyph.length++] = static_cast<char>(0x80 | (c & 0x3F));
    }
    return glyph;
  }
  LineGlyph line = LineGlyphForByte(character);
  chtype shape = line != LineGlyph::kNone
                     ? LineCharacter(line)
                     : static_cast<chtype>(static_cast<unsigned char>(AsciiForByte(character)));
  glyph.bytes[glyph.length++] = static_cast<char>(shape & A_CHARTEXT);
  glyph.alternate = (shape & A_ALTCHARSET) != 0;
  return glyph;
}

// Capabilities go through tputs, which drops their padding marks.
std::string* gSendTo = nullptr;

int AppendByte(int byte) {
  gSendTo->push_back(static_cast<char>(byte));
  return byte;
}

void Presenter::Send(const char* capability) {
  if (!Has(capability)) return;
  gSendTo = &out_;
  tputs(capability, 1, AppendByte);
}

// The cheapest way there that the terminal offers: relative steps from a
// known place, else absolute addressing.
void Presenter::MoveTo(int row, int column) {
  if (row == cursorRow_ && column == cursorColumn_) return;
  std::string best;
  std::swap(best, out_);
  Send(tiparm(cursor_address, row, column));
  std::swap(best, out_);
  if (cursorRow_ >= 0 && cursorColumn_ >= 0) {
    std::string steps;
    std::swap(steps, out_);
    bool possible = true;
    int down = row - cursorRow_;
    if (down == 1 && newlineMovesDown_) {
      out_ += "\n";
    } else if (down > 0 && Has(parm_down_cursor)) {
      Send(tiparm(parm_down_cursor, down));
    } else if (down < 0 && Has(parm_up_cursor)) {
      Send(tiparm(parm_up_cursor, -down));
    } else if (down != 0) {
      possible = false;
    }
    int right = column - cursorColumn_;
    if (right < 0 && -right <= 4 && Has(cursor_left)) {
      for (int i = 0; i < -right; ++i) Send(cursor_left);
    } else if (right < 0 && Has(parm_left_cursor)) {
      Send(tiparm(parm_left_cursor, -right));
    } else if (right > 0 && Has(parm_right_cursor)) {
      Send(tiparm(parm_right_cursor, right));
    } else if (right != 0) {
      possible = false;
    }
    std::swap(steps, out_);
    if (possible && steps.size() < best.size()) best = steps;
  }
  out_ += best;
  cursorRow_ = row;
  cursorColumn_ = column;
}

void Presenter::SetAlternate(bool on) {
  // UTF-8 carries the line drawing characters itself.
  if (TerminalSpeaksUtf8() || alternate_ == (on ? 1 : 0)) return;
  Send(on ? enter_alt_charset_mode : exit_alt_charset_mode);
  alternate_ = on ? 1 : 0;
}

void Presenter::SetAttribute(uint8_t attribute) {
  if (attribute_ == attribute) return;
  CellLook look = colours_.LookFor(attribute);
  CellLook before = attribute_ >= 0 ? colours_.LookFor(static_cast<uint8_t>(attribute_)) : look;
  bool videoChanges = attribute_ < 0 || before.bold != look.bold || before.blink != look.blink ||
                      before.reverse != look.reverse || before.underline != look.underline;
  bool coloursChange = videoChanges || before.pair != look.pair;
  if (videoChanges) {
    // Video attributes are only ever turned off all together.
    Send(exit_attribute_mode);
    alternate_ = -1;
    if (look.bold) Send(enter_bold_mode);
    if (look.blink) Send(enter_blink_mode);
    if (look.reverse) Send(enter_reverse_mode);
    if (look.underline) Send(enter_underline_mode);
  }
  if (coloursChange && colours_.Depth() != ColourDepth::kNone) {
    PairColours colours = colours_.ColoursOfPair(look.pair);
    PairColours was = colours_.ColoursOfPair(before.pair);
    // After the video attributes went off, both colours are sent again.
    bool foreground = videoChanges || colours.foreground != was.foreground;
    bool background = videoChanges || colours.background != was.background;
    if (Has(set_a_foreground) && Has(set_a_background)) {
      if (foreground) Send(tiparm(set_a_foreground, colours.foreground));
      if (background) Send(tiparm(set_a_background, colours.background));
    } else if (Has(set_foreground) && Has(set_background)) {
      if (foreground) Send(tiparm(set_foreground, colours.foreground));
      if (background) Send(tiparm(set_background, colours.background));
    }
  }
  attribute_ = attribute;
}

void Presenter::SendGlyph(uint8_t character, uint8_t attribute) {
  Glyph glyph = GlyphFor(character);
  SetAttribute(attribute);
  SetAlternate(glyph.alternate);
  out_.append(glyph.bytes, static_cast<size_t>(glyph.length));
}

void Presenter::DrawCell(int row, int column, uint32_t cell) {
  if (skipLastCell_ && row == LINES - 1 && column == COLS - 1) {
    DrawLastCell(row, cell);
    return;
  }
  MoveTo(row, column);
  SendGlyph(static_cast<uint8_t>(cell), static_cast<uint8_t>(cell >> 8));
  // At the right margin the terminal may or may not be waiting to wrap.
  cursorColumn_ = column + 1 < COLS ? column + 1 : -1;
}

// Writing the bottom-right cell would scroll the terminal: the cell is
// written one column to the left and pushed into place by inserting its
// left neighbour in front of it. Without a way to insert, it stays blank.
void Presenter::DrawLastCell(int row, uint32_t cell) {
  if (!canInsert_ || COLS < 2) return;
  int left = COLS - 2;
  uint32_t neighbour = CellAt(row, left);
  MoveTo(row, left);
  SendGlyph(static_cast<uint8_t>(cell), static_cast<uint8_t>(cell >> 8));
  cursorColumn_ = left + 1;
  MoveTo(row, left);
  bool insertMode = Has(enter_insert_mode) && Has(exit_insert_mode);
  if (insertMode) {
    Send(enter_insert_mode);
  } else if (Has(insert_character)) {
    Send(insert_character);
  } else {
    Send(tiparm(parm_ich, 1));
  }
  SendGlyph(static_cast<uint8_t>(neighbour), static_cast<uint8_t>(neighbour >> 8));
  if (insertMode) Send(exit_insert_mode);
  shown_[row][left] = neighbour;
  cursorColumn_ = left + 1;
}

uint32_t Presenter::CellAt(int row, int column) const {
  const uint8_t* memory = pcmodel::Memory();
  uint32_t at = pcmodel::CellAddress(static_cast<uint8_t>(column + columnOffset_),
                                     static_cast<uint8_t>(row + rowOffset_));
  uint8_t character = memory[at];
  uint8_t attribute = memory[(at + 1) & (pcmodel::kMemorySize - 1)];
  return static_cast<uint32_t>(attribute) << 8 | character;
}

// The window the program works in, with its frame, stays in view: the menu,
// the edit field, the no-file box; where it does not fit, the cursor.
void Presenter::FollowWindow() {
  hosted::FollowOpenWindow(WindowTopLeft, WindowBottomRight, LINES, COLS, pcmodel::CursorRow(),
                           pcmodel::CursorColumn(), &rowOffset_, &columnOffset_);
}

void Presenter::PlaceCursor() {
  int row = pcmodel::CursorRow() - rowOffset_;
  int column = pcmodel::CursorColumn() - columnOffset_;
  bool visible = row >= 0 && column >= 0 && row + rowOffset_ < kRows &&
                 column + columnOffset_ < kColumns && row < LINES && column < COLS;
  int wanted = visible ? 1 : 0;
  if (visible) MoveTo(row, column);
  Flush();
  if (wanted != cursorVisibility_) {
    // Curses sends nothing for the look it believes the cursor has; after
    // the terminal was given back for a while (a stop) that no longer holds.
    if (cursorVisibility_ < 0) {
      Send(wanted != 0 ? cursor_normal : cursor_invisible);
      Flush();
    }
    curs_set(wanted);
    cursorVisibility_ = wanted;
  }
}

void Presenter::Flush() {
  const char* data = out_.data();
  size_t left = out_.size();
  if (left > 0) sentOwnOutput_ = true;
  while (left > 0) {
    ssize_t written = write(TerminalFd(), data, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) break;
    data += written;
    left -= static_cast<size_t>(written);
  }
  out_.clear();
}

// Curses believes the terminal in its plain look; before it takes over
// again, the colours and character set we left are put back to that.
void Presenter::ResetLook() {
  if (attribute_ < 0 && alternate_ <= 0) return;
  Send(exit_attribute_mode);
  if (!TerminalSpeaksUtf8()) Send(exit_alt_charset_mode);
  Flush();
  attribute_ = -1;
  alternate_ = -1;
}

void Presenter::Present(bool force) {
  if (!TerminalIsOpen()) return;
  if (!changed_ && !force) return;
  changed_ = false;
  FollowWindow();
  int rowCount = LINES < kRows ? LINES : kRows;
  int columnCount = COLS < kColumns ? COLS : kColumns;
  for (int row = 0; row < rowCount; ++row) {
    for (int column = 0; column < columnCount; ++column) {
      uint32_t cell = CellAt(row, column);
      if (shown_[row][column] == cell) continue;
      shown_[row][column] = cell;
      DrawCell(row, column, cell);
    }
  }
  PlaceCursor();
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

void ResetScreenLook() {
  if (TerminalIsOpen()) gPresenter.ResetLook();
}

void RedrawWholeScreen() {
  if (!TerminalIsOpen()) return;
  gPresenter.ForgetShown();
  gPresenter.Present(true);
}

void ViewOrigin(int* column, int* row) {
  *column = gPresenter.ColumnOffset();
  *row = gPresenter.RowOffset();
}

}  // namespace unixhost
