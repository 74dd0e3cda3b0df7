#pragma once
// The server's world clock and world-map areas.
#include <cstdint>
#include <string>

#include "core/GameRecords.h"

class IGameMapObj;

class WORLD_TIME {
 public:
  static int s_LastWorldTimeTick;  // the server's "now", seconds
  static int s_WorldTimeGetTick;   // TimeGetTime() when it came, milliseconds
  static int s_ZoneSec;            // the server's "zoneSec", seconds

  // Seconds: zone + now + whole seconds elapsed since it came.
  static int GetCurrentWorldTime();
  // A time the server gives, in seconds, moved into the world's zone as every
  // time the player sees is shown; held within the int range, as the numbers
  // read from replies are, where a sum past it would wrap.
  static int Zoned(int64_t serverSeconds) { return Zoned(serverSeconds, s_ZoneSec); }
  static int Zoned(int64_t serverSeconds, int zoneSeconds);
  // Seconds from the current world time to a zoned time (below 0 once it
  // has passed), held within the int range.
  static int SecondsUntil(int64_t zonedSeconds);
  // The current world time as UTC "MM-DD hh:mm:ss".
  static void GetCurrentWorldTime_ShowStr(std::string& out);
  // t + zone as UTC "YYYY-MM-DD hh:mm:ss".
  static void WorldTimeTick2TimeStr(int t, std::string& out);
};

// How a time reads to the player, broken down as UTC (a world time has its
// zone added already).
enum class ClockLayout {
  kDateTime,       // "YYYY-MM-DD hh:mm:ss"
  kMonthDayTime,   // "MM-DD hh:mm:ss"
  kDate,           // "YYYY-MM-DD"
  kTime,           // "hh:mm:ss"
};
// The text of a time in seconds; "" for a time no calendar holds.
std::string ClockText(int64_t seconds, ClockLayout layout);

// The area of a world point (rounding down, also below zero).
void WorldPos2MapArea(const CMyPos& pos, MAP_AREA& area);
// The areas of the top-left and bottom-right corners of the screen's view of
// the map; 0 (areas untouched) for no map or a map without a scale.
int GetMap_ViewArea(IGameMapObj* map, MAP_AREA& topLeft, MAP_AREA& bottomRight);
