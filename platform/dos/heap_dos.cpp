// The heap: the part of the program's segment between the bss and the stack.
// Free blocks form a list in address order, merged with their neighbours, so
// blocks given back in any order make room for larger ones again.
#include <stddef.h>

#include "platform/process.h"

extern "C" char __heap_start[];
extern "C" char __heap_end[];

namespace {

struct FreeBlockHeader {
  uint16_t size;  // bytes, a multiple of kGranule
  uint16_t next;  // offset of the next free block, 0 at the end
};

const uint16_t kGranule = sizeof(FreeBlockHeader);

uint16_t gFirstFree = 0;
bool gStarted = false;

FreeBlockHeader* At(uint16_t offset) {
  return reinterpret_cast<FreeBlockHeader*>(offset);
}
uint16_t OffsetOf(const void* block) {
  return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(block));
}

uint16_t Rounded(uint16_t bytes) {
  uint32_t rounded = (static_cast<uint32_t>(bytes) + kGranule - 1) / kGranule * kGranule;
  if (rounded == 0) rounded = kGranule;
  return rounded > 0xFFFF ? 0 : static_cast<uint16_t>(rounded);
}

void Start() {
  gStarted = true;
  uint16_t start = OffsetOf(__heap_start);
  start = static_cast<uint16_t>((start + kGranule - 1) / kGranule * kGranule);
  uint16_t end = OffsetOf(__heap_end);
  if (end <= start + kGranule) return;
  gFirstFree = start;
  At(start)->size = static_cast<uint16_t>((end - start) / kGranule * kGranule);
  At(start)->next = 0;
}

}  // namespace

void* GetBlock(uint16_t bytes) {
  if (!gStarted) Start();
  uint16_t size = Rounded(bytes);
  if (size == 0) return nullptr;
  uint16_t previous = 0;
  for (uint16_t current = gFirstFree; current != 0; current = At(current)->next) {
    FreeBlockHeader* block = At(current);
    if (block->size >= size) {
      uint16_t rest;
      if (block->size == size) {
        rest = block->next;
      } else {
        rest = current + size;
        At(rest)->size = block->size - size;
        At(rest)->next = block->next;
      }
      if (previous == 0) {
        gFirstFree = rest;
      } else {
        At(previous)->next = rest;
      }
      return block;
    }
    previous = current;
  }
  return nullptr;
}

void FreeBlock(void* pointer, uint16_t bytes) {
  if (pointer == nullptr) return;
  uint16_t size = Rounded(bytes);
  uint16_t offset = OffsetOf(pointer);
  uint16_t previous = 0;
  uint16_t next = gFirstFree;
  while (next != 0 && next < offset) {
    previous = next;
    next = At(next)->next;
  }
  FreeBlockHeader* block = At(offset);
  block->size = size;
  block->next = next;
  if (next != 0 && offset + size == next) {
    block->size += At(next)->size;
    block->next = At(next)->next;
  }
  if (previous == 0) {
    gFirstFree = offset;
  } else if (previous + At(previous)->size == offset) {
    At(previous)->size += block->size;
    At(previous)->next = block->next;
  } else {
    At(previous)->next = offset;
  }
}
