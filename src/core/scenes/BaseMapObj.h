#pragma once
// The default map object: a world and a cell position on an owning map and
// do-nothing answers to the rest of the interface. The world map's city and
// cloud layers derive from it.
#include "core/GameMapObj.h"

class CBaseMapObj : public IMapobj {
 public:
  explicit CBaseMapObj(IGameMapObj* map = nullptr) : m_pMap(map) {}
  ~CBaseMapObj() override = default;

  void LeaveActive() override {}
  bool Release() override { return false; }
  void Show() override {}
  // Tells the owning map the object is shown.
  bool Process() override;
  bool IsFocus() override { return false; }
  int GetObjType() override { return 0; }
  void GetWorldPos(CMyPos& pos) override { pos = m_worldPos; }
  void GetCellPos(CMyPos& pos) override { pos = m_cellPos; }
  void SetCellPos(CMyPos pos) override { m_cellPos = pos; }
  void GetBase(CMySize&) override {}
  void SetBase(CMySize) override {}
  void SetARGB(unsigned) override {}
  void SetMaplayerRef(IMaplayer*) override {}
  void SetMask(bool) override {}
  bool IsTop() override { return true; }
  bool IsLoadObj() override { return true; }
  void SetWorldPos(CMyPos& pos) override { m_worldPos = pos; }

 protected:
  CMyPos m_cellPos;
  CMyPos m_worldPos;
  IGameMapObj* m_pMap;  // observed, not owned
};
