// The test machine's process side: parameters, output capture, the heap and
// the clock.
#include "test_machine.h"

#include <gtest/gtest.h>

#include "platform/process.h"

namespace {

class TestMachine : public ::testing::Test {
 protected:
  // Reset runs before each test. As a later test shows, it clears the end code, captured output,
  // heap accounting and clock left by the run before.
  void SetUp() override { testmachine::Reset(); }
};

TEST_F(TestMachine, ParamsAreOneBasedAndMissingOnesEmpty) {
  testmachine::SetParams({"*.tex", "/i=x"});
  EXPECT_EQ(ParamCount(), 2);
  EXPECT_STREQ(ParamStr(1), "*.tex");
  EXPECT_STREQ(ParamStr(2), "/i=x");
  // Index 0 and any index past ParamCount both give an empty string, not null.
  EXPECT_STREQ(ParamStr(0), "");
  EXPECT_STREQ(ParamStr(3), "");
}

TEST_F(TestMachine, HeapIsAccountedAndItsLimitRefusesRequests) {
  testmachine::SetHeapLimit(100);
  void* a = GetBlock(60);
  ASSERT_NE(a, nullptr);
  // With 60 bytes held, 41 more would total 101, over the limit of 100, so the request is refused.
  // The 40-byte request that follows fits exactly.
  EXPECT_EQ(GetBlock(41), nullptr);
  void* b = GetBlock(40);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(testmachine::HeapBytesOutstanding(), 100u);
  EXPECT_EQ(testmachine::HeapBlocksOutstanding(), 2u);
  FreeBlock(a, 60);
  // b is freed with 39 instead of its 40 bytes. Outstanding bytes still return to 0, and the
  // mismatch is counted once.
  FreeBlock(b, 39);
  EXPECT_EQ(testmachine::HeapBytesOutstanding(), 0u);
  EXPECT_EQ(testmachine::HeapFreeMismatches(), 1u);
}

TEST_F(TestMachine, ResetEndsEverythingOfTheRunBefore) {
  // Only the first EndRun code is kept; the later 9 is ignored.
  EndRun(7);
  EndRun(9);
  EXPECT_EQ(RunEndCode(), 7);
  WriteStdoutText("x");
  WriteStderrLine("oops");
  GetBlock(10);
  testmachine::AdvanceClock(5);
  testmachine::Reset();
  EXPECT_EQ(RunEndCode(), 0);
  EXPECT_EQ(testmachine::Stdout(), "");
  EXPECT_EQ(testmachine::Stderr(), "");
  EXPECT_EQ(testmachine::HeapBytesOutstanding(), 0u);
  EXPECT_EQ(CalendarSeconds(), testmachine::kStartClock);
}

TEST_F(TestMachine, StandardOutputCanBeMadeToFail) {
  // After four bytes, "abc" (3 bytes) fits. "de" would pass the limit and is dropped whole, not
  // cut to "d". Every later write and the flush fail too.
  testmachine::FailStdoutAfter(4);
  EXPECT_TRUE(WriteStdoutText("abc"));
  EXPECT_FALSE(WriteStdoutText("de"));
  EXPECT_FALSE(WriteStdoutText("f"));
  EXPECT_FALSE(FlushStdout());
  EXPECT_EQ(testmachine::Stdout(), "abc");
}

TEST_F(TestMachine, IdleUntilRecordsTheDeadlineAndRunsTheHook) {
  // Each poll advances the clock 2 seconds. Idling until start + 3 ends with the clock at start +
  // 2, and the deadline is recorded once.
  testmachine::SetPollHook([] { testmachine::AdvanceClock(2); });
  IdleUntil(testmachine::kStartClock + 3);
  EXPECT_EQ(CalendarSeconds(), testmachine::kStartClock + 2);
  ASSERT_EQ(testmachine::IdleDeadlines().size(), 1u);
  EXPECT_EQ(testmachine::IdleDeadlines()[0], testmachine::kStartClock + 3);
}

}  // namespace
