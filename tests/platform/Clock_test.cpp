/*
 * Checks that manual time stands still until advanced, and that real time does not run backwards
 * once restored.
 */
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include "SharedProcess.h"

namespace clock_test {

SHARES_A_PROCESS(Clock);

TEST(Clock, ManualClockMovesOnlyWhenAdvanced) {
  platform::ClockUseManual(100, 999500);
  EXPECT_EQ(platform::ClockNow().seconds, 100);
  EXPECT_EQ(platform::ClockNow().microseconds, 999500);
  // 999500 + 1000 microseconds make 1000500: one second is carried and 500 remain.
  platform::ClockAdvanceMs(1);
  EXPECT_EQ(platform::ClockNow().seconds, 101);
  EXPECT_EQ(platform::ClockNow().microseconds, 500);
  platform::ClockUseReal();
  const platform::ClockReading a = platform::ClockNow();
  const platform::ClockReading b = platform::ClockNow();
  EXPECT_GE(b.seconds * 1000000 + b.microseconds, a.seconds * 1000000 + a.microseconds);
}

}  // namespace clock_test
