// A fresh test machine for every console test, and a screen whose every cell
// differs from the others, so that any cell moved or overwritten shows.
#ifndef TESTS_CONSOLE_FIXTURE_H
#define TESTS_CONSOLE_FIXTURE_H

#include <gtest/gtest.h>

#include <vector>

#include "platform/console.h"
#include "test_machine.h"

class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override { testmachine::Reset(); }

  // Character 32 + column (unique per column), attribute row + 1.
  static void FillPattern() {
    for (uint8_t row = 0; row < 25; ++row) {
      for (uint8_t column = 0; column < 80; ++column) {
        testmachine::SetCell(column, row, static_cast<uint8_t>(32 + column),
                             static_cast<uint8_t>(row + 1));
      }
    }
  }

  static uint16_t PatternCell(uint8_t column, uint8_t row) {
    return static_cast<uint16_t>((row + 1) << 8 | (32 + column));
  }

  // All 2000 cells, row by row.
  static std::vector<uint16_t> Cells() {
    std::vector<uint16_t> cells;
    for (uint8_t row = 0; row < 25; ++row) {
      for (uint8_t column = 0; column < 80; ++column) {
        cells.push_back(testmachine::Cell(column, row));
      }
    }
    return cells;
  }
};

#endif
