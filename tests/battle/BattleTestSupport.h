#pragma once
// What the battle tests share: the engine on a headless 1024 x 768 screen,
// an active scene whose map is a plain 2048 x 2048 field (no tiles) at
// scale 256, so map points are screen points, and the test clock.
#include <memory>

#include "EngineDevice.h"
#include "FakeSystemObj.h"
#include "Scenes.h"
#include "TestRoot.h"
#include "core/GameMapObj.h"
#include "core/GameScenes.h"
#include "core/SystemDirector.h"
#include "engine/GameDataSet.h"
#include "platform/Clock.h"

namespace battletest {

// A scene of the battle's id whose map is a plain field.
class FieldScene : public CEmptySceneController {
 public:
  FieldScene() : CEmptySceneController(SCENE_BATTLE) {
    CMySize size;
    size.width = 2048;
    size.height = 2048;
    m_map.reset(CreateGameMap(size, ""));
  }
  IGameMapObj* GetGameMapObj() override { return m_map.get(); }

 private:
  std::unique_ptr<IGameMapObj> m_map;
};

// The field scene, registered and made active once per process; its map
// back at scale 256 with the view on the map's top left corner, so that a
// map point is drawn at the same screen point.
inline IGameMapObj* ActivateField() {
  static FieldScene* scene = [] {
    FieldScene* s = testsupport::AddScene<FieldScene>();  // the director keeps it
    CSystemDirector::setActiveScene(SCENE_BATTLE);
    return s;
  }();
  IGameMapObj* map = scene->GetGameMapObj();
  map->SetScaleRange(64, 512);
  map->SetScale(256);
  CMyPos origin;
  map->getViewOrg(origin);
  map->SetViewPos(origin, false, false, false);
  return map;
}

// Engine, resource database, screen, clock and field for one test.
class BattleScreen {
 public:
  BattleScreen() : system(1024, 768) {
    platform::ClockUseManual(1000, 0);
    // The device, and the resource database the animations come from.
    started = testsupport::StartEngineDevice(1024, 768) && GameDataSetQuery()->Init(testsupport::AppDir().c_str());
    map = ActivateField();
  }
  ~BattleScreen() { platform::ClockUseReal(); }

  testsupport::FakeSystemObj system;
  bool started = false;
  IGameMapObj* map = nullptr;
};

}  // namespace battletest
