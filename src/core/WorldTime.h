#pragma once
// The server's world clock and world-map areas.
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
  // The current world time as UTC "MM-DD hh:mm:ss".
  static void GetCurrentWorldTime_ShowStr(std::string& out);
  // t + zone as UTC "YYYY-MM-DD hh:mm:ss".
  static void WorldTimeTick2TimeStr(int t, std::string& out);
};

// The area of a world point (rounding down, also below zero).
void WorldPos2MapArea(const CMyPos& pos, MAP_AREA& area);
// The areas of the top-left and bottom-right corners of the screen's view of
// the map; 0 (areas untouched) for no map or a map without a scale.
int GetMap_ViewArea(IGameMapObj* map, MAP_AREA& topLeft, MAP_AREA& bottomRight);
