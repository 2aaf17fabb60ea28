// Terminal mouse reports in both forms: buttons, releases, the wheel,
// moves, modifier bits, cells beyond the PC's screen, and what is no report.
#include "mouse_report.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using unixhost::MouseReport;

// One row per parsed report: the action, the button, and the zero-based cell it lands on, each
// held in a byte.
struct ReportCase {
  std::string sequence;
  MouseReport::Action action;
  uint8_t button;
  uint8_t column;
  uint8_t row;
};

// An SGR report ends in M for a press and m for a release, and its two cell numbers are one-based,
// so 45;14 gives column 44, row 13, while 300;2000 is held at 255, 255. Code 64 and 65 are the
// wheel, 32 a move, and 16 adds the Ctrl bit yet stays a press of button 0.
TEST(MouseReport, SgrForm) {
  const ReportCase cases[] = {
      {"\033[<0;45;14M", MouseReport::kPress, 0, 44, 13},
      {"\033[<0;45;14m", MouseReport::kRelease, 0, 44, 13},
      {"\033[<2;1;1M", MouseReport::kPress, 2, 0, 0},
      {"\033[<2;80;25m", MouseReport::kRelease, 2, 79, 24},
      {"\033[<64;10;3M", MouseReport::kWheelAway, 0, 9, 2},
      {"\033[<65;10;3M", MouseReport::kWheelTowards, 1, 9, 2},
      {"\033[<32;7;8M", MouseReport::kMove, 0, 6, 7},
      {"\033[<16;5;5M", MouseReport::kPress, 0, 4, 4},  // with Ctrl
      {"\033[<0;300;2000M", MouseReport::kPress, 0, 255, 255},
  };
  for (const ReportCase& c : cases) {
    SCOPED_TRACE(c.sequence.substr(1));
    MouseReport report;
    ASSERT_TRUE(unixhost::ParseSgrMouseReport(c.sequence.data(), c.sequence.size(), &report));
    EXPECT_EQ(report.action, c.action);
    EXPECT_EQ(report.column, c.column);
    EXPECT_EQ(report.row, c.row);
    // The button is compared only for presses and releases, so the button values of the wheel and
    // move rows go unchecked.
    if (c.action == MouseReport::kPress || c.action == MouseReport::kRelease) {
      EXPECT_EQ(report.button, c.button);
    }
  }
}

// Each is refused: a plain cursor key, a missing field, no final letter, a wrong final letter, an
// empty field, a fourth field, no '<' before the fields, and codes 66 and 128.
TEST(MouseReport, WhatIsNoSgrReport) {
  const std::string cases[] = {
      "\033[A",           "\033[<0;45M",   "\033[<0;45;14", "\033[<0;45;14X", "\033[<;45;14M",
      "\033[<0;45;14;1M", "\033[0;45;14M", "\033[<66;1;1M",  // the horizontal wheel
      "\033[<128;1;1M",                                      // a button beyond the third
  };
  for (const std::string& sequence : cases) {
    MouseReport report;
    EXPECT_FALSE(unixhost::ParseSgrMouseReport(sequence.data(), sequence.size(), &report))
        << sequence.substr(1);
  }
}

TEST(MouseReport, X10Form) {
  const struct {
    uint8_t code, x, y;
    MouseReport::Action action;
    uint8_t button, column, row;
  } cases[] = {
      {32 + 0, 32 + 45, 32 + 14, MouseReport::kPress, 0, 44, 13},
      {32 + 3, 32 + 45, 32 + 14, MouseReport::kRelease, 3, 44, 13},
      {32 + 2, 33, 33, MouseReport::kPress, 2, 0, 0},
      {32 + 64, 40, 40, MouseReport::kWheelAway, 0, 7, 7},
      {32 + 65, 40, 40, MouseReport::kWheelTowards, 1, 7, 7},
      {32 + 32, 40, 40, MouseReport::kMove, 0, 7, 7},
  };
  for (const auto& c : cases) {
    MouseReport report;
    // X10 bytes carry 32 over each value, and the cell bytes are one-based on top of that: an x of
    // 32+45 gives column 44. A release comes as button 3.
    ASSERT_TRUE(unixhost::ParseX10MouseReport(c.code, c.x, c.y, &report)) << int(c.code);
    EXPECT_EQ(report.action, c.action);
    EXPECT_EQ(report.button, c.button);
    EXPECT_EQ(report.column, c.column);
    EXPECT_EQ(report.row, c.row);
  }
  MouseReport report;
  // A code byte below 32 is no report.
  EXPECT_FALSE(unixhost::ParseX10MouseReport(3, 40, 40, &report));
}

}  // namespace
