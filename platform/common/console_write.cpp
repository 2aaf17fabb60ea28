// Standard output on the screen: a teletype at the cursor inside the current
// window, as DOS writes to its console through the BIOS.
#include "console_internal.h"
#include "platform/console.h"
#include "platform/machine.h"

namespace {

const char kBell = 7;
const char kBackspace = 8;
const char kTab = 9;
const char kLineFeed = 10;
const char kCarriageReturn = 13;
const uint8_t kTabWidth = 8;

struct Teletype {
  uint8_t left, top, right, bottom;
  uint8_t column, row;
  uint16_t segment;
  uint8_t screenColumns;

  uint16_t CellOffset() const { return static_cast<uint16_t>((row * screenColumns + column) * 2); }

  // At the window's bottom the window moves up a line; the new line takes
  // the attribute of the cell under the cursor, as the BIOS teletype does.
  void LineFeed() {
    if (row < bottom) {
      ++row;
      return;
    }
    BiosRegisters regs = {};
    regs.ax = 0x0601;
    regs.bx =
        static_cast<uint16_t>(FarReadByte(segment, static_cast<uint16_t>(CellOffset() + 1)) << 8);
    regs.cx = static_cast<uint16_t>(top << 8 | left);
    regs.dx = static_cast<uint16_t>(bottom << 8 | right);
    CallVideoBios(regs);
  }

  // The character goes into the cell, whose attribute stays.
  void Put(uint8_t character) {
    FarWriteByte(segment, CellOffset(), character);
    if (column < right) {
      ++column;
    } else {
      column = left;
      LineFeed();
    }
  }
};

uint8_t Clamp(uint8_t value, uint8_t low, uint8_t high) {
  return value < low ? low : (value > high ? high : value);
}

}  // namespace

void ConsoleWrite(const char* text, uint16_t count) {
  StartConsole();
  Teletype tty;
  tty.left = console::WindowLeft(WindowTopLeft);
  tty.top = console::WindowTop(WindowTopLeft);
  tty.right = console::WindowLeft(WindowBottomRight);
  tty.bottom = console::WindowTop(WindowBottomRight);
  tty.segment = console::VideoSegmentNow();
  tty.screenColumns = console::ScreenColumnsNow();
  console::ReadCursor(tty.column, tty.row);
  // A cursor outside the window (taken off the screen, say) writes from the
  // nearest cell inside it.
  tty.column = Clamp(tty.column, tty.left, tty.right);
  tty.row = Clamp(tty.row, tty.top, tty.bottom);

  for (uint16_t i = 0; i < count; ++i) {
    char c = text[i];
    if (c == kBell) {
      continue;
    } else if (c == kBackspace) {
      if (tty.column > tty.left) --tty.column;
    } else if (c == kCarriageReturn) {
      tty.column = tty.left;
    } else if (c == kLineFeed) {
      tty.LineFeed();
    } else if (c == kTab) {
      do {
        tty.Put(' ');
      } while ((tty.column - tty.left) % kTabWidth != 0);
    } else {
      tty.Put(static_cast<uint8_t>(c));
    }
  }
  console::PlaceCursor(tty.column, tty.row);
}
