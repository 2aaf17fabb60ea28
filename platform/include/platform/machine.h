// The PC beneath the console: real-mode memory, the I/O port bus, the
// interrupt flag, the BIOS video and keyboard services and the mouse driver.
//
// On DOS these are the real thing. On Unix hosts they are a small software
// model of the PC (video memory, BIOS data area, status port 0x3DA, int 10h
// and int 16h) that a presenter shows in the person's terminal, or that a test
// reads cell by cell.
#ifndef PLATFORM_MACHINE_H
#define PLATFORM_MACHINE_H

#include <stdint.h>

// Real-mode segments the programs reach for.
const uint16_t kBiosDataSegment = 0x0040;
const uint16_t kColourVideoSegment = 0xB800;
const uint16_t kMonoVideoSegment = 0xB000;
const uint16_t kBiosVideoModeOffset = 0x49;     // 0040:0049, current video mode
const uint16_t kBiosScreenColumnsOffset = 0x4A; // 0040:004A, columns (16 bits)
const uint16_t kCgaStatusPort = 0x3DA;          // bit 0: 1 during retrace

uint8_t FarReadByte(uint16_t segment, uint16_t offset);
void FarWriteByte(uint16_t segment, uint16_t offset, uint8_t value);
// Block moves between near memory and far memory (one block move each).
void FarCopyIn(uint8_t* dest, uint16_t segment, uint16_t offset, uint16_t count);
void FarCopyOut(uint16_t segment, uint16_t offset, const uint8_t* source, uint16_t count);
// One repeated store of a 16-bit word (low byte first), count times.
void FarFillWords(uint16_t segment, uint16_t offset, uint16_t word, uint16_t count);

uint8_t ReadPort(uint16_t port);
void DisableInterrupts();
void EnableInterrupts();

// Register image for a BIOS call; only the 16-bit general registers are used.
struct BiosRegisters {
  uint16_t ax;
  uint16_t bx;
  uint16_t cx;
  uint16_t dx;
};

// int 10h. The services the suite uses: 00h set mode, 02h set cursor
// position (row 128 takes the cursor off the screen), 03h get cursor position,
// 06h/07h scroll a window up/down, 08h read character and attribute at the
// cursor, 0Fh get video mode (AL mode, AH columns, BH active page), 12h with
// BL=10h (EGA information: BL comes back below 10h when an EGA or VGA is
// present), 1Ah (VGA display combination: AL=1Ah back when a VGA is present).
void CallVideoBios(BiosRegisters& regs);

// int 16h, functions 01h and 00h: whether a key is waiting, and the next key
// as the BIOS gives it (scan code in the high byte, character in the low byte;
// character 0 for an extended key). The word 0x0000 is Ctrl-Break, as the
// BIOS puts it into the keyboard buffer.
bool BiosKeyWaiting();
uint16_t BiosReadKey();

// int 33h, the mouse driver: AX holds the function, the other registers its
// arguments, and all four come back as the driver leaves them. Where no driver
// is installed the registers come back unchanged, so function 0 reports no
// mouse (AX 0).
void CallMouseDriver(BiosRegisters& regs);

#endif
