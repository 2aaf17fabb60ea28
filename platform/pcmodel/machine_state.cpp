// The software PC's memory, port bus and interrupt flag, and its power-on
// state.
#include <string.h>

#include "pcmodel_state.h"
#include "platform/machine.h"

namespace pcmodel {

namespace {

// Linear and CellAddress mask addresses with kMemorySize - 1, which relies on the size being a
// power of two.
uint8_t gMemory[kMemorySize];
Observer* gObserver = nullptr;
Keyboard* gKeyboard = nullptr;
// Kept across PowerOn; only gActivated is cleared there, so the hook runs again after the next
// power-on.
void (*gActivation)() = nullptr;
bool gActivated = false;
bool gVga = true;
// Static storage starts zeroed, so the first power-on leaves the megabyte as
// it is: clearing it would make every page of it resident.
bool gPoweredOn = false;
// Bits 0 (retrace) and 3 (vertical retrace) of the CGA status port; they
// flip on every read so that any wait for either state ends.
uint8_t gStatusBits = 0;

void PutWord(uint32_t linear, uint16_t value) {
  gMemory[linear] = static_cast<uint8_t>(value);
  gMemory[linear + 1] = static_cast<uint8_t>(value >> 8);
}

}  // namespace

uint8_t* Memory() {
  return gMemory;
}

void PowerOn() {
  // A later power-on zeroes the whole megabyte, so each run that powers on again starts from the
  // same state.
  if (gPoweredOn) memset(gMemory, 0, sizeof gMemory);
  gPoweredOn = true;
  gMemory[kBiosVideoMode] = 3;
  PutWord(kBiosColumns, 80);
  PutWord(kBiosCursorShape, 0x0607);
  gMemory[kBiosActivePage] = 0;
  PutWord(kBiosCrtcPort, 0x3D4);
  gMemory[kBiosRowsLess1] = 24;
  // 0x4000 words fill 0xB8000 up to 0xC0000 with blanks (space in attribute 0x07); the loop below
  // fills 0x800 words from 0xB0000.
  for (uint32_t cell = 0; cell < 0x4000; ++cell) {
    PutWord(0xB8000 + cell * 2, 0x0720);
  }
  for (uint32_t cell = 0; cell < 0x800; ++cell) {
    PutWord(0xB0000 + cell * 2, 0x0720);
  }
  gObserver = nullptr;
  gKeyboard = nullptr;
  ResetMouseDriver();
  gActivated = false;
  gVga = true;
  gStatusBits = 0;
  // Comes after the video mode and rows are set, so the host screen's reset sees the 80x25 layout.
  ResetHostScreen();
}

void SetObserver(Observer* observer) {
  gObserver = observer;
}
void SetKeyboard(Keyboard* keyboard) {
  gKeyboard = keyboard;
}
void SetActivation(void (*activate)()) {
  gActivation = activate;
}
void SetVgaPresent(bool present) {
  gVga = present;
}

void Activate() {
  if (gActivated) return;
  gActivated = true;
  if (gActivation != nullptr) gActivation();
}

Observer* CurrentObserver() {
  return gObserver;
}
Keyboard* CurrentKeyboard() {
  return gKeyboard;
}
bool VgaPresent() {
  return gVga;
}

// The mask wraps addresses past the megabyte: segment 0xFFFF, offset 0x0010 gives 0x100000 &
// 0xFFFFF = 0.
uint32_t Linear(uint16_t segment, uint16_t offset) {
  return (static_cast<uint32_t>(segment) * 16 + offset) & (kMemorySize - 1);
}

// Every far write goes through here, so a store into video memory drops that cell's glyph (the
// cell then shows its byte) and the observer sees it.
void StoreByte(uint32_t linear, uint8_t value) {
  linear &= kMemorySize - 1;
  gMemory[linear] = value;
  if (linear >= kVideoStart && linear < kVideoEnd) {
    ForgetGlyphAtAddress(linear);
    if (gObserver != nullptr) gObserver->OnVideoStore(linear, value);
  }
}

uint8_t VideoMode() {
  return gMemory[kBiosVideoMode];
}

uint16_t VideoSegment() {
  return gMemory[kBiosVideoMode] == 7 ? kMonoVideoSegment : kColourVideoSegment;
}

uint8_t CursorColumn() {
  return gMemory[kBiosCursorPages];
}
uint8_t CursorRow() {
  return gMemory[kBiosCursorPages + 1];
}
uint8_t ScreenColumns() {
  return gMemory[kBiosColumns];
}
uint8_t ScreenRows() {
  // The BIOS keeps rows less one: 24 gives 25.
  return static_cast<uint8_t>(gMemory[kBiosRowsLess1] + 1);
}

uint32_t CellAddress(uint8_t column, uint8_t row) {
  // Column 5, row 2 at 80 columns: (2 * 80 + 5) * 2 = 330 (0x14A), so 0xB814A in colour modes.
  uint32_t offset = (static_cast<uint32_t>(row) * ScreenColumns() + column) * 2;
  return (static_cast<uint32_t>(VideoSegment()) * 16 + offset) & (kMemorySize - 1);
}

}  // namespace pcmodel

using pcmodel::Activate;
using pcmodel::Linear;
using pcmodel::StoreByte;

uint8_t FarReadByte(uint16_t segment, uint16_t offset) {
  // Each service activates first, so the host's hook runs before the program's first memory, port
  // or BIOS access.
  Activate();
  return pcmodel::Memory()[Linear(segment, offset)];
}

void FarWriteByte(uint16_t segment, uint16_t offset, uint8_t value) {
  Activate();
  StoreByte(Linear(segment, offset), value);
}

void FarCopyIn(uint8_t* dest, uint16_t segment, uint16_t offset, uint16_t count) {
  Activate();
  for (uint16_t i = 0; i < count; ++i) {
    // The offset wraps within the segment: offset 0xFFFF plus 1 reads offset 0.
    dest[i] = pcmodel::Memory()[Linear(segment, static_cast<uint16_t>(offset + i))];
  }
}

void FarCopyOut(uint16_t segment, uint16_t offset, const uint8_t* source, uint16_t count) {
  Activate();
  for (uint16_t i = 0; i < count; ++i) {
    StoreByte(Linear(segment, static_cast<uint16_t>(offset + i)), source[i]);
  }
}

void FarFillWords(uint16_t segment, uint16_t offset, uint16_t word, uint16_t count) {
  Activate();
  for (uint16_t i = 0; i < count; ++i) {
    // Each word is two byte stores, low byte first, so the observer sees two OnVideoStore calls
    // per word.
    uint16_t at = static_cast<uint16_t>(offset + i * 2);
    StoreByte(Linear(segment, at), static_cast<uint8_t>(word));
    StoreByte(Linear(segment, static_cast<uint16_t>(at + 1)), static_cast<uint8_t>(word >> 8));
  }
}

uint8_t ReadPort(uint16_t port) {
  Activate();
  uint8_t value = 0xFF;
  if (port == kCgaStatusPort) {
    // XOR with 0x09 flips bits 0 and 3 together: reads alternate 0x09, 0x00, 0x09. Any other port
    // reads 0xFF.
    pcmodel::gStatusBits ^= 0x09;
    value = pcmodel::gStatusBits;
  }
  if (pcmodel::CurrentObserver() != nullptr) {
    pcmodel::CurrentObserver()->OnPortRead(port, value);
  }
  return value;
}

// The flag itself is not kept; only the observer hears of the change.
void DisableInterrupts() {
  Activate();
  if (pcmodel::CurrentObserver() != nullptr) pcmodel::CurrentObserver()->OnInterruptFlag(false);
}

void EnableInterrupts() {
  Activate();
  if (pcmodel::CurrentObserver() != nullptr) pcmodel::CurrentObserver()->OnInterruptFlag(true);
}
