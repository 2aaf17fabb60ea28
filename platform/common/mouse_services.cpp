// The mouse services over the driver's int 33h: cells from the driver's
// points, and nothing asked of a driver that is not there.
#include "platform/machine.h"
#include "platform/mouse.h"

namespace {

// In the text modes the driver's virtual screen has 8 x 8 points a cell.
const uint8_t kPointsPerCellShift = 3;
// Function 11h answers "WM" in AX when the driver has the wheel extension.
const uint16_t kWheelSignature = 0x574D;

bool gPresent = false;
bool gWheel = false;

uint8_t CellOf(uint16_t points) {
  return static_cast<uint8_t>(points >> kPointsPerCellShift);
}

// Every function but the reset only where the reset found a mouse. Kept
// out of line: the DOS program is counted in bytes.
__attribute__((noinline)) bool Call(BiosRegisters& regs, uint16_t function, uint16_t bx) {
  regs = BiosRegisters{};
  regs.ax = function;
  regs.bx = bx;
  if (function != 0 && !gPresent) return false;
  CallMouseDriver(regs);
  return true;
}

void TakeButtonEvents(uint16_t function, uint8_t button, MouseButtonEvents& events) {
  events = MouseButtonEvents{};
  BiosRegisters regs;
  if (!Call(regs, function, button)) return;
  events.Count = regs.bx;
  events.Column = CellOf(regs.cx);
  events.Row = CellOf(regs.dx);
}

}  // namespace

uint8_t ResetMouse() {
  BiosRegisters regs;
  Call(regs, 0x00, 0);
  gPresent = regs.ax == 0xFFFF;
  gWheel = false;
  if (!gPresent) return 0;
  // BX FFFFh means two buttons, 0 "other than two"; a count otherwise.
  uint8_t buttons =
      static_cast<uint8_t>(regs.bx) == 0 || regs.bx == 0xFFFF ? 2 : static_cast<uint8_t>(regs.bx);
  Call(regs, 0x11, 0);
  gWheel = regs.ax == kWheelSignature && (regs.cx & 1) != 0;
  return buttons;
}

void ShowMousePointer() {
  BiosRegisters regs;
  Call(regs, 0x01, 0);
}

void HideMousePointer() {
  BiosRegisters regs;
  Call(regs, 0x02, 0);
}

void ReadMouseState(MouseState& state) {
  state = MouseState{};
  BiosRegisters regs;
  if (!Call(regs, 0x03, 0)) return;
  state.Column = CellOf(regs.cx);
  state.Row = CellOf(regs.dx);
  state.Buttons = static_cast<uint8_t>(regs.bx);
  // Without the extension BH is reserved (and most drivers leave it 0).
  if (gWheel) state.Wheel = static_cast<int8_t>(regs.bx >> 8);
}

void TakeMousePresses(uint8_t button, MouseButtonEvents& events) {
  TakeButtonEvents(0x05, button, events);
}

void TakeMouseReleases(uint8_t button, MouseButtonEvents& events) {
  TakeButtonEvents(0x06, button, events);
}
