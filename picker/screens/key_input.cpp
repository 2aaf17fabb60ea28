#include "screens/key_input.h"

#include <platform/console.h>
#include <platform/machine.h>
#include <platform/process.h>

KeyCode ReadKeyCode() {
  uint8_t first = ReadKeyByte();
  if (RunEndCode() != 0) return kKeyRunEnding;
  if (first != 0) return first;
  uint8_t scan = ReadKeyByte();
  if (RunEndCode() != 0) return kKeyRunEnding;
  return static_cast<KeyCode>(-scan);
}

void HideCursor() {
  BiosRegisters regs = {};
  regs.ax = 0x0F00;  // get video mode: BH is the active page
  CallVideoBios(regs);
  uint16_t page = regs.bx & 0xFF00;
  regs = BiosRegisters{};
  regs.ax = 0x0200;  // set cursor position
  regs.bx = page;
  regs.dx = 128 << 8;  // row 128, column 0: below any text screen
  CallVideoBios(regs);
}
