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
#include <string.h>

#include "code_page.h"
#include "console_session.h"
#include "pcmodel.h"
#include "pcmodel_state.h"
#include "platform/console.h"
#include "screen_changes.h"
#include "view_follow.h"
#include "windows_host.h"

namespace winhost {

namespace {

const int kRows = 25;
const int kColumns = 80;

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

class Presenter : public hosted::ScreenChanges {
 public:
  void Start(HANDLE output);
  void Present(bool all);
  void Resize();
  void Stop(bool giveScreenBack);
  void CellOf(int x, int y, uint8_t* column, uint8_t* row) const;

 private:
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
};

Presenter gPresenter;

void Presenter::Start(HANDLE output) {
  output_ = output;
  CONSOLE_SCREEN_BUFFER_INFO info;
  GetConsoleScreenBufferInfo(output_, &info);
  GetConsoleCursorInfo(output_, &savedCursor_);
  const SMALL_RECT& window = info.srWindow;
  int windowWidth = window.Right - window.Left + 1;
  int cursorRow = info.dwCursorPosition.Y - window.Top;
  int cursorColumn = info.dwCursorPosition.X - window.Left;
  baseLeft_ = window.Left;
  baseTop_ = window.Top;
  if (cursorRow >= kRows) baseTop_ += cursorRow - (kRows - 1);
  width_ = windowWidth < kColumns ? windowWidth : kColumns;
  height_ = window.Bottom - baseTop_ + 1;
  if (height_ > kRows) height_ = kRows;
  viewLeft_ = 0;
  viewTop_ = 0;
  following_ = true;

  memset(originalKnown_, 0, sizeof originalKnown_);
  static CHAR_INFO cells[kRows * kColumns];
  SMALL_RECT area = {static_cast<SHORT>(baseLeft_), static_cast<SHORT>(baseTop_),
                     static_cast<SHORT>(baseLeft_ + width_ - 1),
                     static_cast<SHORT>(baseTop_ + height_ - 1)};
  bool read =
      ReadConsoleOutputW(output_, cells, {static_cast<SHORT>(width_), static_cast<SHORT>(height_)},
                         {0, 0}, &area) != FALSE;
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
  cursorRow -= baseTop_ - window.Top;
  bool cursorOnScreen =
      cursorRow >= 0 && cursorRow < height_ && cursorColumn >= 0 && cursorColumn < width_;
  memory[pcmodel::kBiosCursorPages] = static_cast<uint8_t>(cursorOnScreen ? cursorColumn : 0);
  memory[pcmodel::kBiosCursorPages + 1] = static_cast<uint8_t>(cursorOnScreen ? cursorRow : 0);
  cursorShown_ = savedCursor_.bVisible ? 1 : 0;
  cursorAt_ = info.dwCursorPosition;
  startCursor_ = info.dwCursorPosition;
  live_ = true;
  // Whatever could not be read is drawn from the PC's blank screen.
  changed_ = true;
  Present(!read);
}

CHAR_INFO Presenter::Wanted(int column, int row) const {
  const uint8_t* memory = pcmodel::Memory();
  uint32_t at = pcmodel::CellAddress(static_cast<uint8_t>(column), static_cast<uint8_t>(row));
  uint8_t byte = memory[at];
  uint8_t attribute = memory[(at + 1) & (pcmodel::kMemorySize - 1)];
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
      shown_[row][column] = cell;
      if (row < firstRow) firstRow = row;
      if (row > lastRow) lastRow = row;
      if (column < firstColumn) firstColumn = column;
      if (column > lastColumn) lastColumn = column;
    }
  }
  if (lastRow >= 0) {
    SMALL_RECT area = {
        static_cast<SHORT>(baseLeft_ + firstColumn), static_cast<SHORT>(baseTop_ + firstRow),
        static_cast<SHORT>(baseLeft_ + lastColumn), static_cast<SHORT>(baseTop_ + lastRow)};
    WriteConsoleOutputW(output_, cells, {static_cast<SHORT>(width_), static_cast<SHORT>(height_)},
                        {static_cast<SHORT>(firstColumn), static_cast<SHORT>(firstRow)}, &area);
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
// measured again and drawn whole.
void Presenter::Resize() {
  if (!live_) return;
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(output_, &info)) return;
  int windowWidth = info.srWindow.Right - baseLeft_ + 1;
  int windowHeight = info.srWindow.Bottom - baseTop_ + 1;
  if (windowWidth < 1 || windowHeight < 1) return;
  width_ = windowWidth < kColumns ? windowWidth : kColumns;
  height_ = windowHeight < kRows ? windowHeight : kRows;
  Present(true);
}

void Presenter::CellOf(int x, int y, uint8_t* column, uint8_t* row) const {
  int c = x - baseLeft_ + viewLeft_;
  int r = y - baseTop_ + viewTop_;
  *column = static_cast<uint8_t>(c < 0 ? 0 : c >= kColumns ? kColumns - 1 : c);
  *row = static_cast<uint8_t>(r < 0 ? 0 : r >= kRows ? kRows - 1 : r);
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

void ResizeScreen() {
  gPresenter.Resize();
}

void ScreenCellOf(int x, int y, uint8_t* column, uint8_t* row) {
  gPresenter.CellOf(x, y, column, row);
}

void StopPresenter(bool giveScreenBack) {
  gPresenter.Stop(giveScreenBack);
}

}  // namespace winhost
