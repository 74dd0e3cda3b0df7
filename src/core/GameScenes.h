#pragma once
// The game's seven scene controllers, made once by the game object and
// handed to the scene director, which owns them.
#include <memory>
#include <vector>

#include "core/SceneController.h"

// In the order of making: world map, battle, manor, login, loading, city,
// archery. A scene whose screen is not part of this program yet is an empty
// scene under its id, so switching to it works and draws nothing.
std::vector<std::unique_ptr<ISceneController>> CreateSceneControllers();

// The ids in the order the director receives them.
const std::vector<int>& SceneRegistrationOrder();

// A scene with no map, no dialogs and nothing to draw.
class CEmptySceneController : public ISceneController {
 public:
  explicit CEmptySceneController(int sceneId) : m_id(sceneId) {}
  bool initScene(int, bool) override { return true; }
  IGameMapObj* GetGameMapObj() override { return nullptr; }
  int getSceneID() override { return m_id; }
  int Process(TOUCH_EVENT_INFO*) override { return 0; }
  int Render() override { return 0; }
  int newNetPackage(void*) override { return 0; }
  int SetParam(int, void*) override { return 0; }
  void setActive() override { m_active = true; }
  void LeaveActive() override { m_active = false; }
  bool getActive() override { return m_active; }

 private:
  int m_id;
  bool m_active = false;
};
