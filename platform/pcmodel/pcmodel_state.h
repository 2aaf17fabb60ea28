// What the parts of the software PC share: the activation step, the observer
// and the keyboard, and the BIOS data area's addresses.
#ifndef PLATFORM_PCMODEL_STATE_H
#define PLATFORM_PCMODEL_STATE_H

#include <stdint.h>

#include "pcmodel.h"

namespace pcmodel {

// BIOS data area, linear addresses.
const uint32_t kBiosVideoMode = 0x449;
const uint32_t kBiosColumns = 0x44A;      // 16 bits
const uint32_t kBiosCursorPages = 0x450;  // 8 pages x (column, row)
const uint32_t kBiosCursorShape = 0x460;  // 16 bits: end line, start line
const uint32_t kBiosActivePage = 0x462;
const uint32_t kBiosCrtcPort = 0x463;  // 16 bits
const uint32_t kBiosRowsLess1 = 0x484;

const uint32_t kVideoStart = 0xB0000;
const uint32_t kVideoEnd = 0xC0000;

// Runs the activation hook the first time any machine service is used.
void Activate();
Observer* CurrentObserver();
Keyboard* CurrentKeyboard();
bool VgaPresent();
// The mouse driver back to no mouse plugged in (at power-on).
void ResetMouseDriver();

// Stores a byte, telling the observer when it lands in video memory.
void StoreByte(uint32_t linear, uint8_t value);
uint32_t Linear(uint16_t segment, uint16_t offset);

}  // namespace pcmodel

#endif
