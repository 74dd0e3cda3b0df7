#pragma once
// Move actions: time-driven tweens that carry a point (or one value) from a
// start to an end along a speed curve and report every step to a listener.
// The frame loop steps all running actions once per frame.
#include <cstddef>
#include <cstdint>

enum SPEED_TYPE : int {
  SPEED_LINEAR = 0,
  SPEED_EASE_IN = 1,      // quadratic, accelerating
  SPEED_EASE_OUT = 2,     // quadratic, decelerating
  SPEED_EASE_IN_OUT = 3,  // accelerating then decelerating
};

// What a listener receives on every step.
struct OBJ_ACTIONPOS_INFO {
  int x = 0;
  int y = 0;
  int z = 0;
  float fValue = 1.0f;
};

class IActionCtrl;

class IActionListenner {
 public:
  virtual ~IActionListenner() = default;
  virtual void ActionCallBack(IActionCtrl* action, OBJ_ACTIONPOS_INFO& pos, bool finished) = 0;
};

class IActionCtrl {
 public:
  enum ACTION_TYPE { ACTION_MOVE = 0, ACTION_VALUE = 1 };

  struct OBJ_ACTION_INFO {
    int iType = ACTION_MOVE;
    int iDuration = 0;  // milliseconds
    IActionListenner* pListener = nullptr;
    int iStartX = 0, iStartY = 0, iStartZ = 0;
    int iEndX = 0, iEndY = 0, iEndZ = 0;
    float fStartValue = 0.0f, fEndValue = 0.0f;  // value actions only
    // Blends a nominal 30 ms frame into the real clock to even out irregular
    // frames.
    bool bSmooth = false;
  };

  // The owner deletes an action; the manager only forgets a finished one.
  virtual ~IActionCtrl() = default;
  // Starts the action now and puts it among the running ones.
  virtual void initActionInfo(OBJ_ACTION_INFO& info, SPEED_TYPE speed) = 0;
  // One step; true on the final one, which reports the exact end.
  virtual bool Process() = 0;
  // Who receives the steps; null when nobody does.
  virtual IActionListenner* GetListener() const { return nullptr; }
};

class CActionImp : public IActionCtrl {
 public:
  CActionImp() = default;
  // Leaves the running list, so deleting an action that still runs is safe.
  ~CActionImp() override;
  CActionImp(const CActionImp&) = delete;
  CActionImp& operator=(const CActionImp&) = delete;

  void initActionInfo(OBJ_ACTION_INFO& info, SPEED_TYPE speed) override;
  bool Process() override;
  IActionListenner* GetListener() const override { return m_info.pListener; }

  // The curve between from and to at the time now (milliseconds).
  float getCurValue(float from, float to, uint32_t now) const;

 private:
  OBJ_ACTION_INFO m_info;
  uint32_t m_iStartTick = 0;
  SPEED_TYPE m_speed = SPEED_LINEAR;
  int m_iSteps = 0;
};

class IActionManager {
 public:
  static void AddAction(IActionCtrl* action);
  // Steps every running action once. Actions started by a callback wait for
  // the next frame; actions killed by a callback are not stepped any more.
  static void ProcessAllActions();
  // Stops an action early: forgets it, deletes it and nulls the pointer.
  static void KillAction(IActionCtrl*& action);
  // Forgets an action without deleting it (every entry of it).
  static void RemoveAction(IActionCtrl* action);
  static size_t RunningCount();
  // True while a running action reports its steps to the listener.
  static bool IsRunningFor(const IActionListenner* listener);
};

// A running move action from (x0, y0) to (x1, y1); the caller owns it.
IActionCtrl* get_MoveAction_2D(int x0, int y0, int x1, int y1, int durationMs,
                               IActionListenner* listener, SPEED_TYPE speed, bool smooth);
