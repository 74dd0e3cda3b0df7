#pragma once
// The common scene: owns the scene's map, loads the scene record and its
// dialog set once, drags and pinches the map with an inertia glide after a
// flick, glides the view onto a world point on request, fades in behind a
// black veil on activation, and keeps the city table current from the world
// pushes 302 and 502 that every scene receives.
#include <deque>
#include <memory>

#include "core/Action.h"
#include "core/SceneBaseInfo.h"
#include "core/SceneController.h"

class CBaseSceneController : public ISceneController, public IActionListenner {
 public:
  CBaseSceneController();
  ~CBaseSceneController() override;
  CBaseSceneController(const CBaseSceneController&) = delete;
  CBaseSceneController& operator=(const CBaseSceneController&) = delete;

  bool initScene(int sceneId, bool load) override;
  // Loads first when there is no map yet.
  IGameMapObj* GetGameMapObj() override;
  int getSceneID() override { return m_iSceneID; }
  int Process(TOUCH_EVENT_INFO* event) override;
  int Render() override;
  // The packet is a Json::Value.
  int newNetPackage(void* packet) override;
  // 0xFFFF on a loaded scene applies the dialog set again.
  int SetParam(int code, void* param) override;
  void setActive() override;
  void LeaveActive() override;
  bool getActive() override { return m_bActive; }
  // Steers the map's view along the scene's own move action.
  void ActionCallBack(IActionCtrl* action, OBJ_ACTIONPOS_INFO& pos, bool finished) override;
  // Drawn after the map each frame.
  virtual int DoShow() { return 1; }
  // Called once, after the map has been created.
  virtual int DoLoad() { return 1; }

  // The one-time load: record, dialog set, map, DoLoad.
  bool Load();
  // Removes and deletes the running glide, if any.
  void StopAction();
  // Glides the view onto a world position; a larger step is faster.
  void FocusCenterOnWorldPos(CMyPos& target, int step);

  // The map glides under the scene's own move action.
  bool IsMapMoving() const { return m_pAction != nullptr; }
  IActionCtrl* GetMoveAction() override { return m_pAction; }
  bool IsLoaded() const { return m_bLoaded; }
  bool IsFading() const { return m_bFading; }
  uint32_t VeilColour() const { return m_uVeilColour; }
  const SCENE_BASEINFO& SceneInfo() const { return m_sceneInfo; }

  // While the guide locks the screen, Process stops after the map's own
  // processing. Null (the default) means never locked.
  static void SetGuideLockQuery(bool (*isLocking)());
  static bool IsGuideLocking();

 protected:
  // Applies the scene's dialog set through the dialog manager.
  void ApplySceneDialogs();

  SCENE_BASEINFO m_sceneInfo;
  std::unique_ptr<IGameMapObj> m_pMap;
  bool m_bLoaded = false;
  bool m_bActive = false;
  int m_iSceneID = -1;
  CMyPos m_posMoveStart;
  CMyPos m_posMoveTarget;
  bool m_bFading = true;
  uint32_t m_uVeilColour = 0xFF000000u;
  IActionCtrl* m_pAction = nullptr;  // owned; deleted through IActionManager::KillAction
  std::deque<CMyPos> m_dragHistory;
  int m_iLastDragTick = 0;
  int m_iCallCount = 0;

 private:
  void Drag(const CMyPos& offset);
  void StartInertia();
  void Zoom(int direction);
  void OnWorldState(const void* packet);
  void OnCityChanges(const void* packet);
};
