// The software PC under the console: port 0x3DA, the interrupt flag, video
// stores, int 10h, int 16h without a keyboard, and the activation hook.
#include <gtest/gtest.h>

#include "pcmodel.h"
#include "platform/machine.h"
#include "test_machine.h"

namespace {

// Each test starts from testmachine::Reset(), and the tests below read the event log and the
// screen as if nothing had been logged or stored before them.
class SoftwarePc : public ::testing::Test {
 protected:
  void SetUp() override { testmachine::Reset(); }
};

// The call takes AX to DX and may change them, so the registers are returned as the call left
// them.
BiosRegisters Video(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
  BiosRegisters regs = {ax, bx, cx, dx};
  CallVideoBios(regs);
  return regs;
}

// Reads of port 0x3DA alternate between bits 0 and 3 both set and both clear, so a loop waiting
// for either state ends by the next read; each read is logged as inPORT=VALUE.
TEST_F(SoftwarePc, StatusPortTogglesRetraceBitsSoEveryWaitEnds) {
  uint8_t first = ReadPort(0x3DA);
  uint8_t second = ReadPort(0x3DA);
  EXPECT_EQ(first & 0x09, 0x09);
  EXPECT_EQ(second & 0x09, 0x00);
  EXPECT_EQ(ReadPort(0x3DA) & 0x09, 0x09);
  EXPECT_EQ(ReadPort(0x60), 0xFF);
  EXPECT_EQ(testmachine::EventText(), "in3DA=09 in3DA=00 in3DA=09 in60=FF");
}

// Waiting for the clear state and then for the set state again costs exactly three reads under the
// alternation, which fixes the logged order shown below.
TEST_F(SoftwarePc, RetraceSynchronisedStoreIsLoggedInOrder) {
  while (ReadPort(0x3DA) & 1) {
  }
  DisableInterrupts();
  while (!(ReadPort(0x3DA) & 1)) {
  }
  FarWriteByte(0xB800, 0x00A0, 'A');
  EnableInterrupts();
  EXPECT_EQ(testmachine::EventText(), "in3DA=09 in3DA=00 cli in3DA=09 B800:00A0=41 sti");
  EXPECT_EQ(testmachine::Char(0, 1), 'A');
}

TEST_F(SoftwarePc, OnlyStoresIntoVideoMemoryAreReported) {
  FarWriteByte(0x1000, 0x0010, 0x55);
  uint8_t block[3] = {1, 2, 3};
  FarCopyOut(0x2000, 0, block, 3);
  // Segment 1000 offset 0010 and segment 1001 offset 0000 are the same address, so the read below
  // sees the unlogged store.
  EXPECT_TRUE(testmachine::Events().empty());
  EXPECT_EQ(FarReadByte(0x1001, 0x0000), 0x55);

  // Each stored word is logged byte by byte, low byte first: 0x1E41 gives 41 then 1E.
  FarFillWords(0xB800, 0x0004, 0x1E41, 2);
  FarCopyOut(0xB000, 0x0002, block, 1);
  EXPECT_EQ(testmachine::EventText(),
            "B800:0004=41 B800:0005=1E B800:0006=41 B800:0007=1E B000:0002=01");
  uint8_t back[4];
  FarCopyIn(back, 0xB800, 0x0004, 4);
  EXPECT_EQ(back[0], 0x41);
  EXPECT_EQ(back[3], 0x1E);
}

TEST_F(SoftwarePc, VideoBiosReportsModeCursorAndCell) {
  BiosRegisters mode = Video(0x0F00);
  // AH holds the column count (0x50 is 80) and AL the mode (3); BH is the page.
  EXPECT_EQ(mode.ax, 0x5003);
  EXPECT_EQ(mode.bx >> 8, 0);

  Video(0x0200, 0x0000, 0, 0x0C22);  // row 12, column 34
  EXPECT_EQ(testmachine::CursorCol(), 34);
  EXPECT_EQ(testmachine::CursorRow(), 12);
  EXPECT_EQ(Video(0x0300).dx, 0x0C22);

  testmachine::SetCell(34, 12, 'w', 0x9C);
  // AH is the attribute and AL the character: 0x9C and 'w' make 0x9C77.
  EXPECT_EQ(Video(0x0800).ax, 0x9C77);

  Video(0x0200, 0x0000, 0, 0x8000);  // row 128: off the screen
  EXPECT_TRUE(testmachine::CursorHidden());
}

TEST_F(SoftwarePc, VideoBiosTellsVgaFromCga) {
  BiosRegisters ega = Video(0x1200, 0x0010);
  // After function 12h with BL 10h, a BL below 0x10 marks an EGA or later, and 1Ah puts 0x1A back
  // into AL; with UseCga both answers change.
  EXPECT_LT(ega.bx & 0xFF, 0x10);
  EXPECT_EQ(Video(0x1A00).ax & 0xFF, 0x1A);
  testmachine::UseCga(true);
  EXPECT_EQ(Video(0x1200, 0x0010).bx & 0xFF, 0x10);
  EXPECT_NE(Video(0x1A00).ax & 0xFF, 0x1A);
}

TEST_F(SoftwarePc, SetModeClearsTheScreenAndHomesTheCursor) {
  testmachine::FillScreen('#', 0x4F);
  Video(0x0200, 0, 0, 0x0505);
  Video(0x0007);
  EXPECT_EQ(testmachine::BiosByte(0x49), 7);
  EXPECT_EQ(pcmodel::VideoSegment(), 0xB000);
  // Mode 7 moves video memory to B000, and BIOS byte 0x63 follows it to 0xB4.
  EXPECT_EQ(testmachine::BiosByte(0x63), 0xB4);
  EXPECT_EQ(testmachine::Cell(79, 24), 0x0720);
  EXPECT_EQ(testmachine::CursorCol(), 0);
  EXPECT_EQ(testmachine::CursorRow(), 0);
  Video(0x0003);
  EXPECT_EQ(pcmodel::VideoSegment(), 0xB800);
  EXPECT_EQ(testmachine::BiosByte(0x4A), 80);
  EXPECT_EQ(testmachine::Cell(0, 0), 0x0720);
}

TEST_F(SoftwarePc, ScrollServicesMoveTheWindowsRows) {
  struct Case {
    uint16_t ax;
    const char* column5;  // rows 0..5 of column 5 afterwards
  };
  // Column 5 holds 'a'..'f' in rows 0..5; the window is rows 1..4.
  const Case cases[] = {
      {0x0601, "acde f"}, {0x0602, "ade  f"}, {0x0701, "a bcdf"},
      {0x0600, "a    f"}, {0x0609, "a    f"}, {0x0703, "a   bf"},
  };
  for (const Case& c : cases) {
    testmachine::Reset();
    for (uint8_t row = 0; row < 6; ++row) testmachine::SetCell(5, row, 'a' + row, 0x07);
    testmachine::SetCell(6, 2, 'z', 0x07);
    // AH 06 scrolls up and 07 scrolls down by AL lines in rows 1..4 of column 5, filling with
    // attribute 0x2E. For 0x0601, "bcde" becomes "cde" and a blank. An AL of 0, or one larger than
    // the window, as with 9, blanks every row. The 'z' in column 6 lies outside the window.
    Video(c.ax, 0x2E00, 0x0105, 0x0405);
    std::string column;
    for (uint8_t row = 0; row < 6; ++row) column += static_cast<char>(testmachine::Char(5, row));
    EXPECT_EQ(column, c.column5) << std::hex << c.ax;
    EXPECT_EQ(testmachine::Char(6, 2), 'z');
  }
  EXPECT_EQ(testmachine::Attr(5, 1), 0x2E);
}

int gActivations = 0;
void CountActivation() {
  ++gActivations;
}

TEST_F(SoftwarePc, ActivationRunsOnceBeforeTheFirstService) {
  // Each test sets the count to zero because the counter is global.
  gActivations = 0;
  pcmodel::SetActivation(CountActivation);
  pcmodel::PowerOn();
  // A direct write to the model's memory does not count; the first of the three service calls
  // activates, and the two after it do not.
  pcmodel::Memory()[0x500] = 1;  // the model's own memory is no service
  EXPECT_EQ(gActivations, 0);
  BiosKeyWaiting();
  ReadPort(0x3DA);
  FarReadByte(0x40, 0x49);
  EXPECT_EQ(gActivations, 1);
  // PowerOn arms the hook again, so the next service activates once more.
  pcmodel::PowerOn();
  DisableInterrupts();
  EXPECT_EQ(gActivations, 2);
  // The hook is cleared so that later tests are not counted.
  pcmodel::SetActivation(nullptr);
}

TEST_F(SoftwarePc, WithoutAKeyboardNothingWaitsAndAReadIsABreak) {
  pcmodel::SetKeyboard(nullptr);
  EXPECT_FALSE(BiosKeyWaiting());
  EXPECT_EQ(BiosReadKey(), 0x0000);
}

}  // namespace
