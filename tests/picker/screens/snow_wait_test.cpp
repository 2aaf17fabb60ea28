// With SnowCheck set, every stored cell waits for the retrace with
// interrupts off: a read of port 0x3DA showing bit 0 clear ends the first
// wait, then cli, then reads until bit 0 is set, the store, sti.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen_test_support.h"
#include "screens/window_layer.h"

namespace {

using testmachine::Event;
using testmachine::EventKind;

struct StoredCell {
  std::vector<uint8_t> bytes;  // the video stores inside cli .. sti
};

// Splits the log into one group per stored cell and fails on anything that
// breaks the order.
std::vector<StoredCell> CellsFromEvents() {
  std::vector<StoredCell> cells;
  const std::vector<Event>& events = testmachine::Events();
  size_t i = 0;
  while (i < events.size()) {
    // First wait: reads while bit 0 is 1, ended by a read showing 0.
    bool sawClear = false;
    while (i < events.size() && events[i].kind == EventKind::kPortRead) {
      EXPECT_EQ(events[i].offset, 0x3DA);
      sawClear = (events[i].value & 1) == 0;
      ++i;
      if (sawClear) break;
    }
    EXPECT_TRUE(sawClear) << "first wait not ended by bit 0 clear, event " << i;
    if (i >= events.size()) break;
    EXPECT_EQ(events[i].kind, EventKind::kInterruptsOff) << "event " << i;
    ++i;
    // Second wait, interrupts off: reads until bit 0 is 1.
    bool sawRetrace = false;
    while (i < events.size() && events[i].kind == EventKind::kPortRead) {
      sawRetrace = (events[i].value & 1) != 0;
      ++i;
      if (sawRetrace) break;
    }
    EXPECT_TRUE(sawRetrace) << "second wait not ended by bit 0 set, event " << i;
    StoredCell cell;
    while (i < events.size() && events[i].kind == EventKind::kVideoStore) {
      cell.bytes.push_back(events[i].value);
      ++i;
    }
    EXPECT_LT(i, events.size());
    if (i >= events.size()) break;
    EXPECT_EQ(events[i].kind, EventKind::kInterruptsOn) << "event " << i;
    ++i;
    cells.push_back(cell);
  }
  return cells;
}

class SnowWait : public ::testing::Test {
 protected:
  void SetUp() override {
    testmachine::Reset();
    testmachine::UseCga(true);
    screentest::PatternScreen();
    StartConsole();
    ASSERT_NE(SnowCheck, 0);
    SetWindow(11, 6, 13, 7);  // 3 x 2
    testmachine::ClearEvents();
  }
};

TEST_F(SnowWait, TextWriterWaitsForEveryCell) {
  WriteTextAt(1, 1, "abcdef", 6, 0x1E);  // cut to 3 cells
  std::vector<StoredCell> cells = CellsFromEvents();
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_EQ(cells[0].bytes, (std::vector<uint8_t>{'a', 0x1E}));
  EXPECT_EQ(cells[2].bytes, (std::vector<uint8_t>{'c', 0x1E}));
}

TEST_F(SnowWait, FillWriterWaitsForEveryCell) {
  WriteCharsAt(2, 2, 5, '*', 0x2F);  // cut to 2 cells
  std::vector<StoredCell> cells = CellsFromEvents();
  ASSERT_EQ(cells.size(), 2u);
  for (const StoredCell& cell : cells) EXPECT_EQ(cell.bytes, (std::vector<uint8_t>{'*', 0x2F}));
}

TEST_F(SnowWait, CopyWaitsForEveryCellInBothDirections) {
  std::vector<uint8_t> under = testmachine::ScreenBytes();
  std::vector<uint8_t> buffer(WindowRectBytes());
  SaveWindowRect(buffer.data());
  // Into the buffer: six waits, no stores to video memory.
  std::vector<StoredCell> saved = CellsFromEvents();
  ASSERT_EQ(saved.size(), 6u);
  for (const StoredCell& cell : saved) EXPECT_TRUE(cell.bytes.empty());
  EXPECT_EQ(buffer[0], under[(5 * 80 + 10) * 2]);
  EXPECT_EQ(buffer[7], under[(6 * 80 + 10) * 2 + 1]);

  WriteCharsAt(1, 1, 3, ' ', 0x00);
  WriteCharsAt(1, 2, 3, ' ', 0x00);
  testmachine::ClearEvents();
  RestoreWindowRect(buffer.data());
  std::vector<StoredCell> restored = CellsFromEvents();
  ASSERT_EQ(restored.size(), 6u);
  EXPECT_EQ(restored[3].bytes, (std::vector<uint8_t>{buffer[6], buffer[7]}));
  EXPECT_TRUE(testmachine::ScreenBytes() == under);
}

TEST(SnowFree, NoWaitsWithoutSnowCheck) {
  testmachine::Reset();
  StartConsole();
  ASSERT_EQ(SnowCheck, 0);
  testmachine::ClearEvents();
  WriteTextAt(1, 1, "abc", 3, 0x1E);
  WriteCharsAt(1, 2, 3, 'x', 0x1E);
  std::vector<uint8_t> buffer(WindowRectBytes());
  SaveWindowRect(buffer.data());
  RestoreWindowRect(buffer.data());
  for (const Event& event : testmachine::Events()) {
    EXPECT_EQ(event.kind, EventKind::kVideoStore);
  }
}

}  // namespace
