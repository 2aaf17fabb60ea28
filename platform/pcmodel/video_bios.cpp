// int 10h of the software PC: the text-mode services the suite calls.
#include "pcmodel_state.h"
#include "platform/machine.h"

namespace pcmodel {

namespace {

uint8_t Low(uint16_t word) {
  return static_cast<uint8_t>(word);
}
uint8_t High(uint16_t word) {
  return static_cast<uint8_t>(word >> 8);
}
uint16_t Word(uint8_t high, uint8_t low) {
  return static_cast<uint16_t>(high << 8 | low);
}

uint8_t* Bios() {
  return Memory();
}

// Modes whose rows are 40 characters wide; all others have 80.
bool IsNarrowMode(uint8_t mode) {
  return mode == 0 || mode == 1 || mode == 4 || mode == 5 || mode == 0x0D || mode == 0x13;
}

void SetCursor(uint8_t page, uint8_t column, uint8_t row) {
  Bios()[kBiosCursorPages + (page & 7) * 2] = column;
  Bios()[kBiosCursorPages + (page & 7) * 2 + 1] = row;
  if (CurrentObserver() != nullptr) CurrentObserver()->OnCursorMoved();
}

}  // namespace

void SetVideoMode(uint8_t requested) {
  uint8_t mode = requested & 0x7F;
  Bios()[kBiosVideoMode] = mode;
  uint8_t columns = IsNarrowMode(mode) ? 40 : 80;
  uint8_t rows = 25;
  // Once the host's screen is in use, its size is what the wide text modes
  // are, as a text mode of that size would be on an adapter that has it.
  uint8_t hostColumns;
  uint8_t hostRows;
  if (HostScreenSize(hostColumns, hostRows) && !IsNarrowMode(mode)) {
    columns = hostColumns;
    rows = hostRows;
  }
  Bios()[kBiosColumns] = columns;
  Bios()[kBiosColumns + 1] = 0;
  Bios()[kBiosRowsLess1] = static_cast<uint8_t>(rows - 1);
  Bios()[kBiosActivePage] = 0;
  uint16_t crtc = mode == 7 ? 0x3B4 : 0x3D4;
  Bios()[kBiosCrtcPort] = Low(crtc);
  Bios()[kBiosCrtcPort + 1] = High(crtc);
  for (uint8_t page = 0; page < 8; ++page) {
    Bios()[kBiosCursorPages + page * 2] = 0;
    Bios()[kBiosCursorPages + page * 2 + 1] = 0;
  }
  // Bit 7 of the request keeps the screen's contents.
  if ((requested & 0x80) == 0) {
    uint32_t base = VideoSegment() * 16u;
    uint32_t cells = static_cast<uint32_t>(columns) * rows;
    for (uint32_t cell = 0; cell < cells; ++cell) {
      Memory()[base + cell * 2] = ' ';
      Memory()[base + cell * 2 + 1] = 0x07;
    }
  }
  ForgetAllGlyphs();
  if (CurrentObserver() != nullptr) {
    CurrentObserver()->OnModeSet();
    CurrentObserver()->OnCursorMoved();
  }
}

namespace {

void CopyRow(uint8_t fromRow, uint8_t toRow, uint8_t left, uint8_t right) {
  for (uint8_t column = left; column <= right; ++column) {
    uint32_t from = CellAddress(column, fromRow);
    uint32_t to = CellAddress(column, toRow);
    Memory()[to] = Memory()[from];
    Memory()[to + 1] = Memory()[from + 1];
    MoveGlyph(column, fromRow, column, toRow);
  }
}

void BlankRow(uint8_t row, uint8_t left, uint8_t right, uint8_t attribute) {
  for (uint8_t column = left; column <= right; ++column) {
    uint32_t at = CellAddress(column, row);
    Memory()[at] = ' ';
    Memory()[at + 1] = attribute;
    ForgetGlyph(column, row);
  }
}

// Services 06h (up) and 07h (down): AL lines (0 or more than the window's
// height clears it), BH attribute of the new rows, CH/CL top-left row and
// column, DH/DL bottom-right; corners beyond the screen are pulled in.
void Scroll(const BiosRegisters& regs, bool up) {
  uint8_t top = High(regs.cx);
  uint8_t left = Low(regs.cx);
  uint8_t bottom = High(regs.dx);
  uint8_t right = Low(regs.dx);
  uint8_t attribute = High(regs.bx);
  uint8_t lastColumn = static_cast<uint8_t>(ScreenColumns() - 1);
  uint8_t lastRow = static_cast<uint8_t>(ScreenRows() - 1);
  if (right > lastColumn) right = lastColumn;
  if (bottom > lastRow) bottom = lastRow;
  if (top > bottom || left > right) return;
  int height = bottom - top + 1;
  int lines = Low(regs.ax);
  if (lines == 0 || lines > height) lines = height;
  if (up) {
    for (int row = top; row + lines <= bottom; ++row) {
      CopyRow(static_cast<uint8_t>(row + lines), static_cast<uint8_t>(row), left, right);
    }
    for (int row = bottom - lines + 1; row <= bottom; ++row) {
      BlankRow(static_cast<uint8_t>(row), left, right, attribute);
    }
  } else {
    for (int row = bottom; row - lines >= top; --row) {
      CopyRow(static_cast<uint8_t>(row - lines), static_cast<uint8_t>(row), left, right);
    }
    for (int row = top; row < top + lines; ++row) {
      BlankRow(static_cast<uint8_t>(row), left, right, attribute);
    }
  }
  if (CurrentObserver() != nullptr) {
    int reported = Low(regs.ax) == 0 ? 0 : (up ? lines : -lines);
    CurrentObserver()->OnScroll(left, top, right, bottom, reported, attribute);
  }
}

}  // namespace

}  // namespace pcmodel

void CallVideoBios(BiosRegisters& regs) {
  using namespace pcmodel;
  Activate();
  uint8_t function = High(regs.ax);
  switch (function) {
    case 0x00:
      SetVideoMode(Low(regs.ax));
      break;
    case 0x02:
      SetCursor(High(regs.bx), Low(regs.dx), High(regs.dx));
      break;
    case 0x03: {
      uint8_t page = High(regs.bx) & 7;
      regs.dx = Word(Bios()[kBiosCursorPages + page * 2 + 1], Bios()[kBiosCursorPages + page * 2]);
      regs.cx = Word(Bios()[kBiosCursorShape + 1], Bios()[kBiosCursorShape]);
      break;
    }
    case 0x06:
    case 0x07:
      Scroll(regs, function == 0x06);
      break;
    case 0x08: {
      // Page 0 is the only page the model shows; the cell under its cursor.
      uint32_t at = CellAddress(CursorColumn(), CursorRow());
      regs.ax = Word(Memory()[at + 1], Memory()[at]);
      break;
    }
    case 0x0F:
      regs.ax = Word(ScreenColumns(), VideoMode());
      regs.bx = Word(Bios()[kBiosActivePage], Low(regs.bx));
      break;
    case 0x12:
      // EGA information: BH colour, BL memory 64K, CX switches and features.
      if (VgaPresent() && Low(regs.bx) == 0x10) {
        regs.bx = 0x0000;
        regs.cx = 0x0009;
      }
      break;
    case 0x1A:
      // Display combination: VGA with a colour display, none second.
      if (VgaPresent() && Low(regs.ax) == 0x00) {
        regs.ax = Word(High(regs.ax), 0x1A);
        regs.bx = 0x0008;
      }
      break;
    default:
      break;
  }
}
