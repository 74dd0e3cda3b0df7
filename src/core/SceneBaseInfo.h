#pragma once
// A scene's record: its map (id, size, tile file) and its dialog set.
#include <map>
#include <string>
#include <vector>

#include "core/MyPos.h"

struct SCENE_BASEINFO {
  int iMapID = -1;  // -1 for scenes without a map of their own
  int iReserved1 = 0;
  int iReserved2 = 0;
  CMySize mapSize;          // world pixels
  std::string strMapFile;   // the .ani file of the map's tiles
  std::string strUnused;
  std::map<std::string, void*> mapNames;  // not read
  std::vector<int> vecDialogs;            // dialog ids of the scene
};
