// The software PC's side of the host screen: a text mode of the host's size,
// the glyph plane beside video memory, a resize while a program runs and the
// key word that tells the program of it.
#include <string.h>

#include <vector>

#include "pcmodel_state.h"
#include "platform/host_screen.h"

namespace pcmodel {

namespace {

// One slot per cell of the screen, row by row. Allocated with the first
// glyph, at the screen's size then: a run of the DOS form, or one that ends
// before its host screen is in use, never pays for it.
struct GlyphSlot {
  CellGlyph glyph;
  bool present;
};
std::vector<GlyphSlot> gGlyphs;
uint8_t gPlaneColumns = 0;
uint8_t gPlaneRows = 0;
uint32_t gGlyphCells = 0;  // slots present: stores skip the plane when none

bool gHostScreen = false;
uint8_t gHostColumns = 80;
uint8_t gHostRows = 25;
bool gResizePending = false;
uint16_t gLastKeyWord = 0;
uint32_t gLastKeyTold = 0;

// The slot of a cell, or the plane's size for a cell outside it.
uint32_t SlotIndex(uint8_t column, uint8_t row) {
  if (column >= gPlaneColumns || row >= gPlaneRows) return static_cast<uint32_t>(gGlyphs.size());
  return static_cast<uint32_t>(row) * gPlaneColumns + column;
}

void ReleasePlane() {
  gGlyphs.clear();
  gGlyphs.shrink_to_fit();
  gPlaneColumns = 0;
  gPlaneRows = 0;
  gGlyphCells = 0;
}

bool OnScreen(uint8_t column, uint8_t row) {
  return column < ScreenColumns() && row < ScreenRows() && row < kMaxScreenRows;
}

uint8_t Clamp(uint8_t value, uint8_t low, uint8_t high) {
  return value < low ? low : (value > high ? high : value);
}

void ForgetSlot(uint32_t index) {
  if (index < gGlyphs.size() && gGlyphs[index].present) {
    gGlyphs[index].present = false;
    --gGlyphCells;
  }
}

}  // namespace

void ResetHostScreen() {
  ReleasePlane();
  gHostScreen = false;
  gHostColumns = 80;
  gHostRows = 25;
  gResizePending = false;
  gLastKeyWord = 0;
  gLastKeyTold = 0;
}

bool HostScreenSize(uint8_t& columns, uint8_t& rows) {
  columns = gHostColumns;
  rows = gHostRows;
  return gHostScreen;
}

void ForgetGlyphAtAddress(uint32_t linear) {
  if (gGlyphCells == 0) return;
  uint32_t base = static_cast<uint32_t>(VideoSegment()) * 16;
  uint32_t columns = ScreenColumns();
  if (linear < base || columns == 0) return;
  uint32_t cell = (linear - base) / 2;
  uint32_t row = cell / columns;
  if (row >= gPlaneRows) return;
  ForgetSlot(SlotIndex(static_cast<uint8_t>(cell % columns), static_cast<uint8_t>(row)));
}

void MoveGlyph(uint8_t fromColumn, uint8_t fromRow, uint8_t toColumn, uint8_t toRow) {
  if (gGlyphCells == 0) return;
  uint32_t from = SlotIndex(fromColumn, fromRow);
  uint32_t to = SlotIndex(toColumn, toRow);
  if (from >= gGlyphs.size() || to >= gGlyphs.size()) return;
  ForgetSlot(to);
  if (gGlyphs[from].present) {
    gGlyphs[to] = gGlyphs[from];
    ++gGlyphCells;
  }
}

void ForgetGlyph(uint8_t column, uint8_t row) {
  if (gGlyphCells != 0) ForgetSlot(SlotIndex(column, row));
}

void ForgetAllGlyphs() {
  // The next glyph takes a plane of the size the screen has then.
  ReleasePlane();
}

bool TakeResizeKey() {
  bool pending = gResizePending;
  gResizePending = false;
  return pending;
}

void NoteKeyRead(uint16_t word, uint32_t toldCharacter) {
  gLastKeyWord = word;
  gLastKeyTold = toldCharacter;
}

uint16_t LastKeyWord() {
  return gLastKeyWord;
}
uint32_t LastKeyToldCharacter() {
  return gLastKeyTold;
}

bool ScreenResizePending() {
  return gResizePending;
}

void UseHostScreenSize(uint8_t columns, uint8_t rows) {
  gHostScreen = true;
  gHostColumns = Clamp(columns, kMinScreenColumns, kMaxScreenColumns);
  gHostRows = Clamp(rows, kMinScreenRows, kMaxScreenRows);
  // A text mode the program can keep (colour or monochrome), else colour.
  uint8_t mode = VideoMode();
  SetVideoMode(mode == 2 || mode == 3 || mode == 7 ? mode : 3);
  if (CurrentObserver() != nullptr) CurrentObserver()->OnScreenResized();
}

void ResizeScreen(uint8_t columns, uint8_t rows) {
  if (!gHostScreen) return;
  columns = Clamp(columns, kMinScreenColumns, kMaxScreenColumns);
  rows = Clamp(rows, kMinScreenRows, kMaxScreenRows);
  gHostColumns = columns;
  gHostRows = rows;
  uint8_t oldColumns = ScreenColumns();
  uint8_t oldRows = ScreenRows();
  // The same size again (a terminal given back after a stop) is no news.
  if (columns == oldColumns && rows == oldRows) return;
  {
    // The cells are re-laid at the new row length: read them all first, as
    // the old and new rows overlap in memory.
    std::vector<uint16_t> old(static_cast<size_t>(oldColumns) * oldRows);
    uint8_t* memory = Memory();
    for (uint8_t row = 0; row < oldRows; ++row) {
      for (uint8_t column = 0; column < oldColumns; ++column) {
        uint32_t at = CellAddress(column, row);
        old[static_cast<size_t>(row) * oldColumns + column] =
            static_cast<uint16_t>(memory[at] | memory[at + 1] << 8);
      }
    }
    memory[kBiosColumns] = columns;
    memory[kBiosColumns + 1] = 0;
    memory[kBiosRowsLess1] = static_cast<uint8_t>(rows - 1);
    for (uint8_t row = 0; row < rows; ++row) {
      for (uint8_t column = 0; column < columns; ++column) {
        uint16_t cell = row < oldRows && column < oldColumns
                            ? old[static_cast<size_t>(row) * oldColumns + column]
                            : static_cast<uint16_t>(0x0720);
        uint32_t at = CellAddress(column, row);
        memory[at] = static_cast<uint8_t>(cell);
        memory[at + 1] = static_cast<uint8_t>(cell >> 8);
      }
    }
    // The glyphs keep their column and row too, in a plane of the new size.
    if (gGlyphCells != 0) {
      std::vector<GlyphSlot> plane(static_cast<size_t>(columns) * rows, GlyphSlot{});
      uint32_t kept = 0;
      for (uint8_t row = 0; row < rows && row < gPlaneRows; ++row) {
        for (uint8_t column = 0; column < columns && column < gPlaneColumns; ++column) {
          const GlyphSlot& slot = gGlyphs[SlotIndex(column, row)];
          if (!slot.present) continue;
          plane[static_cast<size_t>(row) * columns + column] = slot;
          ++kept;
        }
      }
      gGlyphs.swap(plane);
      gPlaneColumns = columns;
      gPlaneRows = rows;
      gGlyphCells = kept;
    } else {
      ReleasePlane();
    }
  }
  // One word however many resizes came before the program reads a key.
  gResizePending = true;
  if (CurrentObserver() != nullptr) CurrentObserver()->OnScreenResized();
}

const CellGlyph* GlyphAt(uint8_t column, uint8_t row) {
  if (gGlyphCells == 0 || !OnScreen(column, row)) return nullptr;
  uint32_t index = SlotIndex(column, row);
  if (index >= gGlyphs.size()) return nullptr;
  const GlyphSlot& slot = gGlyphs[index];
  return slot.present ? &slot.glyph : nullptr;
}

void PutGlyphCells(uint8_t column, uint8_t row, const CellGlyph* glyphs, const uint8_t* bytes,
                   uint8_t count, uint8_t attribute) {
  // Glyphs belong to the host screen; before it (or when it could not be had)
  // the cells take the bytes alone, and no plane is allocated.
  if (gHostScreen && (gPlaneColumns != ScreenColumns() || gPlaneRows != ScreenRows())) {
    ReleasePlane();
    gGlyphs.resize(static_cast<size_t>(ScreenColumns()) * ScreenRows(), GlyphSlot{});
    gPlaneColumns = ScreenColumns();
    gPlaneRows = ScreenRows();
  }
  uint8_t written = 0;
  for (; written < count && column + written < ScreenColumns(); ++written) {
    uint8_t at = static_cast<uint8_t>(column + written);
    if (!OnScreen(at, row)) break;
    uint32_t address = CellAddress(at, row);
    Memory()[address] = bytes[written];
    Memory()[address + 1] = attribute;
    if (!gHostScreen) continue;
    GlyphSlot& slot = gGlyphs[SlotIndex(at, row)];
    if (!slot.present) ++gGlyphCells;
    slot.present = true;
    slot.glyph = glyphs[written];
    if (slot.glyph.Count > kMaxGlyphCodePoints) slot.glyph.Count = kMaxGlyphCodePoints;
  }
  if (written > 0 && CurrentObserver() != nullptr) {
    CurrentObserver()->OnGlyphCells(column, row, written);
  }
}

}  // namespace pcmodel

bool HostScreenInUse() {
  return pcmodel::gHostScreen;
}
