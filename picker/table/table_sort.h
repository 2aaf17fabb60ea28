// The one quicksort of both tables, over positions 1-based as everywhere in
// the picker. Slots tells it how to read, compare and swap the entries of
// its table: a type with static members Entry, At(k), Less(a, b) and
// Swap(i, j). A copied middle pivot; the smaller part is sorted
// recursively and the larger by going round again: the same swaps in the
// same order as two recursive calls, but the stack only ever holds the
// smaller parts, at most about log2 of the count frames, which matters in a
// .COM program's one segment.
#ifndef PICKER_TABLE_TABLE_SORT_H
#define PICKER_TABLE_TABLE_SORT_H

#include "core/long_name_switch.h"

template <typename Slots>
void SortSlots(TableIndex lo, TableIndex hi) {
  while (lo < hi) {
    typename Slots::Entry pivot = Slots::At(static_cast<TableIndex>(lo + (hi - lo) / 2));
    TableIndex i = lo;
    TableIndex j = hi;
    do {
      while (Slots::Less(Slots::At(i), pivot)) ++i;
      while (Slots::Less(pivot, Slots::At(j))) --j;
      if (i <= j) {
        Slots::Swap(i, j);
        ++i;
        --j;
      }
    } while (i <= j);
    if (j - lo < hi - i) {
      if (lo < j) SortSlots<Slots>(lo, j);
      lo = i;
    } else {
      if (i < hi) SortSlots<Slots>(i, hi);
      hi = j;
    }
  }
}

#endif
