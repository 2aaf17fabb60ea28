// The blanker on the test machine: a set clock, scripted keys, and the screen
// read cell by cell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/process.h"
#include "random_places.h"
#include "screen_blanker.h"
#include "test_machine.h"

namespace {

using testmachine::Clock;
const int32_t T = testmachine::kStartClock;

// Where "ZOV" stands on the screen (0-based column and row), or {-1, -1}.
struct Place {
  int column;
  int row;
  bool operator==(const Place& o) const { return column == o.column && row == o.row; }
};

Place FindText() {
  for (uint8_t row = 0; row < 25; ++row) {
    std::string text = testmachine::ScreenRowText(row);
    size_t at = text.find("ZOV");
    if (at != std::string::npos) return {static_cast<int>(at), row};
  }
  return {-1, -1};
}

bool ScreenBlank() { return testmachine::ScreenText().find_first_not_of('\n') == std::string::npos; }

// One look at the machine each time the blanker polls for a key or idles.
struct Look {
  int32_t clock;
  Place text;
  uint8_t cursorCol;
  uint8_t cursorRow;
};

class Blanker : public ::testing::Test {
 protected:
  void SetUp() override {
    testmachine::Reset();
    testmachine::StdoutIsScreen(true);
  }

  // Every idle moves the clock one second on, as a real wait would; the run
  // ends with a key once the clock reaches stopAt.
  void RunWithSteadyClock(int32_t stopAt) {
    size_t idles = 0;
    testmachine::SetPollHook([this, &idles, stopAt] {
      looks_.push_back({Clock(), FindText(), testmachine::CursorCol(), testmachine::CursorRow()});
      if (testmachine::IdleDeadlines().size() != idles) {
        idles = testmachine::IdleDeadlines().size();
        testmachine::AdvanceClock(1);
      }
      if (Clock() >= stopAt && testmachine::KeysLeft() == 0 && !typed_) {
        typed_ = true;
        testmachine::TypeText("x");
      }
    });
    EXPECT_EQ(RunBlanker(), 0);
    EXPECT_FALSE(testmachine::ScriptRanDry());
  }

  // The last look taken while the clock read the given second.
  Look LastLookAt(int32_t second) {
    Look found{-1, {-2, -2}, 0, 0};
    for (const Look& l : looks_)
      if (l.clock == second) found = l;
    return found;
  }

  std::vector<Look> looks_;
  bool typed_ = false;
};

TEST_F(Blanker, ShowsTwoSecondsDarkOneThenMovesOn) {
  RunWithSteadyClock(T + 4);
  // Places for the seed T & 0xFFFF: (19, 10) then (53, 14), 1-based.
  const Place first{18, 9};
  const Place second{52, 13};
  EXPECT_EQ(LastLookAt(T).text, first);
  EXPECT_EQ(LastLookAt(T + 1).text, first);
  EXPECT_EQ(LastLookAt(T + 2).text, (Place{-1, -1}));
  EXPECT_EQ(LastLookAt(T + 3).text, second);
  // While shown the cursor stands just behind the text; while dark on the
  // first cell where it stood.
  EXPECT_EQ(LastLookAt(T + 1).cursorCol, 18 + 3);
  EXPECT_EQ(LastLookAt(T + 1).cursorRow, 9);
  EXPECT_EQ(LastLookAt(T + 2).cursorCol, 18);
  EXPECT_EQ(LastLookAt(T + 2).cursorRow, 9);
  // The waits end at the change times, which grow from themselves.
  for (int32_t deadline : testmachine::IdleDeadlines()) {
    EXPECT_TRUE(deadline == T + 2 || deadline == T + 3 || deadline == T + 5) << deadline;
  }
}

TEST_F(Blanker, PlacesFollowTheSeedAndStayOnTheScreen) {
  SeedRandom(static_cast<uint16_t>(T));
  // Results of the generator for this seed, and the places they give.
  const int expected[][2] = {{19, 10}, {53, 14}, {50, 2}};
  for (const auto& place : expected) {
    int r1 = NextRandom();
    int r2 = NextRandom();
    EXPECT_EQ(r1 / (32767 / 75) + 1, place[0]);
    EXPECT_EQ(r2 / (32767 / 24) + 1, place[1]);
  }
  // The extremes of the generator's range still fit the text on its row.
  EXPECT_EQ(32767 / (32767 / 75) + 1, 76);
  EXPECT_EQ(32767 / (32767 / 24) + 1, 25);
}

TEST_F(Blanker, CatchesUpAfterClockJumpsForwardAndWaitsAfterJumpBack) {
  int passes = 0;
  bool shownWhileBehind = true;
  testmachine::SetPollHook([&] {
    ++passes;
    const size_t idles = testmachine::IdleDeadlines().size();
    if (passes == 2) testmachine::SetClock(T + 10);  // after the first showing
    if (idles == 1 && Clock() == T + 10) {
      // Caught up; now the clock steps back far behind the change time.
      testmachine::SetClock(T + 4);
    }
    if (idles >= 2 && FindText().column == -1) shownWhileBehind = false;
    if (idles >= 4 && testmachine::KeysLeft() == 0) testmachine::TypeText("k");
  });
  EXPECT_EQ(RunBlanker(), 0);
  const std::vector<int32_t>& idles = testmachine::IdleDeadlines();
  ASSERT_GE(idles.size(), 4u);
  // From T+10 the changes at T+2, T+3, T+5, T+6, T+8 and T+9 run one per
  // pass without waiting; the first wait is for the showing that ends at T+11.
  EXPECT_EQ(idles[0], T + 11);
  // After the step back the same showing goes on: the blanker keeps waiting
  // for T+11 rather than changing at once.
  EXPECT_EQ(idles[1], T + 11);
  EXPECT_EQ(idles[3], T + 11);
  EXPECT_TRUE(shownWhileBehind);
}

TEST_F(Blanker, KeyWaitingAtStartRestoresAtOnceAndConsumesIt) {
  testmachine::FillScreen('#', 0x1E);
  testmachine::PutText(0, 0, "C:\\>", 0x07);
  testmachine::SetCursor(4, 0);
  std::vector<uint8_t> before = testmachine::ScreenBytes();
  testmachine::TypeText("a");

  EXPECT_EQ(RunBlanker(), 0);

  EXPECT_EQ(testmachine::ScreenBytes(), before);
  EXPECT_EQ(testmachine::CursorCol(), 4);
  EXPECT_EQ(testmachine::CursorRow(), 0);
  EXPECT_EQ(testmachine::KeysLeft(), 0u);
  EXPECT_EQ(testmachine::Stdout(), "");
  // The screen was cleared in between.
  EXPECT_NE(testmachine::EventText().find("scroll"), std::string::npos);
}

TEST_F(Blanker, ReadsAtMostTwoKeyBytes) {
  struct Case {
    const char* name;
    std::vector<int> keys;
    size_t left;
  };
  const Case cases[] = {
      {"an extended key is consumed whole", {-72}, 0},
      {"two ordinary keys are both consumed", {'a', 'b'}, 0},
      {"a third key stays waiting", {'a', 'b', 'c'}, 1},
      {"a key after an extended key stays waiting", {-80, 'z'}, 1},
  };
  for (const Case& c : cases) {
    testmachine::Reset();
    for (int key : c.keys) testmachine::TypeKey(key);
    EXPECT_EQ(RunBlanker(), 0) << c.name;
    EXPECT_EQ(testmachine::KeysLeft(), c.left) << c.name;
  }
}

TEST_F(Blanker, RedirectedOutputGetsTheTextPerShowingAndTheScreenStaysDark) {
  testmachine::StdoutIsScreen(false);
  testmachine::FillScreen('x', 0x07);
  std::vector<uint8_t> before = testmachine::ScreenBytes();
  bool sawDark = true;
  testmachine::SetPollHook([&] {
    if (testmachine::Stdout().size() > 0 && !ScreenBlank()) sawDark = false;
    if (!testmachine::IdleDeadlines().empty()) {
      testmachine::SetClock(testmachine::IdleDeadlines().back());
    }
    if (testmachine::Stdout().size() >= 9 && testmachine::KeysLeft() == 0) testmachine::TypeText(" ");
  });
  EXPECT_EQ(RunBlanker(), 0);
  // Three showings, at T, T+3 and T+6, with no separators.
  EXPECT_EQ(testmachine::Stdout(), "ZOVZOVZOV");
  EXPECT_TRUE(sawDark);
  EXPECT_EQ(testmachine::ScreenBytes(), before);
}

TEST_F(Blanker, BreakEndsTheRunAtOnceWithTheBreakCode) {
  testmachine::FillScreen('#', 0x1E);
  int passes = 0;
  testmachine::SetPollHook([&] {
    if (++passes == 3) testmachine::TypeBreak();
  });
  EXPECT_EQ(testmachine::RunProgram(), 255);
  // The screen is left as the break found it: dark but for the text and the
  // break's "^C".
  EXPECT_EQ(testmachine::ScreenText().find('#'), std::string::npos);
  EXPECT_NE(testmachine::ScreenText().find("^C"), std::string::npos);
}

}  // namespace
