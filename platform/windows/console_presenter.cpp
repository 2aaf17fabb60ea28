// Shows the software PC's text screen in the console window. At start the
// window's cells are read into the PC's video memory, so the screen a program
// saves and restores is the person's own; a present then writes the cells
// that differ from what the console holds, as one rectangle.
//
// The PC's 80x25 screen lies at the top-left of the console's visible window
// (moved down so that it holds the cursor when the window is taller). A
// window smaller than the PC's screen shows a part of it that always holds
// the program's open window; the console outside the PC's screen is never
// touched.
//
// The host screen (the long-name forms) is the window's own size from its
// top-left, and its cells are read from the console again when it begins,
// so that there too the program saves and restores the person's screen
// rather than the blanks of a mode set. Its cells may hold glyphs: a
// character with its marks is shown composed where one UTF-16 unit holds it
// (the base alone where none does); a double-width character takes its cell
// marked COMMON_LVB_LEADING_BYTE and the next one marked
// COMMON_LVB_TRAILING_BYTE. The Windows console holds the character in both
// halves (as ReadConsoleOutputW gives a wide character back) and draws it
// once. Wine's console writes each cell's character to its terminal in turn,
// so there the character in both halves shows twice and moves the rest of
// the row; under wine the trailing half holds a zero-width space instead,
// which the terminal gives no column.
#include <string.h>

#include "code_page.h"
#include "console_session.h"
#include "pcmodel.h"
#include "pcmodel_state.h"
#include "platform/console.h"
#include "platform/host_screen.h"
#include "screen_changes.h"
#include "view_follow.h"
#include "windows_host.h"

namespace winhost {

namespace {

const int kRows = kMaxScreenRows;
const int kColumns = kMaxScreenColumns;
const wchar_t kPlaceholderCharacter = 0x25A0;  // ■, as the code page's 0xFE
const wchar_t kZeroWidthSpace = 0x200B;
// Cells read or written in one call (32 KB of CHAR_INFO).
const int kCellsPerCall = 8192;

uint8_t ByteForCharacter(wchar_t c) {
  if (c >= 0x20 && c < 0x7F) return static_cast<uint8_t>(c);
  if (c == 0) return ' ';
  int byte = hosted::ByteForUnicode(static_cast<uint32_t>(c));
  return byte < 0 ? '?' : static_cast<uint8_t>(byte);
}

wchar_t CharacterForByte(uint8_t byte) {
  if (byte >= 0x20 && byte < 0x7F) return static_cast<wchar_t>(byte);
  return static_cast<wchar_t>(hosted::UnicodeForByte(byte));
}

bool SameCell(const CHAR_INFO& a, const CHAR_INFO& b) {
  return a.Char.UnicodeChar == b.Char.UnicodeChar && a.Attributes == b.Attributes;
}

// The one UTF-16 unit a glyph shows as: the base composed with its marks
// where the console's composition has a character for them, else the base.
wchar_t UnitOfGlyph(const CellGlyph& glyph) {
  uint32_t base = glyph.CodePoints[0];
  if (base > 0xFFFF || (base >= 0xD800 && base <= 0xDFFF)) return kPlaceholderCharacter;
  wchar_t cluster[kMaxGlyphCodePoints];
  int length = 0;
  for (uint8_t i = 0; i < glyph.Count && i < kMaxGlyphCodePoints; ++i) {
    // A mark beyond the BMP cannot be held: it is left out.
    uint32_t code = glyph.CodePoints[i];
    if (code <= 0xFFFF) cluster[length++] = static_cast<wchar_t>(code);
  }
  if (length > 1) {
    wchar_t composed[kMaxGlyphCodePoints * 2];
    int units = FoldStringW(MAP_PRECOMPOSED, cluster, length, composed, kMaxGlyphCodePoints * 2);
    if (units == 1) return composed[0];
  }
  return cluster[0];
}

// Whether the console is wine's (ntdll then has wine's own export).
bool ConsoleIsWines() {
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

int ScreenColumnsNow() {
  return pcmodel::ScreenColumns();
}

int ScreenRowsNow() {
  int rows = pcmodel::ScreenRows();
  return rows < kRows ? rows : kRows;
}

class Presenter : public hosted::ScreenChanges {
 public:
  void Start(HANDLE output);
  void TakeHostScreen();
  void Present(bool all);
  void Resize();
  void PollWindowSize();
  void WindowSize(uint8_t* columns, uint8_t* rows) const;
  void Stop(bool giveScreenBack);
  void CellOf(int x, int y, uint8_t* column, uint8_t* row) const;

 private:
  // Reads the console's cells under the PC's screen into video memory, and
  // the person's cursor into the BIOS's when it lies on the screen.
  void ReadConsoleCells(const CONSOLE_SCREEN_BUFFER_INFO& info);
  CHAR_INFO Wanted(int column, int row) const;
  void FollowOpenWindow();
  void PlaceCursor();

  HANDLE output_ = INVALID_HANDLE_VALUE;
  bool live_ = false;
  bool following_ = true;  // the view follows the open window
  // Console position of the PC screen's top-left cell, and how much of the
  // screen the window shows.
  int baseLeft_ = 0;
  int baseTop_ = 0;
  int width_ = kColumns;
  int height_ = kRows;
  // The PC's cell shown at the base (0, 0 unless the window is small).
  int viewLeft_ = 0;
  int viewTop_ = 0;
  // The cells as read at start: shown again exactly (characters the code
  // page lacks, the console's extra attribute bits) while the PC holds what
  // was read from them.
  CHAR_INFO original_[kRows][kColumns];
  uint16_t originalCell_[kRows][kColumns];
  bool originalKnown_[kRows][kColumns];
  CHAR_INFO shown_[kRows][kColumns];  // by window position
  CONSOLE_CURSOR_INFO savedCursor_ = {25, TRUE};
  int cursorShown_ = -1;  // visibility as last set
  COORD cursorAt_ = {-1, -1};
  COORD startCursor_ = {0, 0};  // where the person's cursor stood
  bool wineConsole_ = false;  // how a wide character's right half is held
  // The console window's size as last seen by the host screen.
  int windowColumns_ = 0;
  int windowRows_ = 0;
};

Presenter gPresenter;

void Presenter::Start(HANDLE output) {
  output_ = output;
  wineConsole_ = ConsoleIsWines();
  CONSOLE_SCREEN_BUFFER_INFO info;
  GetConsoleScreenBufferInfo(output_, &info);
  GetConsoleCursorInfo(output_, &savedCursor_);
  const SMALL_RECT& window = info.srWindow;
  int windowWidth = window.Right - window.Left + 1;
  int cursorRow = info.dwCursorPosition.Y - window.Top;
  int columns = ScreenColumnsNow();
  int rows = ScreenRowsNow();
  baseLeft_ = window.Left;
  baseTop_ = window.Top;
  if (cursorRow >= rows) baseTop_ += cursorRow - (rows - 1);
  width_ = windowWidth < columns ? windowWidth : columns;
  height_ = window.Bottom - baseTop_ + 1;
  if (height_ > rows) height_ = rows;
  viewLeft_ = 0;
  viewTop_ = 0;
  following_ = true;
  cursorShown_ = savedCursor_.bVisible ? 1 : 0;
  cursorAt_ = info.dwCursorPosition;
  startCursor_ = info.dwCursorPosition;
  live_ = true;
  ReadConsoleCells(info);
}

void Presenter::ReadConsoleCells(const CONSOLE_SCREEN_BUFFER_INFO& info) {
  memset(originalKnown_, 0, sizeof originalKnown_);
  static CHAR_INFO cells[kRows * kColumns];
  bool read = true;
  int bandRows = kCellsPerCall / width_;
  for (int top = 0; top < height_ && read; top += bandRows) {
    int bottom = top + bandRows - 1 < height_ - 1 ? top + bandRows - 1 : height_ - 1;
    SMALL_RECT area = {static_cast<SHORT>(baseLeft_), static_cast<SHORT>(baseTop_ + top),
                       static_cast<SHORT>(baseLeft_ + width_ - 1),
                       static_cast<SHORT>(baseTop_ + bottom)};
    read = ReadConsoleOutputW(output_, cells,
                              {static_cast<SHORT>(width_), static_cast<SHORT>(height_)},
                              {0, static_cast<SHORT>(top)}, &area) != FALSE;
  }
  uint8_t* memory = pcmodel::Memory();
  for (int row = 0; row < height_ && read; ++row) {
    for (int column = 0; column < width_; ++column) {
      const CHAR_INFO& cell = cells[row * width_ + column];
      uint8_t byte = ByteForCharacter(cell.Char.UnicodeChar);
      uint8_t attribute = static_cast<uint8_t>(cell.Attributes);
      uint32_t at = pcmodel::CellAddress(static_cast<uint8_t>(column), static_cast<uint8_t>(row));
      memory[at] = byte;
      memory[at + 1] = attribute;
      original_[row][column] = cell;
      originalCell_[row][column] = static_cast<uint16_t>(attribute << 8 | byte);
      originalKnown_[row][column] = true;
      shown_[row][column] = cell;
    }
  }
  int cursorRow = info.dwCursorPosition.Y - baseTop_;
  int cursorColumn = info.dwCursorPosition.X - baseLeft_;
  bool cursorOnScreen =
      cursorRow >= 0 && cursorRow < height_ && cursorColumn >= 0 && cursorColumn < width_;
  memory[pcmodel::kBiosCursorPages] = static_cast<uint8_t>(cursorOnScreen ? cursorColumn : 0);
  memory[pcmodel::kBiosCursorPages + 1] = static_cast<uint8_t>(cursorOnScreen ? cursorRow : 0);
  // Whatever could not be read is drawn from the PC's blank screen.
  changed_ = true;
  Present(!read);
}

// The host screen has just been set to the window's size: it lies at the
// window's top-left, and shows what the console showed there.
void Presenter::TakeHostScreen() {
  if (!live_) return;
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(output_, &info)) return;
  windowColumns_ = info.srWindow.Right - info.srWindow.Left + 1;
  windowRows_ = info.srWindow.Bottom - info.srWindow.Top + 1;
  baseLeft_ = info.srWindow.Left;
  baseTop_ = info.srWindow.Top;
  int columns = ScreenColumnsNow();
  int rows = ScreenRowsNow();
  width_ = windowColumns_ < columns ? windowColumns_ : columns;
  height_ = windowRows_ < rows ? windowRows_ : rows;
  viewLeft_ = 0;
  viewTop_ = 0;
  ReadConsoleCells(info);
}

CHAR_INFO Presenter::Wanted(int column, int row) const {
  const uint8_t* memory = pcmodel::Memory();
  uint32_t at = pcmodel::CellAddress(static_cast<uint8_t>(column), static_cast<uint8_t>(row));
  uint8_t byte = memory[at];
  uint8_t attribute = memory[(at + 1) & (pcmodel::kMemorySize - 1)];
  const CellGlyph* glyph =
      pcmodel::GlyphAt(static_cast<uint8_t>(column), static_cast<uint8_t>(row));
  if (glyph != nullptr) {
    CHAR_INFO cell;
    cell.Attributes = attribute;
    const CellGlyph* left =
        glyph->Count == 0 && column > 0
            ? pcmodel::GlyphAt(static_cast<uint8_t>(column - 1), static_cast<uint8_t>(row))
            : nullptr;
    const CellGlyph* next =
        glyph->Count != 0 && column + 1 < ScreenColumnsNow()
            ? pcmodel::GlyphAt(static_cast<uint8_t>(column + 1), static_cast<uint8_t>(row))
            : nullptr;
    if (glyph->Count == 0) {
      // A right half whose left half was overwritten shows the
      // placeholder in its one cell.
      if (left == nullptr || left->Count == 0) {
        cell.Char.UnicodeChar = kPlaceholderCharacter;
        return cell;
      }
      cell.Char.UnicodeChar = wineConsole_ ? kZeroWidthSpace : UnitOfGlyph(*left);
      cell.Attributes = static_cast<WORD>(attribute | COMMON_LVB_TRAILING_BYTE);
      return cell;
    }
    cell.Char.UnicodeChar = UnitOfGlyph(*glyph);
    if (next != nullptr && next->Count == 0) {
      cell.Attributes = static_cast<WORD>(attribute | COMMON_LVB_LEADING_BYTE);
    } else if (ScreenCellsOf(glyph->CodePoints[0]) == 2) {
      // A left half without its right one would take the next cell too.
      cell.Char.UnicodeChar = kPlaceholderCharacter;
    }
    return cell;
  }
  if (originalKnown_[row][column] &&
      originalCell_[row][column] == static_cast<uint16_t>(attribute << 8 | byte)) {
    return original_[row][column];
  }
  CHAR_INFO cell;
  cell.Char.UnicodeChar = CharacterForByte(byte);
  cell.Attributes = attribute;
  return cell;
}

// The window the program works in, with its frame, stays in view; where it
// does not fit, its beginning (the console shows its own cursor).
void Presenter::FollowOpenWindow() {
  if (!following_) return;
  hosted::FollowOpenWindow(WindowTopLeft, WindowBottomRight, height_, width_, hosted::kNoCursor,
                           hosted::kNoCursor, &viewTop_, &viewLeft_);
}

void Presenter::Present(bool all) {
  if (!live_ || (!changed_ && !all)) return;
  changed_ = false;
  int viewLeft = viewLeft_;
  int viewTop = viewTop_;
  FollowOpenWindow();
  if (viewLeft != viewLeft_ || viewTop != viewTop_) all = true;
  static CHAR_INFO cells[kRows * kColumns];
  int firstRow = height_, lastRow = -1, firstColumn = width_, lastColumn = -1;
  for (int row = 0; row < height_; ++row) {
    for (int column = 0; column < width_; ++column) {
      CHAR_INFO cell = Wanted(column + viewLeft_, row + viewTop_);
      cells[row * width_ + column] = cell;
      if (!all && SameCell(shown_[row][column], cell)) continue;
      // Both halves of a double-width character are written together, so
      // that the console never gets half of one alone.
      WORD halves = static_cast<WORD>(cell.Attributes | shown_[row][column].Attributes);
      shown_[row][column] = cell;
      int left = (halves & COMMON_LVB_TRAILING_BYTE) && column > 0 ? column - 1 : column;
      int right = (halves & COMMON_LVB_LEADING_BYTE) && column + 1 < width_ ? column + 1 : column;
      if (row < firstRow) firstRow = row;
      if (row > lastRow) lastRow = row;
      if (left < firstColumn) firstColumn = left;
      if (right > lastColumn) lastColumn = right;
    }
  }
  // In bands of rows: a console may refuse one call of much more than 64 KB.
  int bandRows = kCellsPerCall / width_;
  for (int top = firstRow; top <= lastRow; top += bandRows) {
    int bottom = top + bandRows - 1 < lastRow ? top + bandRows - 1 : lastRow;
    SMALL_RECT area = {
        static_cast<SHORT>(baseLeft_ + firstColumn), static_cast<SHORT>(baseTop_ + top),
        static_cast<SHORT>(baseLeft_ + lastColumn), static_cast<SHORT>(baseTop_ + bottom)};
    WriteConsoleOutputW(output_, cells, {static_cast<SHORT>(width_), static_cast<SHORT>(height_)},
                        {static_cast<SHORT>(firstColumn), static_cast<SHORT>(top)}, &area);
  }
  PlaceCursor();
}

void Presenter::PlaceCursor() {
  int row = pcmodel::CursorRow() - viewTop_;
  int column = pcmodel::CursorColumn() - viewLeft_;
  bool visible = row >= 0 && row < height_ && column >= 0 && column < width_;
  if (visible) {
    COORD at = {static_cast<SHORT>(baseLeft_ + column), static_cast<SHORT>(baseTop_ + row)};
    if (at.X != cursorAt_.X || at.Y != cursorAt_.Y) {
      SetConsoleCursorPosition(output_, at);
      cursorAt_ = at;
    }
  }
  int wanted = visible ? 1 : 0;
  if (wanted != cursorShown_) {
    CONSOLE_CURSOR_INFO shape = savedCursor_;
    shape.bVisible = visible ? TRUE : FALSE;
    SetConsoleCursorInfo(output_, &shape);
    cursorShown_ = wanted;
  }
}

// The console window changed its size: the part of the screen in view is
// measured again and drawn whole. The host screen takes the window's new
// size (the program hears of it through int 16h) from the window's top-left.
void Presenter::Resize() {
  if (!live_) return;
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(output_, &info)) return;
  if (HostScreenInUse()) {
    windowColumns_ = info.srWindow.Right - info.srWindow.Left + 1;
    windowRows_ = info.srWindow.Bottom - info.srWindow.Top + 1;
    baseLeft_ = info.srWindow.Left;
    baseTop_ = info.srWindow.Top;
    uint8_t columns;
    uint8_t rows;
    WindowSize(&columns, &rows);
    pcmodel::ResizeScreen(columns, rows);
    viewLeft_ = 0;
    viewTop_ = 0;
  }
  int windowWidth = info.srWindow.Right - baseLeft_ + 1;
  int windowHeight = info.srWindow.Bottom - baseTop_ + 1;
  if (windowWidth < 1 || windowHeight < 1) return;
  int columns = ScreenColumnsNow();
  int rows = ScreenRowsNow();
  width_ = windowWidth < columns ? windowWidth : columns;
  height_ = windowHeight < rows ? windowHeight : rows;
  Present(true);
}

// A console whose window changed its size without a WINDOW_BUFFER_SIZE_EVENT
// (the buffer kept its size) is seen when the keyboard looks.
void Presenter::PollWindowSize() {
  if (!live_ || !HostScreenInUse()) return;
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(output_, &info)) return;
  int columns = info.srWindow.Right - info.srWindow.Left + 1;
  int rows = info.srWindow.Bottom - info.srWindow.Top + 1;
  if (columns != windowColumns_ || rows != windowRows_) Resize();
}

void Presenter::WindowSize(uint8_t* columns, uint8_t* rows) const {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(output_, &info)) return;
  int width = info.srWindow.Right - info.srWindow.Left + 1;
  int height = info.srWindow.Bottom - info.srWindow.Top + 1;
  // The software PC clamps to its limits; here only what a byte holds.
  *columns = static_cast<uint8_t>(width < 1 ? 1 : width > kColumns ? kColumns : width);
  *rows = static_cast<uint8_t>(height < 1 ? 1 : height > kRows ? kRows : height);
}

void Presenter::CellOf(int x, int y, uint8_t* column, uint8_t* row) const {
  int c = x - baseLeft_ + viewLeft_;
  int r = y - baseTop_ + viewTop_;
  int columns = ScreenColumnsNow();
  int rows = ScreenRowsNow();
  *column = static_cast<uint8_t>(c < 0 ? 0 : c >= columns ? columns - 1 : c);
  *row = static_cast<uint8_t>(r < 0 ? 0 : r >= rows ? rows - 1 : r);
}

void Presenter::Stop(bool giveScreenBack) {
  if (!live_) return;
  if (giveScreenBack) {
    // The cells as they were read at start, whatever the program left on
    // the PC's screen, and the person's cursor where it stood.
    for (int row = 0; row < height_; ++row) {
      for (int column = 0; column < width_; ++column) {
        if (!originalKnown_[row][column]) continue;
        SMALL_RECT cell = {static_cast<SHORT>(baseLeft_ + column), static_cast<SHORT>(baseTop_ + row),
                           static_cast<SHORT>(baseLeft_ + column), static_cast<SHORT>(baseTop_ + row)};
        WriteConsoleOutputW(output_, &original_[row][column], {1, 1}, {0, 0}, &cell);
      }
    }
    SetConsoleCursorPosition(output_, startCursor_);
    SetConsoleCursorInfo(output_, &savedCursor_);
    live_ = false;
    return;
  }
  // The person's screen as it was read: the PC's screen where it began.
  following_ = false;
  bool moved = viewLeft_ != 0 || viewTop_ != 0;
  viewLeft_ = 0;
  viewTop_ = 0;
  Present(moved);
  SetConsoleCursorInfo(output_, &savedCursor_);
  live_ = false;
}

}  // namespace

pcmodel::Observer& ScreenObserver() {
  return gPresenter;
}

void StartPresenter(void* output) {
  gPresenter.Start(static_cast<HANDLE>(output));
}

void PresentScreen() {
  gPresenter.Present(false);
}

void ConsoleWindowResized() {
  gPresenter.Resize();
}

void PollConsoleWindowSize() {
  gPresenter.PollWindowSize();
}

void ConsoleWindowSize(uint8_t* columns, uint8_t* rows) {
  gPresenter.WindowSize(columns, rows);
}

void TakeHostScreen() {
  gPresenter.TakeHostScreen();
}

void ScreenCellOf(int x, int y, uint8_t* column, uint8_t* row) {
  gPresenter.CellOf(x, y, column, row);
}

void StopPresenter(bool giveScreenBack) {
  gPresenter.Stop(giveScreenBack);
}

}  // namespace winhost
