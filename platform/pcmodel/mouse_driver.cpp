// int 33h of the software PC: a mouse driver in the real one's terms, fed
// by whatever Mouse is plugged in. Positions go out in the driver's points,
// 8 to a text cell.
#include <stdint.h>

#include "pcmodel_state.h"
#include "platform/machine.h"

namespace pcmodel {

namespace {

const int kButtons = 2;
const uint16_t kPointsPerCell = 8;
const uint16_t kWheelSignature = 0x574D;

struct ButtonEvents {
  uint16_t count;
  uint8_t column;
  uint8_t row;
};

struct Driver {
  Mouse* device;
  bool started;      // function 0 found the device
  int pointerLevel;  // shown at 0; a reset leaves it at -1
  uint8_t column;
  uint8_t row;
  uint8_t buttons;
  ButtonEvents presses[kButtons];
  ButtonEvents releases[kButtons];
  int wheel;
  bool news;
};

Driver gDriver;

void ClearCounts() {
  for (int b = 0; b < kButtons; ++b) {
    gDriver.presses[b] = ButtonEvents{};
    gDriver.releases[b] = ButtonEvents{};
  }
  gDriver.wheel = 0;
  gDriver.news = false;
}

void Reset(BiosRegisters& regs) {
  gDriver.started = gDriver.device != nullptr && gDriver.device->Start();
  if (!gDriver.started) {
    regs.ax = 0;
    return;
  }
  gDriver.pointerLevel = -1;
  // The pointer starts in the middle of the screen, as the real driver's.
  gDriver.column = 40;
  gDriver.row = 12;
  ClearCounts();
  regs.ax = 0xFFFF;
  regs.bx = kButtons;
}

void AnswerButtonEvents(ButtonEvents* events, BiosRegisters& regs) {
  uint16_t button = regs.bx;
  regs.ax = gDriver.buttons;
  if (button >= kButtons) {
    regs.bx = regs.cx = regs.dx = 0;
    return;
  }
  ButtonEvents& asked = events[button];
  regs.bx = asked.count;
  regs.cx = static_cast<uint16_t>(asked.column * kPointsPerCell);
  regs.dx = static_cast<uint16_t>(asked.row * kPointsPerCell);
  asked.count = 0;
}

int8_t TakeWheel() {
  int notches = gDriver.wheel;
  if (notches > 127) notches = 127;
  if (notches < -128) notches = -128;
  gDriver.wheel -= notches;
  return static_cast<int8_t>(notches);
}

}  // namespace

void ResetMouseDriver() {
  gDriver = Driver{};
}

void SetMouse(Mouse* mouse) {
  gDriver.device = mouse;
  gDriver.started = false;
}

void MouseMovedTo(uint8_t column, uint8_t row) {
  gDriver.column = column;
  gDriver.row = row;
  gDriver.news = true;
}

void MouseButtonChanged(uint8_t button, bool down) {
  if (button >= kButtons) return;
  uint8_t bit = static_cast<uint8_t>(1 << button);
  if (((gDriver.buttons & bit) != 0) == down) return;  // no change, nothing to count
  gDriver.buttons = static_cast<uint8_t>(down ? gDriver.buttons | bit : gDriver.buttons & ~bit);
  ButtonEvents& events = down ? gDriver.presses[button] : gDriver.releases[button];
  if (events.count < 0xFFFF) ++events.count;
  events.column = gDriver.column;
  events.row = gDriver.row;
  gDriver.news = true;
}

void MouseWheelTurned(int notches) {
  gDriver.wheel += notches;
  gDriver.news = true;
}

bool MouseHasNews() {
  return gDriver.started && gDriver.news;
}

bool MousePointerShown() {
  return gDriver.started && gDriver.pointerLevel >= 0;
}

}  // namespace pcmodel

void CallMouseDriver(BiosRegisters& regs) {
  using pcmodel::gDriver;
  pcmodel::Activate();
  uint16_t function = regs.ax;
  if (function == 0x00) {
    pcmodel::Reset(regs);
    return;
  }
  // Not installed: the registers come back as they went in.
  if (!gDriver.started) return;
  if (function == 0x03 || function == 0x05 || function == 0x06) {
    gDriver.device->Poll();
    gDriver.news = false;
  }
  switch (function) {
    case 0x01:
      if (gDriver.pointerLevel < 0) ++gDriver.pointerLevel;
      break;
    case 0x02:
      --gDriver.pointerLevel;
      break;
    case 0x03:
      regs.bx =
          static_cast<uint16_t>(static_cast<uint8_t>(pcmodel::TakeWheel()) << 8 | gDriver.buttons);
      regs.cx = static_cast<uint16_t>(gDriver.column * pcmodel::kPointsPerCell);
      regs.dx = static_cast<uint16_t>(gDriver.row * pcmodel::kPointsPerCell);
      break;
    case 0x05:
      pcmodel::AnswerButtonEvents(gDriver.presses, regs);
      break;
    case 0x06:
      pcmodel::AnswerButtonEvents(gDriver.releases, regs);
      break;
    case 0x11:
      regs.ax = pcmodel::kWheelSignature;
      regs.bx = 0;
      regs.cx = 1;  // a wheel is there
      break;
    default:
      break;
  }
}
