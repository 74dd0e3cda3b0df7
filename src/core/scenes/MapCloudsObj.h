#pragma once
// Thirty clouds drifting one world pixel a drawn frame from left to right
// over the world map; a cloud past the right edge comes back from beyond
// the left one.
#include <memory>
#include <vector>

#include "core/scenes/BaseMapObj.h"

class IAniObj;

class CMapCloudsObj : public CBaseMapObj {
 public:
  static const int kClouds = 30;
  // Where a cloud past the map's right edge re-enters.
  static const int kReentryX = -200;

  // Places the clouds at random points of the map.
  explicit CMapCloudsObj(IGameMapObj* map);
  ~CMapCloudsObj() override;

  // Moves every cloud one world pixel and draws it.
  void Show() override;
  bool Process() override { return true; }

  const std::vector<CMyPos>& WorldPositions() const { return m_worldPos; }
  const std::vector<CMyPos>& ScreenPositions() const { return m_screenPos; }
  std::vector<CMyPos>& MutableWorldPositions() { return m_worldPos; }

 private:
  // The cloud picture's own size, read once it is known.
  bool PictureSize(int& width, int& height);

  std::unique_ptr<IAniObj> m_cloud;
  std::vector<CMyPos> m_worldPos;
  std::vector<CMyPos> m_screenPos;
  int m_pictureWidth = -1;
  int m_pictureHeight = -1;
};
