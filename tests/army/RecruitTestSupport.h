#pragma once
// What the recruiting tests share: the world clock set to a known second,
// and one second of the program's timers on the test clock.
#include "core/SysEvents.h"
#include "core/WorldTime.h"
#include "engine/BaseFunc.h"
#include "platform/Clock.h"

namespace recruittest {

constexpr int kNow = 100000;
constexpr int kManor = 5001;

// The world clock at kNow from this moment on, without a zone.
inline void SetWorldNow() {
  WORLD_TIME::s_LastWorldTimeTick = kNow;
  WORLD_TIME::s_WorldTimeGetTick = static_cast<int>(TimeGetTime());
  WORLD_TIME::s_ZoneSec = 0;
}

// One second of the timers: a timer set since the last pass is seen first,
// then the clock steps and every due timer fires.
inline void TimerSecond() {
  getSysEvents()->processTimer(static_cast<int>(TimeGetTime()));
  platform::ClockAdvanceMs(1000);
  getSysEvents()->processTimer(static_cast<int>(TimeGetTime()));
}

}  // namespace recruittest
