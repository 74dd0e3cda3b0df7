/*
 * Serves time either from the system clocks or from a manual counter in microseconds, with one
 * atomic flag choosing between them for both readers.
 */
#include "platform/Clock.h"

#include <atomic>
#include <ctime>

namespace platform {
namespace {
std::atomic<bool> g_manual{false};
std::atomic<int64_t> g_manualMicros{0};
std::atomic<int64_t> g_manualStartMicros{0};
std::atomic<int64_t> g_wallAtManual{0};
}  // namespace

ClockReading ClockNow() {
  if (g_manual.load()) {
    const int64_t us = g_manualMicros.load();
    return {us / 1000000, us % 1000000};
  }
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return {static_cast<int64_t>(ts.tv_sec), static_cast<int64_t>(ts.tv_nsec / 1000)};
}

int64_t WallClockSeconds() {
  // Only the advance since the switch counts, in whole seconds: a switch at wall time 1000
  // followed by 2500 ms gives 1002.
  if (g_manual.load()) return g_wallAtManual.load() + (g_manualMicros.load() - g_manualStartMicros.load()) / 1000000;
  return static_cast<int64_t>(std::time(nullptr));
}

void ClockUseManual(int64_t seconds, int64_t microseconds) {
  g_manualMicros.store(seconds * 1000000 + microseconds);
  g_manualStartMicros.store(seconds * 1000000 + microseconds);
  g_wallAtManual.store(static_cast<int64_t>(std::time(nullptr)));
  // The flag goes up last, so a reader that sees it set also finds the values stored above.
  g_manual.store(true);
}

void ClockAdvanceMs(int64_t milliseconds) { g_manualMicros.fetch_add(milliseconds * 1000); }

void ClockUseReal() { g_manual.store(false); }

}  // namespace platform
