// Numbered pages of one size from the picker's heap, as many as it gives:
// page n is found through a directory block that holds the addresses of
// kPagesPerBlock pages, so the number of pages is bounded by memory alone
// (the few directory slots here would address far more than any machine
// holds). Long-name tables use it for names and index alike.
#ifndef PICKER_TABLE_PAGE_DIRECTORY_H
#define PICKER_TABLE_PAGE_DIRECTORY_H

#include <stdint.h>

class PageDirectory {
 public:
  explicit PageDirectory(uint16_t pageBytes) : pageBytes_(pageBytes) {}

  // No pages. The blocks stay taken: a program builds its table once, a
  // test more often, on a fresh heap each time.
  void Forget() { count_ = 0; }

  // One more page at the end; nullptr when the heap cannot give it (or,
  // far beyond any memory, the directory is full).
  uint8_t* AddPage();

  uint8_t* Page(uint32_t n) const { return blocks_[n / kPagesPerBlock][n % kPagesPerBlock]; }
  uint32_t Count() const { return count_; }

 private:
  // A directory block of 32 KiB on a 64-bit host: one heap block.
  static const uint32_t kPagesPerBlock = 4096;
  static const uint32_t kMostBlocks = 1024;
  static_assert(kPagesPerBlock * sizeof(uint8_t*) <= 65535, "a directory block is one heap block");

  uint16_t pageBytes_;
  uint32_t count_ = 0;
  uint8_t** blocks_[kMostBlocks] = {};
};

#endif
