// The software PC behind the Unix and test hosts: 1 MiB of real-mode memory
// with the BIOS data area and text video memory, the CGA status port, the
// interrupt flag, and the BIOS video (int 10h) and keyboard (int 16h)
// services. It implements platform/machine.h; a presenter (the person's
// terminal) or a test watches it through an Observer and feeds it keys
// through a Keyboard.
#ifndef PLATFORM_PCMODEL_H
#define PLATFORM_PCMODEL_H

#include <stdint.h>

namespace pcmodel {

const uint32_t kMemorySize = 0x100000;

// Linear memory: segment * 16 + offset (wrapping at 1 MiB).
uint8_t* Memory();

// Power-on state: mode 3 (80x25 colour), 25 rows, page 0, screen of blanks in
// attribute 0x07, cursor at the top-left, interrupts enabled, no observer, no
// keyboard and no mouse kept (the mouse driver reset), activation not yet run
// (the activation hook itself is kept, so it may be set before or after
// PowerOn).
void PowerOn();

// Told what the machine does, in the order it happens.
class Observer {
 public:
  virtual ~Observer() = default;
  // A byte stored into video memory (segment 0xB000 or 0xB800 and above).
  virtual void OnVideoStore(uint32_t /*linear*/, uint8_t /*value*/) {}
  virtual void OnPortRead(uint16_t /*port*/, uint8_t /*value*/) {}
  virtual void OnInterruptFlag(bool /*enabled*/) {}
  // After int 10h 06h/07h has moved the cells of the window (0-based, both
  // corners inclusive): lines > 0 scrolled up, < 0 down, 0 cleared.
  virtual void OnScroll(uint8_t /*left*/, uint8_t /*top*/, uint8_t /*right*/, uint8_t /*bottom*/,
                        int /*lines*/, uint8_t /*attribute*/) {}
  // After int 10h 00h (set mode) or a cursor move through int 10h 02h.
  virtual void OnCursorMoved() {}
  virtual void OnModeSet() {}
};
void SetObserver(Observer* observer);  // one at a time; nullptr for none

// Where int 16h gets its keys. 0x0000 stands for Ctrl-Break, as the BIOS
// puts it into the keyboard buffer. Without a keyboard no key is ever waiting
// and a read gives 0x0000, so a program that waits for a key ends as on a
// break instead of hanging.
class Keyboard {
 public:
  virtual ~Keyboard() = default;
  virtual bool KeyWaiting() = 0;
  virtual uint16_t ReadKey() = 0;  // waits for a key
};
void SetKeyboard(Keyboard* keyboard);

// Where the mouse driver (int 33h) gets its pointing device: the person's
// terminal, or a test. Without one no driver is installed, and function 0
// reports no mouse.
class Mouse {
 public:
  virtual ~Mouse() = default;
  // Function 0 asks whether there is a mouse; a host starts the device's
  // reports here (and stops them itself when its session ends).
  virtual bool Start() = 0;
  // Before the driver answers: brings in what the device reported since.
  virtual void Poll() {}
};
void SetMouse(Mouse* mouse);

// What the device reports to the driver, in text cells (0-based). The
// driver keeps the pointer's cell and the buttons, counts each button's
// presses and releases with the cell of the last, and adds up the wheel's
// notches (> 0 towards the person), as the real driver does.
void MouseMovedTo(uint8_t column, uint8_t row);
void MouseButtonChanged(uint8_t button, bool down);  // 0 left, 1 right
void MouseWheelTurned(int notches);
// Whether the device reported anything since the program last asked the
// driver (functions 3, 5 or 6): a host's idle wait ends on it.
bool MouseHasNews();
// Whether the pointer is shown now (function 1 and 2's count at 0).
bool MousePointerShown();

// Run once, before the first use of any machine.h service (memory, port,
// interrupt flag, BIOS), so that a host opens its terminal only when a
// program first needs the screen or a key.
void SetActivation(void (*activate)());

// Linear address of a cell of the text screen in the current mode's video
// segment (0-based column and row; columns from the BIOS data area).
uint32_t CellAddress(uint8_t column, uint8_t row);
uint8_t ScreenColumns();  // 0040:004A
uint8_t ScreenRows();     // 0040:0084 + 1

// Which display adapter int 10h reports: an EGA/VGA (the power-on default;
// int 10h 12h BL=10h answers BL=0, and 1Ah answers AL=1Ah, BL=8) or a plain
// CGA (both services come back unchanged), so that console start-up can be
// tested on either. PowerOn brings back the VGA.
void SetVgaPresent(bool present);

// The state a presenter shows, read from the BIOS data area.
uint8_t VideoMode();
uint16_t VideoSegment();  // 0xB000 in mode 7, else 0xB800
uint8_t CursorColumn();   // page 0, 0-based
uint8_t CursorRow();      // page 0, 0-based; >= 25 means off the screen

}  // namespace pcmodel

#endif
