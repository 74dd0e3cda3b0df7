#pragma once
// The one clock every timer, action and time-out of the program reads.
// It follows CLOCK_MONOTONIC, so that changing the wall clock never moves a
// timer; tests switch it to a manual clock that they set and advance.
#include <cstdint>

namespace platform {

struct ClockReading {
  int64_t seconds;
  int64_t microseconds;  // 0 to 999,999
};

ClockReading ClockNow();

// Seconds since 1970 for comparing with end times the server sends. Under
// the manual clock it starts at the wall time of the switch and moves only
// as the manual clock is advanced.
int64_t WallClockSeconds();

// Manual clock for tests: from now on ClockNow() returns the set time, which
// moves only when advanced.
void ClockUseManual(int64_t seconds, int64_t microseconds);
void ClockAdvanceMs(int64_t milliseconds);
void ClockUseReal();

}  // namespace platform
