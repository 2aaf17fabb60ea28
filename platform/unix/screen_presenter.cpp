// Shows the software PC's text screen in the person's terminal. The machine
// tells the presenter (as its Observer) whenever it changes anything on the
// screen; a present then compares the cells (80x25, or the host screen's
// size) with what the terminal was last given and sends only the cells that
// differ. A cell with a glyph (host_screen.h) is compared by its glyph too,
// and, in a UTF-8 terminal, drawn from it: a double-width character as one
// character over its two cells, a character with its combining marks.
//
// The cells are written here with the terminal's own capabilities rather
// than through curses' screen update: curses would turn a scrolled menu into
// a scroll of whole terminal lines and then repaint the opened line's 80
// cells (the PC's black cannot be had from the terminal's erase), where the
// rows' changed cells alone cost a fraction. Curses still sets the terminal
// up, reads the keys and gives the terminal back.
#include <curses.h>
#include <errno.h>
#include <limits.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>
#include <wchar.h>

#include <algorithm>
#include <string>
#include <vector>

#include "attribute_colours.h"
#include "code_page.h"
#include "pcmodel.h"
#include "platform/console.h"
#include "platform/host_screen.h"
#include "screen_changes.h"
#include "terminal_session.h"
#include "unix_host.h"
#include "utf8_encoding.h"
#include "view_follow.h"

namespace unixhost {

using hosted::AsciiForByte;
using hosted::LineGlyph;
using hosted::LineGlyphForByte;
using hosted::UnicodeForByte;

namespace {

const uint32_t kNotShown = 0xFFFFFFFF;
const uint32_t kBlankCell = 0x0720;  // a blank in light grey on black

// How a cell is drawn. A glyph whose character the terminal cannot draw, a
// left half without its right half (or with no room for it in the view) and
// a right half without its left are drawn from their byte: the placeholder.
enum class Form : uint8_t {
  kByte,       // its code-page byte
  kGlyph,      // its glyph, one cell
  kWideLeft,   // its glyph over this cell and the next
  kWideRight,  // covered by the glyph in the cell before
};

// A cell as the terminal was given it (or is to be): compared whole, so that
// only the cells whose look changed are sent.
struct ShownCell {
  uint32_t word;  // attribute << 8 | byte, or kNotShown
  Form form;
  CellGlyph glyph;  // for kGlyph and kWideLeft

  bool operator==(const ShownCell& other) const {
    if (word != other.word || form != other.form) return false;
    if (form != Form::kGlyph && form != Form::kWideLeft) return true;
    if (glyph.Count != other.glyph.Count) return false;
    for (uint8_t i = 0; i < glyph.Count; ++i) {
      if (glyph.CodePoints[i] != other.glyph.CodePoints[i]) return false;
    }
    return true;
  }
  bool operator!=(const ShownCell& other) const { return !(*this == other); }
};

ShownCell PlainCell(uint32_t word) {
  ShownCell cell = {word, Form::kByte, {{0, 0, 0, 0}, 0}};
  return cell;
}

// The terminal's width of a character in the locale it speaks (-1: it has
// none).
int TerminalWidth(uint32_t character) {
  if (character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF)) return -1;
  return wcwidth(static_cast<wchar_t>(character));
}

// The character in the locale's own character set (into bytes when not
// null): the count of its bytes, or 0 when the set lacks it.
int LocaleBytes(uint32_t character, char* bytes) {
  char scratch[MB_LEN_MAX];
  mbstate_t state = {};
  size_t count =
      wcrtomb(bytes != nullptr ? bytes : scratch, static_cast<wchar_t>(character), &state);
  return count == static_cast<size_t>(-1) ? 0 : static_cast<int>(count);
}

void AppendUtf8(std::string& out, uint32_t c) {
  char bytes[hosted::kMaxUtf8Bytes];
  out.append(bytes, hosted::EncodeUtf8(c, bytes));
}

class Presenter : public hosted::ScreenChanges {
 public:
  void Start();
  void Present(bool force);
  void ForgetShown();
  void ResetLook();
  int RowOffset() const { return rowOffset_; }
  int ColumnOffset() const { return columnOffset_; }
  // Parameters unnamed: curses defines macros of such names as lines.
  void OnScroll(uint8_t, uint8_t, uint8_t, uint8_t, int, uint8_t) override;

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
  // The view's cells of one row as they are to be shown.
  void LookAtRow(int row, std::vector<ShownCell>& cells) const;
  void PresentRow(int row);
  void PresentRows();
  // What the terminal holds and our output left it in, to try two ways of
  // sending the same change and keep the shorter.
  struct SentState {
    std::vector<ShownCell> shown;
    int cursorRow, cursorColumn, attribute, alternate;
  };
  SentState SaveSent() const;
  void RestoreSent(const SentState& state);
  // Moves the terminal's rows of the scrolled window as the machine moved
  // its cells, the rows it opened left to be drawn; false when the terminal
  // cannot.
  bool ScrollTerminal();
  ShownCell& ShownAt(int row, int column) {
    return shown_[static_cast<size_t>(row) * static_cast<size_t>(shownColumns_) +
                  static_cast<size_t>(column)];
  }
  chtype LineCharacter(LineGlyph glyph) const;
  void Send(const char* capability);
  void MoveTo(int row, int column);
  void SetAttribute(uint8_t attribute);
  void SetAlternate(bool on);
  void DrawCell(int row, int column, const ShownCell& cell);
  void SendGlyph(uint8_t character, uint8_t attribute);
  void SendCell(const ShownCell& cell);
  void DrawLastCell(int row, const ShownCell& cell);
  void PlaceCursor();
  void Flush();

  AttributeColours colours_{ColourDepth::kNone, false};
  // The view's cells as last sent, row by row: the screen's part that the
  // terminal shows (all of it unless the terminal is smaller).
  std::vector<ShownCell> shown_;
  int shownRows_ = 0;
  int shownColumns_ = 0;
  std::vector<ShownCell> wanted_;  // one row's, reused
  std::vector<char> dirty_;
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
  // The scrolls (int 10h 06h/07h) since the last present, when they were all
  // of the same rows one way: a scrolled menu then costs the terminal a
  // scroll of its rows and the row opened, not every row's changed cells.
  int scrollTop_ = -1;  // none
  int scrollBottom_ = -1;
  int scrollLines_ = 0;  // > 0 up, < 0 down
  bool scrollUsable_ = true;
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
  for (ShownCell& cell : shown_) cell = PlainCell(kNotShown);
  scrollUsable_ = false;  // the terminal is cleared: nothing to move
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
  int screenRows = pcmodel::ScreenRows();
  int screenColumns = pcmodel::ScreenColumns();
  shownRows_ = LINES < screenRows ? LINES : screenRows;
  shownColumns_ = COLS < screenColumns ? COLS : screenColumns;
  if (shownRows_ < 0) shownRows_ = 0;
  if (shownColumns_ < 0) shownColumns_ = 0;
  shown_.assign(static_cast<size_t>(shownRows_) * static_cast<size_t>(shownColumns_),
                PlainCell(kBlankCell));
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
    glyph.length = hosted::EncodeUtf8(static_cast<uint32_t>(code), glyph.bytes);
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

// A cell's look: its byte as before, or its glyph as UTF-8, the base first
// and then the marks the terminal joins to it.
void Presenter::SendCell(const ShownCell& cell) {
  uint8_t attribute = static_cast<uint8_t>(cell.word >> 8);
  if (cell.form == Form::kByte) {
    SendGlyph(static_cast<uint8_t>(cell.word), attribute);
    return;
  }
  SetAttribute(attribute);
  SetAlternate(false);
  if (!TerminalSpeaksUtf8()) {
    char bytes[MB_LEN_MAX];
    int count = LocaleBytes(cell.glyph.CodePoints[0], bytes);
    out_.append(bytes, static_cast<size_t>(count > 0 ? count : 0));
    return;
  }
  AppendUtf8(out_, cell.glyph.CodePoints[0]);
  for (uint8_t i = 1; i < cell.glyph.Count && i < kMaxGlyphCodePoints; ++i) {
    if (TerminalWidth(cell.glyph.CodePoints[i]) == 0) AppendUtf8(out_, cell.glyph.CodePoints[i]);
  }
}

void Presenter::DrawCell(int row, int column, const ShownCell& cell) {
  if (skipLastCell_ && row == LINES - 1 && column == COLS - 1) {
    DrawLastCell(row, cell);
    return;
  }
  MoveTo(row, column);
  SendCell(cell);
  // At the right margin the terminal may or may not be waiting to wrap.
  int next = column + (cell.form == Form::kWideLeft ? 2 : 1);
  cursorColumn_ = next < COLS ? next : -1;
}

// Writing the bottom-right cell would scroll the terminal: the cell is
// written one column to the left and pushed into place by inserting its
// left neighbour in front of it. Without a way to insert, or when the
// neighbour is half of a double-width character, it stays blank.
void Presenter::DrawLastCell(int row, const ShownCell& cell) {
  if (!canInsert_ || COLS < 2 || shownColumns_ < COLS) return;
  int left = COLS - 2;
  const ShownCell neighbour = ShownAt(row, left);
  if (neighbour.word == kNotShown || neighbour.form == Form::kWideRight ||
      neighbour.form == Form::kWideLeft) {
    return;
  }
  MoveTo(row, left);
  SendCell(cell);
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
  SendCell(neighbour);
  if (insertMode) Send(exit_insert_mode);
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
  bool visible = row >= 0 && column >= 0 && row + rowOffset_ < pcmodel::ScreenRows() &&
                 column + columnOffset_ < pcmodel::ScreenColumns() && row < LINES && column < COLS;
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

void Presenter::LookAtRow(int row, std::vector<ShownCell>& cells) const {
  cells.resize(static_cast<size_t>(shownColumns_));
  bool utf8 = TerminalSpeaksUtf8();
  for (int column = 0; column < shownColumns_; ++column) {
    ShownCell& cell = cells[static_cast<size_t>(column)];
    cell = PlainCell(CellAt(row, column));
    const CellGlyph* glyph = pcmodel::GlyphAt(static_cast<uint8_t>(column + columnOffset_),
                                              static_cast<uint8_t>(row + rowOffset_));
    if (glyph == nullptr) continue;
    if (!utf8) {
      // Another character set: a lone character it holds, one cell wide, is
      // sent in it; anything else shows its byte (the placeholder).
      if (glyph->Count == 1 && TerminalWidth(glyph->CodePoints[0]) == 1 &&
          LocaleBytes(glyph->CodePoints[0], nullptr) > 0) {
        cell.form = Form::kGlyph;
        cell.glyph = *glyph;
      }
      continue;
    }
    if (glyph->Count == 0) {
      // A right half: covered by its left half when that is drawn wide.
      if (column > 0 && cells[static_cast<size_t>(column) - 1].form == Form::kWideLeft) {
        cell.form = Form::kWideRight;
      }
      continue;
    }
    int width = TerminalWidth(glyph->CodePoints[0]);
    if (width == 1) {
      cell.form = Form::kGlyph;
      cell.glyph = *glyph;
    } else if (width == 2 && column + 1 < shownColumns_ &&
               !(skipLastCell_ && row == LINES - 1 && column + 2 == COLS)) {
      // (A double-width character may not end in the bottom-right cell of a
      // terminal that scrolls when that cell is written.)
      const CellGlyph* next = pcmodel::GlyphAt(static_cast<uint8_t>(column + 1 + columnOffset_),
                                               static_cast<uint8_t>(row + rowOffset_));
      if (next != nullptr && next->Count == 0) {
        cell.form = Form::kWideLeft;
        cell.glyph = *glyph;
      }
    }
  }
}

// Sends the row's cells whose look changed. A double-width character on the
// terminal is one thing: writing over either of its halves blanks both, so
// the other half is sent again too, and a pair is always sent whole.
void Presenter::PresentRow(int row) {
  LookAtRow(row, wanted_);
  size_t count = static_cast<size_t>(shownColumns_);
  dirty_.assign(count, 0);
  for (size_t column = 0; column < count; ++column) {
    if (wanted_[column] != ShownAt(row, static_cast<int>(column))) dirty_[column] = 1;
  }
  for (bool more = true; more;) {
    more = false;
    for (size_t column = 0; column < count; ++column) {
      if (!dirty_[column]) continue;
      const ShownCell& was = ShownAt(row, static_cast<int>(column));
      size_t partners[2] = {count, count};
      if (was.form == Form::kWideLeft || wanted_[column].form == Form::kWideLeft) {
        partners[0] = column + 1;
      }
      if ((was.form == Form::kWideRight || wanted_[column].form == Form::kWideRight) &&
          column > 0) {
        partners[1] = column - 1;
      }
      for (size_t partner : partners) {
        if (partner < count && !dirty_[partner]) {
          dirty_[partner] = 1;
          more = true;
        }
      }
    }
  }
  for (size_t column = 0; column < count; ++column) {
    if (!dirty_[column]) continue;
    ShownCell& shown = ShownAt(row, static_cast<int>(column));
    shown = wanted_[column];
    // Drawn with the left half before it; a right half that lost its left
    // one is a kByte cell and drawn itself.
    if (shown.form == Form::kWideRight) continue;
    DrawCell(row, static_cast<int>(column), shown);
  }
}

void Presenter::OnScroll(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom, int count,
                         uint8_t attribute) {
  ScreenChanges::OnScroll(left, top, right, bottom, count, attribute);
  if (count == 0 || (scrollTop_ >= 0 && (top != scrollTop_ || bottom != scrollBottom_ ||
                                         (count > 0) != (scrollLines_ > 0)))) {
    scrollUsable_ = false;
    return;
  }
  scrollTop_ = top;
  scrollBottom_ = bottom;
  scrollLines_ += count;
}

Presenter::SentState Presenter::SaveSent() const {
  return SentState{shown_, cursorRow_, cursorColumn_, attribute_, alternate_};
}

void Presenter::RestoreSent(const SentState& state) {
  shown_ = state.shown;
  cursorRow_ = state.cursorRow;
  cursorColumn_ = state.cursorColumn;
  attribute_ = state.attribute;
  alternate_ = state.alternate;
}

void Presenter::PresentRows() {
  for (int row = 0; row < shownRows_; ++row) PresentRow(row);
}

// The terminal scrolls whole lines: the cells beside the window move too,
// and where they differ the cell comparison that follows puts them right.
bool Presenter::ScrollTerminal() {
  int top = scrollTop_ - rowOffset_;
  int bottom = scrollBottom_ - rowOffset_;
  if (top < 0) top = 0;
  if (bottom > shownRows_ - 1) bottom = shownRows_ - 1;
  int count = scrollLines_ > 0 ? scrollLines_ : -scrollLines_;
  bool up = scrollLines_ > 0;
  if (count >= bottom - top + 1 || !Has(change_scroll_region)) return false;
  const char* step = up ? scroll_forward : scroll_reverse;
  const char* steps = up ? parm_index : parm_rindex;
  if (!Has(step) && !Has(steps)) return false;
  // Where the terminal's scroll region goes after it is set differs between
  // terminals: the cursor is placed afresh.
  Send(tiparm(change_scroll_region, top, bottom));
  cursorRow_ = -1;
  MoveTo(up ? bottom : top, 0);
  if (Has(steps) && (count > 1 || !Has(step))) {
    Send(tiparm(steps, count));
  } else {
    for (int i = 0; i < count; ++i) Send(step);
  }
  Send(tiparm(change_scroll_region, 0, LINES - 1));
  cursorRow_ = -1;
  cursorColumn_ = -1;
  size_t width = static_cast<size_t>(shownColumns_);
  auto rowStart = [&](int row) {
    return shown_.begin() + static_cast<ptrdiff_t>(row * shownColumns_);
  };
  if (up) {
    for (int row = top; row + count <= bottom; ++row) {
      std::copy(rowStart(row + count), rowStart(row + count) + static_cast<ptrdiff_t>(width),
                rowStart(row));
    }
    for (int row = bottom - count + 1; row <= bottom; ++row) {
      std::fill(rowStart(row), rowStart(row) + static_cast<ptrdiff_t>(width), PlainCell(kNotShown));
    }
  } else {
    for (int row = bottom; row - count >= top; --row) {
      std::copy(rowStart(row - count), rowStart(row - count) + static_cast<ptrdiff_t>(width),
                rowStart(row));
    }
    for (int row = top; row < top + count; ++row) {
      std::fill(rowStart(row), rowStart(row) + static_cast<ptrdiff_t>(width), PlainCell(kNotShown));
    }
  }
  return true;
}

void Presenter::Present(bool force) {
  if (!TerminalIsOpen()) return;
  if (!changed_ && !force) return;
  changed_ = false;
  bool scrolled = scrollTop_ >= 0 && scrollUsable_;
  scrollUsable_ = true;
  int screenRows = pcmodel::ScreenRows();
  int screenColumns = pcmodel::ScreenColumns();
  int rowCount = LINES < screenRows ? LINES : screenRows;
  int columnCount = COLS < screenColumns ? COLS : screenColumns;
  // A screen of another size (the host screen taken or resized): the
  // terminal is cleared and everything sent anew.
  if (rowCount != shownRows_ || columnCount != shownColumns_) {
    ForgetShown();
    scrolled = false;
  }
  int rowOffset = rowOffset_;
  int columnOffset = columnOffset_;
  FollowWindow();
  if (rowOffset != rowOffset_ || columnOffset != columnOffset_) scrolled = false;
  if (!scrolled) {
    PresentRows();
  } else {
    // Both ways, the shorter sent.
    std::string before;
    std::swap(before, out_);
    SentState start = SaveSent();
    PresentRows();
    std::string cells;
    std::swap(cells, out_);
    SentState afterCells = SaveSent();
    RestoreSent(start);
    if (ScrollTerminal()) PresentRows();
    if (out_.empty() || cells.size() <= out_.size()) {
      RestoreSent(afterCells);
      out_ = cells;
    }
    out_.insert(0, before);
  }
  scrollTop_ = -1;
  scrollBottom_ = -1;
  scrollLines_ = 0;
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
