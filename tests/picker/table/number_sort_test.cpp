// The long-name index's number sort against std::sort, on the orders that
// break quicksorts: sorted and reversed runs, many equal numbers, the
// organ pipe, and random numbers; in a plain array and across pages small
// enough that every part of the sort meets page boundaries.
#include "table/number_sort.h"

#include <gtest/gtest.h>
#include <stdint.h>
#include <string.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "table/page_directory.h"
#include "test_machine.h"

namespace {

struct Shape {
  const char* name;
  uint64_t (*number)(uint32_t i, uint32_t count, std::mt19937_64& random);
};

const Shape kShapes[] = {
    {"random", [](uint32_t, uint32_t, std::mt19937_64& r) { return uint64_t(r()); }},
    {"ascending", [](uint32_t i, uint32_t, std::mt19937_64&) { return uint64_t(i) << 40; }},
    {"descending", [](uint32_t i, uint32_t n, std::mt19937_64&) { return uint64_t(n - i); }},
    {"all equal", [](uint32_t, uint32_t, std::mt19937_64&) { return uint64_t(7); }},
    {"three values", [](uint32_t, uint32_t, std::mt19937_64& r) { return uint64_t(r() % 3); }},
    {"organ pipe",
     [](uint32_t i, uint32_t n, std::mt19937_64&) { return uint64_t(i < n / 2 ? i : n - i); }},
    {"sorted but the last",
     [](uint32_t i, uint32_t n, std::mt19937_64&) { return uint64_t(i + 1 == n ? 0 : i + 1); }},
    // The top bit set: an ordering through signed numbers would fail here.
    {"high halves", [](uint32_t, uint32_t, std::mt19937_64& r) { return r() | (r() & 1) << 63; }},
};

const uint32_t kCounts[] = {0, 1, 2, 3, 16, 17, 100, 5000};

std::vector<uint64_t> Numbers(const Shape& shape, uint32_t count) {
  std::mt19937_64 random(23);
  std::vector<uint64_t> numbers;
  for (uint32_t i = 0; i < count; ++i) numbers.push_back(shape.number(i, count, random));
  return numbers;
}

TEST(NumberSort, AnArrayComesOutAsStdSortHasIt) {
  for (const Shape& shape : kShapes) {
    for (uint32_t count : kCounts) {
      SCOPED_TRACE(std::string(shape.name) + ", " + std::to_string(count));
      std::vector<uint64_t> numbers = Numbers(shape, count);
      std::vector<uint64_t> expected = numbers;
      std::sort(expected.begin(), expected.end());
      SortNumbers(numbers.data(), count);
      EXPECT_EQ(numbers, expected);
    }
  }
}

TEST(NumberSort, PagesComeOutAsOneSortedArray) {
  // Pages of 1 number, of 8 (fewer than a part the sort partitions) and of
  // 64 (parts sorted inside a page); the last page only partly used.
  for (uint8_t bits : {uint8_t(0), uint8_t(3), uint8_t(6)}) {
    for (const Shape& shape : kShapes) {
      for (uint32_t count : kCounts) {
        SCOPED_TRACE(std::string(shape.name) + ", " + std::to_string(count) + " in pages of " +
                     std::to_string(1 << bits));
        testmachine::Reset();
        const uint32_t perPage = 1u << bits;
        PageDirectory pages(static_cast<uint16_t>(perPage * sizeof(uint64_t)));
        std::vector<uint64_t> numbers = Numbers(shape, count);
        for (uint32_t k = 0; k < count; ++k) {
          if (k % perPage == 0) {
            ASSERT_NE(pages.AddPage(), nullptr);
          }
          memcpy(pages.Page(k / perPage) + k % perPage * sizeof(uint64_t), &numbers[k],
                 sizeof(uint64_t));
        }
        SortPagedNumbers(pages, bits, count);
        std::sort(numbers.begin(), numbers.end());
        std::vector<uint64_t> sorted(count);
        for (uint32_t k = 0; k < count; ++k) {
          memcpy(&sorted[k], pages.Page(k / perPage) + k % perPage * sizeof(uint64_t),
                 sizeof(uint64_t));
        }
        EXPECT_EQ(sorted, numbers);
      }
    }
  }
  testmachine::Reset();  // the pages go back to the test machine's heap
}

}  // namespace
