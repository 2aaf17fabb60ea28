/*
 * Writes and copies runs of character-and-attribute byte pairs directly in text video memory. Each
 * call finds the segment and the run's start offset from BIOS data bytes. It then either moves the
 * whole run at once or, when SnowCheck is set, handles one cell per retrace between
 * BeginSnowFreeStore and EndSnowFreeStore. The offset steps by two bytes a cell, character first.
 */
#include "screens/video_cells.h"

#include <platform/console.h>
#include <platform/machine.h>

namespace {

// Looked up for every run: a program may change the video mode between two
// writes, and the BIOS bytes are the only authority on where the screen is.
uint16_t VideoSegment() {
  return FarReadByte(kBiosDataSegment, kBiosVideoModeOffset) == 7 ? kMonoVideoSegment
                                                                  : kColourVideoSegment;
}

uint16_t CellOffset(uint8_t column, uint8_t row) {
  // The offset counts two bytes a cell from the screen's top-left, using the BIOS column count:
  // column 3, row 2 on 80 columns gives 2 * (160 + 3) = 326.
  uint16_t columns = FarReadByte(kBiosDataSegment, kBiosScreenColumnsOffset);
  return static_cast<uint16_t>(2 * (row * columns + column));
}

bool InRetrace() {
  // Bit 0 of the status port set is taken to mean a retrace is in progress.
  return (ReadPort(kCgaStatusPort) & 1) != 0;
}

// Waits out any retrace in progress, then catches the start of the next one
// with interrupts off, so that the store lands inside it. The caller stores
// the cell and calls EndSnowFreeStore.
void BeginSnowFreeStore() {
  while (InRetrace()) {
  }
  DisableInterrupts();
  while (!InRetrace()) {
  }
}

void EndSnowFreeStore() {
  EnableInterrupts();
}

void StoreCell(uint16_t segment, uint16_t offset, uint8_t character, uint8_t attribute) {
  FarWriteByte(segment, offset, character);
  FarWriteByte(segment, static_cast<uint16_t>(offset + 1), attribute);
}

}  // namespace

void WriteTextCells(uint8_t column, uint8_t row, const char* chars, uint8_t count,
                    uint8_t attribute) {
  uint16_t segment = VideoSegment();
  uint16_t offset = CellOffset(column, row);
  // SnowCheck is read once per run, so a change takes effect on the next call.
  bool snow = SnowCheck != 0;
  for (uint8_t i = 0; i < count; ++i) {
    uint8_t character = static_cast<uint8_t>(chars[i]);
    if (snow) BeginSnowFreeStore();
    StoreCell(segment, offset, character, attribute);
    if (snow) EndSnowFreeStore();
    offset = static_cast<uint16_t>(offset + 2);
  }
}

void WriteFillCells(uint8_t column, uint8_t row, uint8_t character, uint8_t attribute,
                    uint8_t count) {
  uint16_t segment = VideoSegment();
  uint16_t offset = CellOffset(column, row);
  if (SnowCheck == 0) {
    // Each fill word has the character in its low byte and the attribute in its high byte, which
    // stores them in cell order on little-endian x86.
    FarFillWords(segment, offset, static_cast<uint16_t>(attribute << 8 | character), count);
    return;
  }
  for (uint8_t i = 0; i < count; ++i) {
    BeginSnowFreeStore();
    StoreCell(segment, offset, character, attribute);
    EndSnowFreeStore();
    offset = static_cast<uint16_t>(offset + 2);
  }
}

void CopyCellsOut(uint8_t column, uint8_t row, uint8_t* buffer, uint8_t count) {
  uint16_t segment = VideoSegment();
  uint16_t offset = CellOffset(column, row);
  if (SnowCheck == 0) {
    // Without snow checking, the run moves as 2 * count bytes in one far copy.
    FarCopyIn(buffer, segment, offset, static_cast<uint16_t>(2 * count));
    return;
  }
  for (uint8_t i = 0; i < count; ++i) {
    uint8_t character = FarReadByte(segment, offset);
    uint8_t attribute = FarReadByte(segment, static_cast<uint16_t>(offset + 1));
    BeginSnowFreeStore();
    buffer[0] = character;
    buffer[1] = attribute;
    EndSnowFreeStore();
    buffer += 2;
    offset = static_cast<uint16_t>(offset + 2);
  }
}

void CopyCellsIn(uint8_t column, uint8_t row, const uint8_t* buffer, uint8_t count) {
  uint16_t segment = VideoSegment();
  uint16_t offset = CellOffset(column, row);
  if (SnowCheck == 0) {
    FarCopyOut(segment, offset, buffer, static_cast<uint16_t>(2 * count));
    return;
  }
  for (uint8_t i = 0; i < count; ++i) {
    uint8_t character = buffer[0];
    uint8_t attribute = buffer[1];
    BeginSnowFreeStore();
    StoreCell(segment, offset, character, attribute);
    EndSnowFreeStore();
    buffer += 2;
    offset = static_cast<uint16_t>(offset + 2);
  }
}
