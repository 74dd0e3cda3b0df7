#pragma once
// The interface every scene controller implements. The frame loop calls
// Process (with the queued touch, or none when the scene only advances),
// Render and newNetPackage; the scene director calls setActive and
// LeaveActive.
#include <vector>

#include "core/SysEvents.h"
#include "engine/K5Types.h"

class IActionCtrl;
class IGameMapObj;

enum SCENE_ID {
  SCENE_WORLDMAP = 1,
  SCENE_MANOR = 2,
  SCENE_BATTLE = 3,
  SCENE_CITY = 4,
  SCENE_LOADING = 5,
  SCENE_LOGIN = 6,
  SCENE_ARCHERY = 8,
};

class ISceneController : public ISysTimerDelegate {
 public:
  ~ISceneController() override = default;
  virtual bool initScene(int sceneId, bool load) = 0;
  virtual IGameMapObj* GetGameMapObj() = 0;
  virtual int getSceneID() = 0;
  virtual int Process(TOUCH_EVENT_INFO* event) = 0;
  virtual int Render() = 0;
  // The packet is a Json::Value.
  virtual int newNetPackage(void* packet) = 0;
  virtual int SetParam(int code, void* param) = 0;
  virtual void setActive() = 0;
  virtual void LeaveActive() = 0;
  virtual bool getActive() = 0;
  // The running glide of the scene's map (an inertia or focus move), null
  // when none; the frame loop holds the game's work back while it runs.
  virtual IActionCtrl* GetMoveAction() { return nullptr; }
  // What the player is shown to look at on the scene as last drawn (on the
  // world map the chosen city and the own capital, pictures and names):
  // screen boxes the alert keeps clear of.
  virtual std::vector<K5_RECT> FocusBoxes() { return {}; }
};
