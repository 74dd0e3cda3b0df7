#pragma once
// The map interface that scenes, map objects, sprites and dialogs use: the
// view (which world point is shown where, at what scale in 1/256 units),
// coordinate conversions, the tiles and the interactive objects drawn with it.
#include "core/MyPos.h"

class IMapobj;

class IGameMapObj {
 public:
  virtual ~IGameMapObj() = default;

  virtual void LeaveActive() = 0;
  virtual int GetMapID() = 0;
  virtual const char* GetMapName() = 0;
  virtual int GetMapVersion() = 0;
  virtual int GetMapSizeWidth() = 0;
  virtual int GetMapSizeHeight() = 0;
  virtual int GetWorldSizeWidth() = 0;
  virtual int GetWorldSizeHeight() = 0;
  virtual void GetBgSize(CMySize& size) = 0;
  virtual void Process() = 0;
  virtual void Show() = 0;
  virtual void SetScale(int scale) = 0;
  virtual int GetScale() = 0;
  virtual void SetScaleRange(int minScale, int maxScale) = 0;
  virtual int getScaleRange(int& minScale, int& maxScale) = 0;
  virtual void Cell2World(int cx, int cy, int& wx, int& wy) = 0;
  virtual void World2Cell(int wx, int wy, int& cx, int& cy) = 0;
  virtual void World2Bg(int wx, int wy, int& bx, int& by) = 0;
  virtual void Bg2World(int bx, int by, int& wx, int& wy) = 0;
  virtual void World2World3d(int wx, int wy, float& x, float& y, float& z) = 0;
  virtual void World3dToWorld(float x, float y, float z, int& wx, int& wy) = 0;
  virtual void Screen2World(int sx, int sy, float* x, float* y, float* z) = 0;
  virtual void World2Screen(float x, float y, float z, int* sx, int* sy) = 0;
  virtual void Screen2World2d(int sx, int sy, int* wx, int* wy) = 0;
  virtual void World2d2Screen(int wx, int wy, int* sx, int* sy) = 0;
  virtual void World2Screen_MoveObj(int wx, int wy, int& sx, int& sy) = 0;
  virtual void Screen2Cell(int sx, int sy, int& cx, int& cy) = 0;
  virtual void Cell2Screen(int cx, int cy, int& sx, int& sy) = 0;
  virtual int GetDirection(int x1, int y1, int x2, int y2) = 0;
  virtual int GetDistance(int x1, int y1, int x2, int y2) = 0;
  virtual int GetGroundMask(int x, int y) = 0;
  virtual int SetColor(unsigned a, unsigned r, unsigned g, unsigned b) = 0;
  virtual void setViewOrg(CMyPos& origin) = 0;
  virtual void getViewOrg(CMyPos& origin) = 0;
  virtual void SetViewPos(const CMyPos& pos, bool unused1, bool clamp, bool unused2) = 0;
  virtual void GetViewPos(CMyPos& pos) = 0;
  virtual void AddSceneEffectEx(int a, int b, int c) = 0;
  virtual void AddInteractiveObj(IMapobj* obj) = 0;
  virtual void DelInteractiveObj(IMapobj* obj) = 0;
  virtual void ApplyObjShow(IMapobj* obj) = 0;
  virtual void DelObjShow(IMapobj* obj) = 0;
  virtual void MapScaleShowPos(int& x, int& y) = 0;
};

class IMaplayer;

// An object drawn and processed with a map (the world map's city and cloud
// layers, the manor's farm layer, the battlefield grid).
class IMapobj {
 public:
  virtual ~IMapobj() = default;

  virtual void LeaveActive() = 0;
  virtual bool Release() = 0;
  virtual void Show() = 0;
  virtual bool Process() = 0;
  virtual bool IsFocus() = 0;
  virtual int GetObjType() = 0;
  virtual void GetWorldPos(CMyPos& pos) = 0;
  virtual void GetCellPos(CMyPos& pos) = 0;
  virtual void SetCellPos(CMyPos pos) = 0;
  virtual void GetBase(CMySize& size) = 0;
  virtual void SetBase(CMySize size) = 0;
  virtual void SetARGB(unsigned argb) = 0;
  virtual void SetMaplayerRef(IMaplayer* layer) = 0;
  virtual void SetMask(bool mask) = 0;
  virtual bool IsTop() = 0;
  virtual bool IsLoadObj() = 0;
  virtual void SetWorldPos(CMyPos& pos) = 0;
};

// A new map of size world pixels whose tiles are the "Puzzle<n>" sections of
// the tile file (an empty name draws no tiles). The caller deletes it.
IGameMapObj* CreateGameMap(CMySize& size, const char* tileFile);
