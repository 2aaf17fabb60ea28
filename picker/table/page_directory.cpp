/*
 * Adds one page from the heap at the end of the directory, first taking a new directory block
 * whenever the page count is a multiple of kPagesPerBlock; a failed allocation leaves the count as
 * it was.
 */
#include "table/page_directory.h"

#include <platform/process.h>

uint8_t* PageDirectory::AddPage() {
  uint32_t block = count_ / kPagesPerBlock;
  // Full only after kMostBlocks × 4096 pages: count_ 4194304 gives block 1024.
  if (block == kMostBlocks) return nullptr;
  // The first page of every kPagesPerBlock starts a directory block.
  if (count_ % kPagesPerBlock == 0) {
    void* addresses = GetBlock(static_cast<uint16_t>(kPagesPerBlock * sizeof(uint8_t*)));
    if (addresses == nullptr) return nullptr;
    blocks_[block] = static_cast<uint8_t**>(addresses);
  }
  uint8_t* page = static_cast<uint8_t*>(GetBlock(pageBytes_));
  if (page == nullptr) return nullptr;
  blocks_[block][count_ % kPagesPerBlock] = page;
  ++count_;
  return page;
}
