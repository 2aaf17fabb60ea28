// The software PC behind the Unix and test hosts: 1 MiB of real-mode memory
// with the BIOS data area and text video memory, the CGA status port, the
// interrupt flag, and the BIOS video (int 10h) and keyboard (int 16h)
// services. It implements platform/machine.h; a presenter (the person's
// terminal) or a test watches it through an Observer and feeds it keys
// through a Keyboard.
#ifndef PLATFORM_PCMODEL_H
#define PLATFORM_PCMODEL_H

#include <stdint.h>

#include "platform/host_screen.h"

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
  // After WriteGlyphCells put glyphs into count cells of a row (0-based),
  // their bytes and attribute with them (no OnVideoStore for those).
  virtual void OnGlyphCells(uint8_t /*column*/, uint8_t /*row*/, uint8_t /*count*/) {}
  // After the screen took a new size (UseHostScreenSize, ResizeScreen).
  virtual void OnScreenResized() {}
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
  // Waits for a key. While the host screen is in use a keyboard whose wait
  // sees ScreenResizePending() may end it with kScreenResizedKey.
  virtual uint16_t ReadKey() = 0;
  // The character, in any script, of the key ReadKey handed out last, for
  // a key whose word cannot tell it (one outside the code page comes as
  // kPlaceholderByte); 0 when the word's character byte tells it. A keyboard
  // hands out such keys only while HostScreenInUse().
  virtual uint32_t CharacterOfLastKey() { return 0; }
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

// Runs the activation hook now if it has not run: a host whose
// UseHostScreen needs its terminal's size before the program touched the
// machine.
void Activate();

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
uint8_t CursorRow();      // page 0, 0-based; >= ScreenRows() means off the screen

// ---- The host's screen (host_screen.h) --------------------------------------
// The work of a host's UseHostScreen: the screen becomes columnCount x rowCount
// (clamped to the limits) as a mode set of that size would make it, and the
// mode sets of 80-column text modes keep that size from then on.
void UseHostScreenSize(uint8_t columnCount, uint8_t rowCount);
// The host's screen has a new size (clamped) while a program runs: cells
// keep their column and row, new cells are blanks in 0x07, and int 16h
// hands out kScreenResizedKey before any other key. Nothing happens for the
// size the screen has already, nor before UseHostScreenSize: the DOS form
// keeps its 80x25.
void ResizeScreen(uint8_t columnCount, uint8_t rowCount);
// A resize the program has not yet been told of through int 16h.
bool ScreenResizePending();
// The glyph a cell shows in place of its byte, or nullptr when it shows its
// byte (also for a cell beyond the screen's edge).
const CellGlyph* GlyphAt(uint8_t column, uint8_t row);
// Puts glyphs into count cells of a row with the bytes that stand for them
// in video memory and one attribute (a run past the row's end is cut), and
// tells the observer (OnGlyphCells). Before UseHostScreenSize the cells take
// the bytes alone. WriteGlyphCells, in the hosted layer
// that knows the code page, computes the bytes.
void PutGlyphCells(uint8_t column, uint8_t row, const CellGlyph* glyphs, const uint8_t* bytes,
                   uint8_t count, uint8_t attribute);
// The BIOS word int 16h function 00h handed out last and the character its
// keyboard told for it (Keyboard::CharacterOfLastKey); both 0 before any.
uint16_t LastKeyWord();
uint32_t LastKeyToldCharacter();

}  // namespace pcmodel

#endif
