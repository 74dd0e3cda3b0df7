#pragma once
// The one map implementation: a flat picture of 256 x 256 tiles drawn at a
// scale (1/256 units) around a view position, with a background loader that
// creates (and renews after a minute) four tiles per Process, and the
// interactive objects that are drawn and processed with it (owned).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/GameMapObj.h"

class IAniObj;

struct GRID_INFO {
  int32_t rows = 0;
  int32_t columns = 0;
};

struct ANI_CREATEINFO {
  std::unique_ptr<IAniObj> tile;
  uint32_t createdMs = 0;
};

class CBaseGameMap : public IGameMapObj {
 public:
  CBaseGameMap(const CMySize& size, const char* tileFile);
  ~CBaseGameMap() override;
  CBaseGameMap(const CBaseGameMap&) = delete;
  CBaseGameMap& operator=(const CBaseGameMap&) = delete;

  void LeaveActive() override;
  int GetMapID() override { return 0; }
  const char* GetMapName() override { return ""; }
  int GetMapVersion() override { return 0; }
  int GetMapSizeWidth() override { return m_size.width; }
  int GetMapSizeHeight() override { return m_size.height; }
  int GetWorldSizeWidth() override { return m_size.width; }
  int GetWorldSizeHeight() override { return m_size.height; }
  void GetBgSize(CMySize& size) override { size = m_size; }
  void Process() override;
  void Show() override;
  void SetScale(int scale) override;
  int GetScale() override { return m_scale; }
  void SetScaleRange(int minScale, int maxScale) override;
  int getScaleRange(int& minScale, int& maxScale) override;
  void Cell2World(int cx, int cy, int& wx, int& wy) override;
  void World2Cell(int wx, int wy, int& cx, int& cy) override;
  void World2Bg(int wx, int wy, int& bx, int& by) override;
  void Bg2World(int bx, int by, int& wx, int& wy) override;
  void World2World3d(int wx, int wy, float& x, float& y, float& z) override;
  void World3dToWorld(float x, float y, float z, int& wx, int& wy) override;
  void Screen2World(int sx, int sy, float* x, float* y, float* z) override;
  void World2Screen(float x, float y, float z, int* sx, int* sy) override;
  void Screen2World2d(int sx, int sy, int* wx, int* wy) override;
  void World2d2Screen(int wx, int wy, int* sx, int* sy) override;
  void World2Screen_MoveObj(int wx, int wy, int& sx, int& sy) override;
  void Screen2Cell(int sx, int sy, int& cx, int& cy) override;
  void Cell2Screen(int cx, int cy, int& sx, int& sy) override;
  int GetDirection(int, int, int, int) override { return 0; }
  int GetDistance(int x1, int y1, int x2, int y2) override;
  int GetGroundMask(int, int) override { return 0; }
  int SetColor(unsigned, unsigned, unsigned, unsigned) override { return 0; }
  void setViewOrg(CMyPos& origin) override;
  void getViewOrg(CMyPos& origin) override { origin = m_viewOrg; }
  void SetViewPos(const CMyPos& pos, bool unused1, bool clamp, bool unused2) override;
  void GetViewPos(CMyPos& pos) override { pos = m_viewPos; }
  void AddSceneEffectEx(int, int, int) override {}
  void AddInteractiveObj(IMapobj* obj) override;
  void DelInteractiveObj(IMapobj* obj) override;
  void ApplyObjShow(IMapobj*) override {}
  void DelObjShow(IMapobj*) override {}
  void MapScaleShowPos(int&, int&) override {}

  // Draws the tiles under the screen, each with the tile file's "ground"
  // grain (where it has one) laid over it; tiles not created yet are created
  // now and drawn from the next frame on.
  virtual void ShowMapPuzzle();
  virtual int EnterMap(unsigned, int, int) { return 0; }

  // Rows and columns of the tile grid at level 256, 128 or 64; any other
  // level leaves grid unchanged.
  void getGridInfoByAniLevel(int level, GRID_INFO& grid) const;
  // Tiles created so far (drawn or preloaded).
  size_t TileCount() const { return m_tiles.size(); }
  bool HasTile(int index) const;
  // The background loader's next tile index.
  int NextPreloadIndex() const { return m_preloadNext; }

 private:
  // The view positions that keep the whole screen on the map.
  void ViewBorder(int& left, int& top, int& right, int& bottom) const;
  void AdjustViewPos();
  // Creates the tile (again) and stamps it with now.
  void CreateTile(const std::string& name, uint32_t now);
  // The tile file's grain, made on first use; null when the file has none.
  IAniObj* Ground();

  int32_t m_scale = 256;
  int32_t m_minScale = 64;
  int32_t m_maxScale = 512;
  CMyPos m_viewPos;
  CMyPos m_viewOrg;
  CMySize m_size;
  std::vector<IMapobj*> m_objects;
  std::string m_tileFile;
  GRID_INFO m_grids[3];
  std::map<std::string, ANI_CREATEINFO> m_tiles;
  std::unique_ptr<IAniObj> m_ground;
  bool m_firstProcess = true;
  int32_t m_preloadNext = 0;
  int32_t m_preloadLast = 0;
};

// "Puzzle<index>": the tile file's section of one tile.
std::string MapTileName(int index);
