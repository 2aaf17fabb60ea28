#include "table/number_sort.h"

namespace {

// Parts this small are done by insertion: a partition costs more there.
const uint32_t kInsertionMost = 16;

// The numbers of a page directory by position from 0.
struct PagedNumbers {
  const PageDirectory* Pages;
  uint8_t PerPageBits;
  uint64_t& operator[](uint32_t k) const {
    return reinterpret_cast<uint64_t*>(Pages->Page(k >> PerPageBits))[k & PageMask()];
  }
  uint32_t PageMask() const { return (uint32_t(1) << PerPageBits) - 1; }
};

template <typename Numbers>
void Exchange(Numbers n, uint32_t a, uint32_t b) {
  uint64_t swap = n[a];
  n[a] = n[b];
  n[b] = swap;
}

template <typename Numbers>
void InsertionSort(Numbers n, uint32_t first, uint32_t last) {
  for (uint32_t i = first + 1; i < last; ++i) {
    uint64_t value = n[i];
    uint32_t j = i;
    for (; j > first && value < n[j - 1]; --j) n[j] = n[j - 1];
    n[j] = value;
  }
}

// The heap of count numbers from first on, its root at first; the number at
// root sinks to where it belongs below it.
template <typename Numbers>
void SiftDown(Numbers n, uint32_t first, uint32_t root, uint32_t count) {
  uint64_t value = n[first + root];
  for (;;) {
    uint32_t child = 2 * root + 1;
    if (child >= count) break;
    if (child + 1 < count && n[first + child] < n[first + child + 1]) ++child;
    if (!(value < n[first + child])) break;
    n[first + root] = n[first + child];
    root = child;
  }
  n[first + root] = value;
}

template <typename Numbers>
void HeapSort(Numbers n, uint32_t first, uint32_t last) {
  uint32_t count = last - first;
  for (uint32_t root = count / 2; root-- > 0;) SiftDown(n, first, root, count);
  for (uint32_t end = count; end-- > 1;) {
    Exchange(n, first, first + end);
    SiftDown(n, first, 0, end);
  }
}

// The median of the first, middle and last numbers moves to first, the
// pivot: sorted and reversed runs, common in directories, split in halves.
template <typename Numbers>
void MedianToFirst(Numbers n, uint32_t first, uint32_t last) {
  uint32_t middle = first + (last - first) / 2;
  uint32_t end = last - 1;
  if (n[middle] < n[first]) Exchange(n, middle, first);
  if (n[end] < n[middle]) {
    Exchange(n, end, middle);
    if (n[middle] < n[first]) Exchange(n, middle, first);
  }
  Exchange(n, first, middle);
}

// The numbers of first..last-1 below the pivot (or, with orEqual, not above
// it) move to the front; returns where the others start. Every number is
// written whatever the comparison says, and the comparison only moves the
// boundary.
template <typename Numbers>
uint32_t Partition(Numbers n, uint32_t first, uint32_t last, uint64_t pivot, bool orEqual) {
  uint32_t boundary = first;
  for (uint32_t i = first; i < last; ++i) {
    uint64_t value = n[i];
    bool below = orEqual ? !(pivot < value) : value < pivot;
    n[i] = n[boundary];
    n[boundary] = value;
    boundary += below;
  }
  return boundary;
}

// Positions k of a page directory's numbers up to limit, walked a page at a
// time: the directory is looked into once a page, not once a number.
struct PageCursor {
  PagedNumbers Numbers;
  uint32_t Limit;
  uint32_t K;
  uint64_t* At;
  uint64_t* PageEnd;

  PageCursor(PagedNumbers numbers, uint32_t k, uint32_t limit) : Numbers(numbers), Limit(limit) {
    Seek(k);
  }
  void Seek(uint32_t k) {
    K = k;
    uint64_t* page = reinterpret_cast<uint64_t*>(Numbers.Pages->Page(k >> Numbers.PerPageBits));
    At = page + (k & Numbers.PageMask());
    PageEnd = page + Numbers.PageMask() + 1;
  }
  // By 0 or 1; the limit's page need not exist.
  void Step(uint32_t by) {
    K += by;
    At += by;
    if (At == PageEnd && K < Limit) Seek(K);
  }
};

// Partition above, a page at a time: the top partitions of a big table.
uint32_t Partition(PagedNumbers n, uint32_t first, uint32_t last, uint64_t pivot, bool orEqual) {
  PageCursor boundary(n, first, last);
  for (PageCursor i(n, first, last); i.K < last; i.Step(1)) {
    uint64_t value = *i.At;
    bool below = orEqual ? !(pivot < value) : value < pivot;
    *i.At = *boundary.At;
    *boundary.At = value;
    boundary.Step(below);
  }
  return boundary.K;
}

template <typename Numbers>
void Quicksort(Numbers n, uint32_t first, uint32_t last, int depth);

// A plain array has no pages to look through.
bool SortedInOnePage(uint64_t*, uint32_t, uint32_t, int) {
  return false;
}

bool SortedInOnePage(PagedNumbers n, uint32_t first, uint32_t last, int depth) {
  uint32_t page = first >> n.PerPageBits;
  if (page != (last - 1) >> n.PerPageBits) return false;
  uint64_t* numbers = reinterpret_cast<uint64_t*>(n.Pages->Page(page)) + (first & n.PageMask());
  Quicksort<uint64_t*>(numbers, 0, last - first, depth);
  return true;
}

// The smaller part is sorted recursively and the larger by going round
// again: the stack holds at most about log2 of the count frames.
template <typename Numbers>
void Quicksort(Numbers n, uint32_t first, uint32_t last, int depth) {
  while (last - first > kInsertionMost) {
    if (SortedInOnePage(n, first, last, depth)) return;
    if (depth-- == 0) {
      HeapSort(n, first, last);
      return;
    }
    MedianToFirst(n, first, last);
    uint64_t pivot = n[first];
    uint32_t below = Partition(n, first + 1, last, pivot, false);
    Exchange(n, first, below - 1);
    uint32_t leftEnd = below - 1;
    uint32_t rightStart = below;
    // The pivot is the least of them: those equal to it are in place too,
    // so that many equal numbers cannot take a partition each.
    if (leftEnd == first) rightStart = Partition(n, below, last, pivot, true);
    if (leftEnd - first < last - rightStart) {
      Quicksort(n, first, leftEnd, depth);
      first = rightStart;
    } else {
      Quicksort(n, rightStart, last, depth);
      last = leftEnd;
    }
  }
  InsertionSort(n, first, last);
}

// Twice the levels a halving partition would take: far more than a fair
// input needs.
int DepthLimit(uint32_t count) {
  int levels = 0;
  while (count > 1) {
    count /= 2;
    ++levels;
  }
  return 2 * levels;
}

}  // namespace

void SortNumbers(uint64_t* numbers, uint32_t count) {
  Quicksort<uint64_t*>(numbers, 0, count, DepthLimit(count));
}

void SortPagedNumbers(const PageDirectory& pages, uint8_t perPageBits, uint32_t count) {
  PagedNumbers numbers = {&pages, perPageBits};
  Quicksort<PagedNumbers>(numbers, 0, count, DepthLimit(count));
}
