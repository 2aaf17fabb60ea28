// The console's window, cursor, line insert and delete, and whole-screen save
// and restore, over the video BIOS and video memory.
#include "console_internal.h"
#include "platform/console.h"
#include "platform/machine.h"
#include "platform/screen_size.h"

namespace {

const uint16_t kWholeScreenTopLeft = 0x0000;
const uint16_t kWholeScreenBottomRight = (24 << 8) | 79;

bool gStarted = false;

uint16_t Word(uint8_t high, uint8_t low) {
  return static_cast<uint16_t>(high << 8 | low);
}

// int 10h 06h (up) or 07h (down) over the given rows of the window's columns.
void ScrollRows(uint8_t function, uint8_t lines, uint8_t top, uint8_t bottom) {
  BiosRegisters regs = {};
  regs.ax = Word(function, lines);
  regs.bx = Word(TextAttribute, 0);
  regs.cx = Word(top, console::WindowLeft(WindowTopLeft));
  regs.dx = Word(bottom, console::WindowLeft(WindowBottomRight));
  CallVideoBios(regs);
}

// The window's row of the cursor, or false when the cursor stands outside
// the window's rows (hidden on row 128, for one).
bool CursorRowInWindow(uint8_t& row) {
  uint8_t column;
  console::ReadCursor(column, row);
  return row >= console::WindowTop(WindowTopLeft) && row <= console::WindowTop(WindowBottomRight);
}

// Screen position of a 1-based window-relative coordinate, computed in 8 bits
// as the window layer clips: false when it lies past the window's far edge
// (x = 0 wraps to 255 and so is never inside).
bool WindowToScreen(uint8_t relative, uint8_t first, uint8_t last, uint8_t& screen) {
  unsigned sum = first + static_cast<uint8_t>(relative - 1);
  if (sum > 255 || sum > last) return false;
  screen = static_cast<uint8_t>(sum);
  return true;
}

}  // namespace

uint16_t WindowTopLeft = kWholeScreenTopLeft;
uint16_t WindowBottomRight = kWholeScreenBottomRight;
uint8_t TextAttribute = 0x07;
uint8_t SnowCheck = 0;

namespace console {

void ReadCursor(uint8_t& column, uint8_t& row) {
  BiosRegisters regs = {};
  regs.ax = 0x0300;
  CallVideoBios(regs);
  column = static_cast<uint8_t>(regs.dx);
  row = static_cast<uint8_t>(regs.dx >> 8);
}

void PlaceCursor(uint8_t column, uint8_t row) {
  BiosRegisters regs = {};
  regs.ax = 0x0200;
  regs.dx = Word(row, column);
  CallVideoBios(regs);
}

uint16_t VideoSegmentNow() {
  return FarReadByte(kBiosDataSegment, kBiosVideoModeOffset) == 7 ? kMonoVideoSegment
                                                                  : kColourVideoSegment;
}

uint8_t ScreenColumnsNow() {
  return FarReadByte(kBiosDataSegment, kBiosScreenColumnsOffset);
}

}  // namespace console

void ResetConsoleState() {
  gStarted = false;
  WindowTopLeft = kWholeScreenTopLeft;
  WindowBottomRight = kWholeScreenBottomRight;
  TextAttribute = 0x07;
  SnowCheck = 0;
  console::ForgetHeldKeys();
}

void StartConsole() {
  if (gStarted) return;
  gStarted = true;

  BiosRegisters regs = {};
  regs.ax = 0x0F00;
  CallVideoBios(regs);
  uint8_t mode = static_cast<uint8_t>(regs.ax) & 0x7F;
  if (mode > 3 && mode != 7) {
    regs = BiosRegisters{};
    regs.ax = 0x0003;
    CallVideoBios(regs);
    mode = 3;
  }

  // An EGA or VGA answers int 10h 12h BL=10h with BL below 10h; only the
  // plain CGA's colour modes show snow.
  regs = BiosRegisters{};
  regs.ax = 0x1200;
  regs.bx = 0x0010;
  CallVideoBios(regs);
  bool egaOrVga = static_cast<uint8_t>(regs.bx) != 0x10;
  SnowCheck = (!egaOrVga && mode <= 3) ? 1 : 0;

  regs = BiosRegisters{};
  regs.ax = 0x0800;
  CallVideoBios(regs);
  TextAttribute = static_cast<uint8_t>(regs.ax >> 8) & 0x7F;

  // The whole screen, of the host's size once the host screen is in use
  // (the DOS build's constants make this kWholeScreenBottomRight).
  WindowTopLeft = kWholeScreenTopLeft;
  WindowBottomRight = Word(static_cast<uint8_t>(ScreenRowCount() - 1),
                           static_cast<uint8_t>(ScreenColumnCount() - 1));
}

void SetWindow(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  StartConsole();
  if (x1 < 1 || x1 > x2 || x2 > ScreenColumnCount() || y1 < 1 || y1 > y2 || y2 > ScreenRowCount()) {
    return;
  }
  WindowTopLeft = Word(static_cast<uint8_t>(y1 - 1), static_cast<uint8_t>(x1 - 1));
  WindowBottomRight = Word(static_cast<uint8_t>(y2 - 1), static_cast<uint8_t>(x2 - 1));
  console::PlaceCursor(static_cast<uint8_t>(x1 - 1), static_cast<uint8_t>(y1 - 1));
}

void ClearWindow() {
  StartConsole();
  ScrollRows(0x06, 0, console::WindowTop(WindowTopLeft), console::WindowTop(WindowBottomRight));
  console::PlaceCursor(console::WindowLeft(WindowTopLeft), console::WindowTop(WindowTopLeft));
}

void MoveCursor(uint8_t x, uint8_t y) {
  StartConsole();
  uint8_t column;
  uint8_t row;
  if (!WindowToScreen(x, console::WindowLeft(WindowTopLeft), console::WindowLeft(WindowBottomRight),
                      column)) {
    return;
  }
  if (!WindowToScreen(y, console::WindowTop(WindowTopLeft), console::WindowTop(WindowBottomRight),
                      row)) {
    return;
  }
  console::PlaceCursor(column, row);
}

uint8_t CursorColumn() {
  StartConsole();
  uint8_t column;
  uint8_t row;
  console::ReadCursor(column, row);
  return static_cast<uint8_t>(column - console::WindowLeft(WindowTopLeft) + 1);
}

uint8_t CursorRow() {
  StartConsole();
  uint8_t column;
  uint8_t row;
  console::ReadCursor(column, row);
  return static_cast<uint8_t>(row - console::WindowTop(WindowTopLeft) + 1);
}

void InsertLine() {
  StartConsole();
  uint8_t row;
  if (!CursorRowInWindow(row)) return;
  ScrollRows(0x07, 1, row, console::WindowTop(WindowBottomRight));
}

void DeleteLine() {
  StartConsole();
  uint8_t row;
  if (!CursorRowInWindow(row)) return;
  ScrollRows(0x06, 1, row, console::WindowTop(WindowBottomRight));
}

void SaveScreen(uint8_t* buffer) {
  StartConsole();
  FarCopyIn(buffer, console::VideoSegmentNow(), 0, kScreenBytes);
}

void RestoreScreen(const uint8_t* buffer) {
  StartConsole();
  FarCopyOut(console::VideoSegmentNow(), 0, buffer, kScreenBytes);
}
