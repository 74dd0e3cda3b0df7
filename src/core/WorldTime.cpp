/*
 * Keeps the server's clock running between its updates, writes times as text and maps world points
 * to map areas. The current time is worked out at each request from the shared statics; the server
 * time and the local tick of its arrival belong together, and changing one alone would shift the
 * clock. ClockText adds no zone, so its callers pass times that are already zoned.
 */
#include "core/WorldTime.h"

#include <cstdint>
#include <cstdio>
#include <ctime>

#include "core/GameMapObj.h"
#include "core/SysResManager.h"
#include "engine/BaseFunc.h"
#include "platform/HeldInt.h"

int WORLD_TIME::s_LastWorldTimeTick = 0;
int WORLD_TIME::s_WorldTimeGetTick = 0;
int WORLD_TIME::s_ZoneSec = 0;

namespace {

// Plain division rounds toward zero and would put -1 in area 0. Here -1 and -256 give -1, and -257
// gives -2. The 64-bit step keeps the negation of the lowest int from overflowing.
int FloorDiv256(int v) { return v >= 0 ? v / 256 : -((-static_cast<int64_t>(v) + 255) / 256); }

}  // namespace

int WORLD_TIME::GetCurrentWorldTime() {
  // Unsigned subtraction survives a wrap of the millisecond counter: 0x10 - 0xFFFFFFF0 is 0x20, or
  // 32 ms.
  const uint32_t elapsed = TimeGetTime() - static_cast<uint32_t>(s_WorldTimeGetTick);
  return HeldIntOfReal(static_cast<double>(s_ZoneSec) + s_LastWorldTimeTick + elapsed / 1000.0);
}

int WORLD_TIME::Zoned(int64_t serverSeconds, int zoneSeconds) {
  // The input is held to the int range first, so the 64-bit sum cannot overflow; the sum is then
  // held again.
  return HeldInt(int64_t{HeldInt(serverSeconds)} + zoneSeconds);
}

int WORLD_TIME::SecondsUntil(int64_t zonedSeconds) {
  return HeldInt(int64_t{HeldInt(zonedSeconds)} - GetCurrentWorldTime());
}

void WORLD_TIME::GetCurrentWorldTime_ShowStr(std::string& out) {
  out = ClockText(GetCurrentWorldTime(), ClockLayout::kMonthDayTime);
}

void WORLD_TIME::WorldTimeTick2TimeStr(int t, std::string& out) { out = ClockText(Zoned(t), ClockLayout::kDateTime); }

std::string ClockText(int64_t seconds, ClockLayout layout) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  // gmtime_r fills the local tm, not a shared one, so threads do not disturb each other's result.
  if (!gmtime_r(&t, &tm)) return std::string();
  char text[64];
  switch (layout) {
    case ClockLayout::kDateTime:
      std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                    tm.tm_hour, tm.tm_min, tm.tm_sec);
      break;
    case ClockLayout::kMonthDayTime:
      std::snprintf(text, sizeof text, "%02d-%02d %02d:%02d:%02d", tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                    tm.tm_sec);
      break;
    case ClockLayout::kDate:
      std::snprintf(text, sizeof text, "%04d-%02d-%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
      break;
    case ClockLayout::kTime:
      std::snprintf(text, sizeof text, "%02d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
      break;
  }
  return text;
}

void WorldPos2MapArea(const CMyPos& pos, MAP_AREA& area) {
  // The area number is stored unsigned, so -1 becomes 65535.
  area.row = static_cast<uint16_t>(FloorDiv256(pos.y));
  area.col = static_cast<uint16_t>(FloorDiv256(pos.x));
}

int GetMap_ViewArea(IGameMapObj* map, MAP_AREA& topLeft, MAP_AREA& bottomRight) {
  if (!map) return 0;
  CMyPos view;
  map->GetViewPos(view);
  const int scale = map->GetScale();
  if (scale <= 0) return 0;
  ISysResManager* res = getSysResManager();
  // A scale of 256 shows one world unit per screen unit. At 128, a screen 960 wide reaches 480 *
  // 256 / 128 = 960 units to each side of the view position.
  const double halfW = (res->getScreenWidth() / 2) * 256.0 / scale;
  const double halfH = (res->getScreenHeight() / 2) * 256.0 / scale;
  const CMyPos leftTop{static_cast<int>(view.x - halfW), static_cast<int>(view.y - halfH)};
  const CMyPos rightBottom{static_cast<int>(view.x + halfW), static_cast<int>(view.y + halfH)};
  WorldPos2MapArea(leftTop, topLeft);
  WorldPos2MapArea(rightBottom, bottomRight);
  return 1;
}
