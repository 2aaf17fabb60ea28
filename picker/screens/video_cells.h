// The three writers that put cells straight into text video memory (or take
// them out): text, fill and copy. Each works on one run of cells within one
// screen row. When the console's SnowCheck is set, every cell waits for the
// retrace with interrupts off, so that a CGA shows no snow.
#ifndef PICKER_SCREENS_VIDEO_CELLS_H
#define PICKER_SCREENS_VIDEO_CELLS_H

#include <stdint.h>

// Writes count cells from screen column, row: the characters of chars, each
// with attribute.
void WriteTextCells(uint8_t column, uint8_t row, const char* chars, uint8_t count,
                    uint8_t attribute);
// Writes count cells of one character with attribute.
void WriteFillCells(uint8_t column, uint8_t row, uint8_t character, uint8_t attribute,
                    uint8_t count);
// Copies count cells (2 bytes each) between video memory and a buffer.
void CopyCellsOut(uint8_t column, uint8_t row, uint8_t* buffer, uint8_t count);
void CopyCellsIn(uint8_t column, uint8_t row, const uint8_t* buffer, uint8_t count);

#endif
