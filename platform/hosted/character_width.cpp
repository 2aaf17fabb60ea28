#include "character_width.h"

namespace hosted {

namespace {

// The characters whose cells are not 1, as ranges in ascending order that
// neither overlap nor touch with the same cells. 8 bytes a range.
struct CellRange {
  uint32_t first;
  uint32_t last : 24;
  int32_t cells : 8;
};

const CellRange kRanges[] = {
#include "character_width_ranges.inc"
};

const uint32_t kRangeCount = sizeof kRanges / sizeof kRanges[0];

}  // namespace

int8_t CharacterCells(uint32_t character) {
  // Most of what a name holds is printable ASCII or before the first mark.
  if (character >= 0x20 && character < 0x7F) return 1;
  if (character > 0x10FFFF) return -1;
  uint32_t low = 0;
  uint32_t high = kRangeCount;
  while (low < high) {
    uint32_t middle = low + (high - low) / 2;
    if (character < kRanges[middle].first) {
      high = middle;
    } else if (character > kRanges[middle].last) {
      low = middle + 1;
    } else {
      return static_cast<int8_t>(kRanges[middle].cells);
    }
  }
  return 1;
}

}  // namespace hosted
