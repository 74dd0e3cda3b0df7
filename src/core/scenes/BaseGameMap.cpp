#include "core/scenes/BaseGameMap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/ImageObj.h"
#include "core/SystemObj.h"
#include "core/scenes/MapMath.h"
#include "engine/BaseFunc.h"


namespace mapmath {
int32_t ScreenExtentX() { return GetSystemObject()->GetScreenHeight(); }
int32_t ScreenExtentY() { return GetSystemObject()->GetScreenWidth(); }
}  // namespace mapmath

namespace {

const uint32_t kTileRenewMs = 59999;
const int kTilesPerProcess = 4;
// The tile file's optional section laid over every tile: a grain of the
// size a tile is drawn at, which the small map picture cannot hold.
const char* const kGroundSection = "ground";
const int32_t kGroundMinScale = 128;

int32_t CeilDiv(int64_t v, int64_t d) { return d > 0 && v > 0 ? static_cast<int32_t>((v + d - 1) / d) : 0; }

}  // namespace

std::string MapTileName(int index) {
  char name[32];
  std::snprintf(name, sizeof name, "Puzzle%d", index);
  return name;
}

IGameMapObj* CreateGameMap(CMySize& size, const char* tileFile) { return new CBaseGameMap(size, tileFile); }

CBaseGameMap::CBaseGameMap(const CMySize& size, const char* tileFile)
    : m_size(size), m_tileFile(tileFile ? tileFile : "") {
  const int32_t sw = mapmath::ScreenExtentX();
  const int32_t sh = mapmath::ScreenExtentY();
  m_viewPos = CMyPos{sw / 2, sh / 2};
  m_viewOrg = m_viewPos;
  getGridInfoByAniLevel(256, m_grids[0]);
  getGridInfoByAniLevel(128, m_grids[1]);
  getGridInfoByAniLevel(64, m_grids[2]);
  // The smallest scale at which the map still covers the screen. A map
  // without an extent leaves that axis out.
  double fit = 0.0;
  if (m_size.width > 0) fit = std::max(fit, sw * 256.0 / m_size.width);
  if (m_size.height > 0) fit = std::max(fit, sh * 256.0 / m_size.height);
  m_minScale = std::max(mapmath::Trunc(fit), 64);
}

CBaseGameMap::~CBaseGameMap() {
  for (IMapobj* obj : m_objects) delete obj;
}

void CBaseGameMap::getGridInfoByAniLevel(int level, GRID_INFO& grid) const {
  GRID_INFO full;
  full.rows = CeilDiv(m_size.height, 256);
  full.columns = CeilDiv(m_size.width, 256);
  if (level == 256) {
    grid = full;
    return;
  }
  GRID_INFO half;
  half.rows = CeilDiv(static_cast<int64_t>(full.rows) * 128, 256);
  half.columns = CeilDiv(static_cast<int64_t>(full.columns) * 128, 256);
  if (level == 128) {
    grid = half;
  } else if (level == 64) {
    grid.rows = CeilDiv(static_cast<int64_t>(half.rows) * 128, 256);
    grid.columns = CeilDiv(static_cast<int64_t>(half.columns) * 128, 256);
  }
}

bool CBaseGameMap::HasTile(int index) const { return m_tiles.count(MapTileName(index)) != 0; }

void CBaseGameMap::LeaveActive() {
  for (IMapobj* obj : m_objects) obj->LeaveActive();
}

void CBaseGameMap::CreateTile(const std::string& name, uint32_t now) {
  ANI_CREATEINFO& info = m_tiles[name];
  info.tile.reset();  // the old tile goes before its successor is made
  info.tile.reset(CreateAniObject(m_tileFile.c_str(), name.c_str()));
  info.createdMs = now;
}

void CBaseGameMap::Process() {
  if (m_firstProcess) {
    // The preload window is the whole map; loading starts on the next call.
    m_firstProcess = false;
    // A side that is a whole number of tiles ends on the tile before its
    // edge: the loader asks only for tiles the map has.
    const int32_t rowEnd = std::min(mapmath::FloorDiv(m_size.height, 256), m_grids[0].rows - 1);
    const int32_t columnEnd = std::min(mapmath::FloorDiv(m_size.width, 256), m_grids[0].columns - 1);
    m_preloadNext = 0;
    m_preloadLast = rowEnd * m_grids[0].columns + columnEnd;
    return;
  }
  const uint32_t now = TimeGetTime();
  int32_t i = m_preloadNext;
  for (; i <= m_preloadLast && i < m_preloadNext + kTilesPerProcess; ++i) {
    const std::string name = MapTileName(i);
    auto it = m_tiles.find(name);
    if (it == m_tiles.end() || now - it->second.createdMs > kTileRenewMs) CreateTile(name, now);
  }
  m_preloadNext = i > m_preloadLast ? 0 : i;
  // An object may remove itself while processed: walk a copy.
  const std::vector<IMapobj*> objects = m_objects;
  for (IMapobj* obj : objects) {
    if (std::find(m_objects.begin(), m_objects.end(), obj) != m_objects.end()) obj->Process();
  }
}

void CBaseGameMap::Show() {
  ShowMapPuzzle();
  for (size_t i = 0; i < m_objects.size(); ++i) m_objects[i]->Show();
}

void CBaseGameMap::ShowMapPuzzle() {
  const GRID_INFO& grid = m_grids[0];
  if (grid.rows <= 0 || grid.columns <= 0) return;
  const int32_t sw = mapmath::ScreenExtentX();
  const int32_t sh = mapmath::ScreenExtentY();
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0, x3 = 0, y3 = 0;
  Screen2World2d(0, 0, &x0, &y0);
  Screen2World2d(sw, 0, &x1, &y1);
  Screen2World2d(sw, sh, &x3, &y3);
  // One extra column on the left; the upper bounds stop at the grid, so a
  // view beyond the map's edge never draws a tile of the next row there.
  const int32_t rowFirst = std::max(mapmath::FloorDiv(y0, 256), 0);
  const int32_t rowLast = std::min(mapmath::FloorDiv(y3, 256), grid.rows - 1);
  const int32_t colFirst = std::max(x0 / 256 - 1, 0);
  const int32_t colLast = std::min(mapmath::FloorDiv(x1, 256), grid.columns - 1);
  const uint32_t now = TimeGetTime();
  const unsigned size = static_cast<unsigned>(std::max(m_scale, 0));
  // Made smaller than half its size the grain only flickers.
  IAniObj* ground = m_scale >= kGroundMinScale ? Ground() : nullptr;
  for (int32_t r = rowFirst; r <= rowLast; ++r) {
    for (int32_t c = colFirst; c <= colLast; ++c) {
      const std::string name = MapTileName(r * grid.columns + c);
      auto it = m_tiles.find(name);
      if (it == m_tiles.end()) {
        CreateTile(name, now);
        continue;
      }
      if (!it->second.tile) continue;
      int sx = 0, sy = 0;
      World2d2Screen(c * 256, r * 256, &sx, &sy);
      // The grain is laid on in the tile's own pass: a second pass over
      // the whole screen costs a software rasteriser as much as the tiles.
      if (ground)
        it->second.tile->ShowOverlaid(0, sx, sy, size, size, ground);
      else
        it->second.tile->ShowEx(0, sx, sy, nullptr, size, size, 0, 0);
    }
  }
}

IAniObj* CBaseGameMap::Ground() {
  if (!m_ground && !m_tileFile.empty()) m_ground.reset(CreateAniObject(m_tileFile.c_str(), kGroundSection));
  return m_ground && m_ground->GetFrameAmount() > 0 ? m_ground.get() : nullptr;
}

void CBaseGameMap::SetScale(int scale) {
  m_scale = scale;
  if (m_scale < m_minScale) m_scale = m_minScale;
  if (m_scale > m_maxScale) m_scale = m_maxScale;
  AdjustViewPos();
}

void CBaseGameMap::SetScaleRange(int minScale, int maxScale) {
  m_minScale = minScale;
  m_maxScale = maxScale;
}

int CBaseGameMap::getScaleRange(int& minScale, int& maxScale) {
  minScale = m_minScale;
  maxScale = m_maxScale;
  return 0;
}

void CBaseGameMap::Cell2World(int cx, int cy, int& wx, int& wy) {
  wx = cx;
  wy = cy;
}

void CBaseGameMap::World2Cell(int wx, int wy, int& cx, int& cy) {
  cx = wx;
  cy = wy;
}

void CBaseGameMap::World2Bg(int wx, int wy, int& bx, int& by) {
  bx = wx;
  by = wy;
}

void CBaseGameMap::Bg2World(int bx, int by, int& wx, int& wy) {
  wx = bx;
  wy = by;
}

void CBaseGameMap::World2World3d(int wx, int wy, float& x, float& y, float& z) {
  x = static_cast<float>(wx);
  y = static_cast<float>(wy);
  z = 0.0f;
}

void CBaseGameMap::World3dToWorld(float x, float y, float, int& wx, int& wy) {
  wx = mapmath::Trunc(x);
  wy = mapmath::Trunc(y);
}

void CBaseGameMap::Screen2World(int sx, int sy, float* x, float* y, float* z) {
  if (x) *x = static_cast<float>(m_viewPos.x + (sx - m_viewOrg.x) * 256.0 / m_scale);
  if (y) *y = static_cast<float>(m_viewPos.y + (sy - m_viewOrg.y) * 256.0 / m_scale);
  if (z) *z = 0.0f;
}

void CBaseGameMap::World2Screen(float x, float y, float, int* sx, int* sy) {
  World2d2Screen(mapmath::Trunc(x), mapmath::Trunc(y), sx, sy);
}

void CBaseGameMap::Screen2World2d(int sx, int sy, int* wx, int* wy) {
  if (wx) *wx = mapmath::Trunc(m_viewPos.x + (sx - m_viewOrg.x) * 256.0 / m_scale);
  if (wy) *wy = mapmath::Trunc(m_viewPos.y + (sy - m_viewOrg.y) * 256.0 / m_scale);
}

void CBaseGameMap::World2d2Screen(int wx, int wy, int* sx, int* sy) {
  // The two products are truncated separately, so this may differ by one
  // pixel from World2Screen_MoveObj at scales off a multiple of 256.
  const int64_t s = m_scale;
  if (sx) *sx = mapmath::Trunc(static_cast<double>(wx * s) * (1.0 / 256)) + m_viewOrg.x -
                mapmath::Trunc(static_cast<double>(m_viewPos.x * s) * (1.0 / 256));
  if (sy) *sy = mapmath::Trunc(static_cast<double>(wy * s) * (1.0 / 256)) + m_viewOrg.y -
                mapmath::Trunc(static_cast<double>(m_viewPos.y * s) * (1.0 / 256));
}

void CBaseGameMap::World2Screen_MoveObj(int wx, int wy, int& sx, int& sy) {
  const double k = m_scale * (1.0 / 256);
  sx = mapmath::Trunc(m_viewOrg.x + (static_cast<double>(wx) - m_viewPos.x) * k);
  sy = mapmath::Trunc(m_viewOrg.y + (static_cast<double>(wy) - m_viewPos.y) * k);
}

void CBaseGameMap::Screen2Cell(int sx, int sy, int& cx, int& cy) { Screen2World2d(sx, sy, &cx, &cy); }

void CBaseGameMap::Cell2Screen(int cx, int cy, int& sx, int& sy) { World2d2Screen(cx, cy, &sx, &sy); }

int CBaseGameMap::GetDistance(int x1, int y1, int x2, int y2) {
  // Summed in 32 bits as the game always did; unsigned keeps a huge sum
  // defined instead of overflowing.
  const uint32_t dx = static_cast<uint32_t>(x1) - static_cast<uint32_t>(x2);
  const uint32_t dy = static_cast<uint32_t>(y1) - static_cast<uint32_t>(y2);
  const int32_t sum = static_cast<int32_t>(dx * dx + dy * dy);
  return mapmath::Trunc(std::sqrt(static_cast<double>(sum)));
}

void CBaseGameMap::ViewBorder(int& left, int& top, int& right, int& bottom) const {
  const double s = m_scale;
  left = mapmath::Trunc(m_viewOrg.x * 256.0 / s);
  top = mapmath::Trunc(m_viewOrg.y * 256.0 / s);
  right = mapmath::Trunc(m_size.width + (mapmath::ScreenExtentX() - m_viewOrg.x) * (-256.0) / s);
  bottom = mapmath::Trunc(m_size.height + (mapmath::ScreenExtentY() - m_viewOrg.y) * (-256.0) / s);
}

void CBaseGameMap::AdjustViewPos() {
  int left = 0, top = 0, right = 0, bottom = 0;
  ViewBorder(left, top, right, bottom);
  // On a map smaller than the screen the lower bounds lose.
  if (m_viewPos.x < left) m_viewPos.x = left;
  if (m_viewPos.y < top) m_viewPos.y = top;
  if (m_viewPos.x > right) m_viewPos.x = right;
  if (m_viewPos.y > bottom) m_viewPos.y = bottom;
}

void CBaseGameMap::setViewOrg(CMyPos& origin) {
  CMyPos v;
  v.x = mapmath::Trunc(m_viewPos.x + (origin.x - m_viewOrg.x) * 256.0 / m_scale);
  v.y = mapmath::Trunc(m_viewPos.y + (origin.y - m_viewOrg.y) * 256.0 / m_scale);
  m_viewOrg = origin;
  SetViewPos(v, false, true, false);
}

void CBaseGameMap::SetViewPos(const CMyPos& pos, bool, bool clamp, bool) {
  m_viewPos = pos;
  if (clamp) AdjustViewPos();
}

void CBaseGameMap::AddInteractiveObj(IMapobj* obj) { m_objects.push_back(obj); }

void CBaseGameMap::DelInteractiveObj(IMapobj* obj) {
  auto it = std::find(m_objects.begin(), m_objects.end(), obj);
  if (it == m_objects.end()) return;
  m_objects.erase(it);
  delete obj;
}
