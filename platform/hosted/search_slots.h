// The table of open directory searches, named by their SearchRecord: the
// record's Reserved bytes hold a host's mark, a slot of the table and that
// slot's generation, so any number of searches may be nested, and a record
// whose search has ended (or was taken over) names none.
#ifndef PLATFORM_HOSTED_SEARCH_SLOTS_H
#define PLATFORM_HOSTED_SEARCH_SLOTS_H

#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include "platform/files.h"

namespace hosted {

// Search holds the host's state of one search and at least
// "bool open; uint32_t generation;".
template <typename Search, size_t kSlots>
class SearchSlots {
 public:
  explicit SearchSlots(const char (&mark)[5]) { memcpy(mark_, mark, sizeof mark_); }

  Search* Find(const SearchRecord& record) {
    if (memcmp(record.Reserved, mark_, sizeof mark_) != 0) return nullptr;
    size_t slot = record.Reserved[kSlotByte];
    uint32_t generation;
    memcpy(&generation, record.Reserved + kGenerationBytes, sizeof generation);
    if (slot >= kSlots) return nullptr;
    Search& search = slots_[slot];
    if (!search.open || search.generation != generation) return nullptr;
    return &search;
  }

  // A slot for a new search, open and named in the record: a free one, else
  // the oldest (ended first with close), whose record then names none.
  Search& Open(SearchRecord& record, void (*close)(Search&)) {
    size_t slot = 0;
    while (slot < kSlots && slots_[slot].open) ++slot;
    if (slot == kSlots) {
      slot = 0;
      for (size_t other = 1; other < kSlots; ++other) {
        if (slots_[other].generation < slots_[slot].generation) slot = other;
      }
      close(slots_[slot]);
    }
    Search& search = slots_[slot];
    search.open = true;
    search.generation = ++lastGeneration_;
    memset(record.Reserved, 0, sizeof record.Reserved);
    memcpy(record.Reserved, mark_, sizeof mark_);
    record.Reserved[kSlotByte] = static_cast<uint8_t>(slot);
    memcpy(record.Reserved + kGenerationBytes, &search.generation, sizeof search.generation);
    return search;
  }

 private:
  static const size_t kSlotByte = 4;
  static const size_t kGenerationBytes = 5;

  Search slots_[kSlots];
  uint32_t lastGeneration_ = 0;
  uint8_t mark_[4];
};

}  // namespace hosted

#endif
