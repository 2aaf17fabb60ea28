// Sorting 64-bit numbers in place, ascending: the long-name table's index,
// whose entries are numbers with a name's first bytes in their high bits,
// spends most of its sort here. A quicksort whose partition decides without
// a branch (the comparison's result moves a boundary), so that random keys
// cost no mispredicted jumps; the pivot is the median of three; a run of
// numbers equal to the pivot is set aside at once; heap sort takes over
// when parts stop shrinking as they should, so no input makes it quadratic;
// insertion sort finishes the smallest parts.
#ifndef PICKER_TABLE_NUMBER_SORT_H
#define PICKER_TABLE_NUMBER_SORT_H

#include <stdint.h>

#include "table/page_directory.h"

void SortNumbers(uint64_t* numbers, uint32_t count);

// The first count numbers of pages, 2 to the power perPageBits numbers to
// a page. Parts that lie in one page are sorted there through a plain
// pointer, without a look into the directory for every number: with 4096
// numbers to a page only the first few partitions of a big table span
// pages.
void SortPagedNumbers(const PageDirectory& pages, uint8_t perPageBits, uint32_t count);

#endif
