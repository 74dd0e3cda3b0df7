/*
 * Keeps each cloud as a point in world coordinates and has the map turn it into a screen point at
 * each draw, so the clouds follow the map's scrolling and scale. Without a map the points keep
 * their defaults and drawing does nothing.
 */
#include "core/scenes/MapCloudsObj.h"

#include <cstdlib>

#include "core/ImageObj.h"
#include "core/scenes/MapMath.h"

namespace {
const char* const kCloudFile = "./ani/whole.ani";
const char* const kCloudSection = "cloud";

int RandomBelow(int limit) { return limit > 0 ? std::rand() % limit : 0; }
}  // namespace

CMapCloudsObj::CMapCloudsObj(IGameMapObj* map)
    : CBaseMapObj(map), m_cloud(CreateAniObject(kCloudFile, kCloudSection)) {
  m_worldPos.resize(kClouds);
  m_screenPos.resize(kClouds);
  if (!m_pMap) return;
  for (int i = 0; i < kClouds; ++i) {
    m_worldPos[i].x = RandomBelow(m_pMap->GetMapSizeWidth());
    m_worldPos[i].y = RandomBelow(m_pMap->GetMapSizeHeight());
    m_pMap->World2d2Screen(m_worldPos[i].x, m_worldPos[i].y, &m_screenPos[i].x, &m_screenPos[i].y);
  }
}

CMapCloudsObj::~CMapCloudsObj() = default;

bool CMapCloudsObj::PictureSize(int& width, int& height) {
  // A width of -1 means the size is still unknown, so a frame that could not be fetched is asked
  // for again at the next draw.
  if (m_pictureWidth < 0 && m_cloud) {
    // The frame wrapper is only needed for its size: fetched once, freed at once.
    std::unique_ptr<IImageObj> frame(m_cloud->GetImageObj(0));
    if (frame) frame->GetSize(m_pictureWidth, m_pictureHeight);
  }
  width = m_pictureWidth;
  height = m_pictureHeight;
  return m_pictureWidth >= 0;
}

void CMapCloudsObj::Show() {
  if (!m_pMap) return;
  int width = 0, height = 0;
  const bool drawable = PictureSize(width, height);
  // A scale of 256 is full size: at 128 a picture 200 wide is drawn 100 wide.
  const double k = m_pMap->GetScale() * (1.0 / 256);
  const unsigned drawWidth = static_cast<unsigned>(mapmath::Trunc(width * k));
  const unsigned drawHeight = static_cast<unsigned>(mapmath::Trunc(height * k));
  const int mapWidth = m_pMap->GetMapSizeWidth();
  for (int i = 0; i < kClouds; ++i) {
    CMyPos& p = m_worldPos[i];
    p.x += 1;
    // On a map 1000 wide a cloud is still shown at 1000, and 1001 becomes -200; its height on the
    // map stays the same.
    if (p.x > mapWidth) p.x = kReentryX;
    m_pMap->World2d2Screen(p.x, p.y, &m_screenPos[i].x, &m_screenPos[i].y);
    if (drawable) m_cloud->ShowEx(0, m_screenPos[i].x, m_screenPos[i].y, nullptr, drawWidth, drawHeight, 0, 0);
  }
}
