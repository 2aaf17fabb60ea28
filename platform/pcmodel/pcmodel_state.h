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
// The colour segment whole: a host screen of 255x128 cells fills B800:0000
// up to B800:FF00.
const uint32_t kVideoEnd = 0xC8000;

Observer* CurrentObserver();
Keyboard* CurrentKeyboard();
bool VgaPresent();
// The mouse driver back to no mouse plugged in (at power-on).
void ResetMouseDriver();

// Stores a byte, telling the observer when it lands in video memory.
void StoreByte(uint32_t linear, uint8_t value);
uint32_t Linear(uint16_t segment, uint16_t offset);

// int 10h 00h: the mode set (video_bios.cpp).
void SetVideoMode(uint8_t requested);

// The glyph plane's side of the machine (host_screen_pc.cpp).
// Back to no host screen, no glyphs, no resize pending, no key read.
void ResetHostScreen();
// The host screen's size once UseHostScreenSize ran; false before.
bool HostScreenSize(uint8_t& columns, uint8_t& rows);
// A byte was stored at a linear address: the cell it belongs to loses its
// glyph.
void ForgetGlyphAtAddress(uint32_t linear);
// A scroll copied a cell, or blanked one.
void MoveGlyph(uint8_t fromColumn, uint8_t fromRow, uint8_t toColumn, uint8_t toRow);
void ForgetGlyph(uint8_t column, uint8_t row);
// A mode set: every glyph gone, the plane sized to the new screen.
void ForgetAllGlyphs();
// int 16h's side: what a read hands out when a resize is pending.
bool TakeResizeKey();
void NoteKeyRead(uint16_t word, uint32_t toldCharacter);

}  // namespace pcmodel

#endif
