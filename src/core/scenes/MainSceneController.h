#pragma once
// Scene 1, the world map: the map of all cities with the city layer and the
// drifting clouds over it. It stores the world data the loading scene asks
// for (manors, favourite cities, nations, strategies) and has a picking
// mode in which a dialog of another scene borrows the map to pick a city.
#include <memory>
#include <vector>

#include "core/scenes/BaseSceneController.h"

class CMapCloudsObj;
namespace Json {
class Value;
}

// The world map's city layer as the scene drives it.
class IWorldCityLayer {
 public:
  virtual ~IWorldCityLayer() = default;
  virtual void Show() = 0;
  // The strategy bubbles, drawn over the clouds.
  virtual void ShowAllBubble() = 0;
  // Taps on cities.
  virtual int Process(TOUCH_EVENT_INFO* event) = 0;
  // The map glides: the layer keeps its selection marker still meanwhile.
  virtual void SetMapMoving(bool moving) = 0;
  virtual void LeaveActive() = 0;
  // The screen boxes, as last drawn, of the chosen city and of the own
  // nation's capital (picture and name).
  virtual std::vector<K5_RECT> FocusBoxes() const { return {}; }
};

// Makes the city layer on a map; the scene owns what it returns.
using WorldCityLayerFactory = IWorldCityLayer* (*)(IGameMapObj* map);

// A dialog id and the scene to return to, packed as dialog << 16 | scene.
class CSceneSwitchDlgMgr {
 public:
  void SetSwitchParam(int packed) {
    m_iDialogID = static_cast<int>(static_cast<unsigned>(packed) / 0x10000u);
    m_iSceneID = packed & 0xFFFF;
  }
  void Clear() { m_iDialogID = m_iSceneID = 0; }
  int DialogID() const { return m_iDialogID; }
  int SceneID() const { return m_iSceneID; }

 private:
  int m_iDialogID = 0;
  int m_iSceneID = 0;
};

class CMainSceneController : public CBaseSceneController {
 public:
  enum Param { PARAM_PICK_CITY = 0, PARAM_CITY_PICKED = 1, PARAM_ENTER_WORLD = 2 };

  CMainSceneController();
  ~CMainSceneController() override;

  int DoLoad() override;
  int DoShow() override;
  void setActive() override;
  void LeaveActive() override;
  int Process(TOUCH_EVENT_INFO* event) override;
  int SetParam(int code, void* param) override;
  int newNetPackage(void* packet) override;
  std::vector<K5_RECT> FocusBoxes() override;

  bool IsPicking() const { return m_iPickMode != 0; }
  CMapCloudsObj* CloudLayer() const { return m_pClouds.get(); }
  IWorldCityLayer* CityLayer() const { return m_pCitys.get(); }

  // The city layer's maker; null (the default) leaves the world map
  // without cities.
  static void SetCityLayerFactory(WorldCityLayerFactory factory);

 private:
  void OnManors(const Json::Value& packet);
  void OnFavouriteCities(const Json::Value& packet);
  void OnNations(const Json::Value& packet);
  void OnStrategies(const Json::Value& packet);

  std::unique_ptr<IWorldCityLayer> m_pCitys;
  std::unique_ptr<CMapCloudsObj> m_pClouds;
  int m_iPickMode = 0;
  CSceneSwitchDlgMgr m_pickRequest;
  int m_iLastSceneID = 0;  // the scene a pick returns to
};
