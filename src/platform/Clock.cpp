#include "platform/Clock.h"

#include <atomic>
#include <ctime>

namespace platform {
namespace {
std::atomic<bool> g_manual{false};
std::atomic<int64_t> g_manualMicros{0};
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

void ClockUseManual(int64_t seconds, int64_t microseconds) {
  g_manualMicros.store(seconds * 1000000 + microseconds);
  g_manual.store(true);
}

void ClockAdvanceMs(int64_t milliseconds) { g_manualMicros.fetch_add(milliseconds * 1000); }

void ClockUseReal() { g_manual.store(false); }

}  // namespace platform
