/*
 * Keeps one origin byte for each of up to 255 text cells and shifts the bytes in step with the
 * text's inserts and deletes. A saved copy lets the starting origins come back.
 */
#include "table/cell_origins.h"

uint8_t CellOrigins[255];

namespace {

uint8_t gInitialOrigins[255];

void CopyOrigins(const uint8_t* from, uint8_t* to) {
  for (uint8_t i = 0; i < 255; ++i) to[i] = from[i];
}

}  // namespace

void KeepInitialOrigins() {
  CopyOrigins(CellOrigins, gInitialOrigins);
}

void RestoreInitialOrigins() {
  CopyOrigins(gInitialOrigins, CellOrigins);
}

void ClearOrigins() {
  for (uint8_t i = 0; i < 255; ++i) CellOrigins[i] = 0;
}

void TypedCellInserted(uint8_t position) {
  // As the text's own insert: what passes the end falls off.
  for (uint8_t i = 254; i >= position; --i) CellOrigins[i] = CellOrigins[i - 1];
  // Position is 1-based. Cells from it onward move up one place, and the new typed cell gets
  // origin 0.
  CellOrigins[position - 1] = 0;
}

void CellDeleted(uint8_t position) {
  for (uint8_t i = static_cast<uint8_t>(position - 1); i < 254; ++i) {
    CellOrigins[i] = CellOrigins[i + 1];
  }
  // The freed last cell is cleared.
  CellOrigins[254] = 0;
}
