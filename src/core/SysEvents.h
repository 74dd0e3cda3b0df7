#pragma once
// The system event controller: the last touch event, the queue of touch
// events that wait for the next frame, one pinch (scale) and one move event,
// and the millisecond timers. Main thread only; nothing is locked.
#include <deque>
#include <map>
#include <vector>

#include "core/MyPos.h"

struct TOUCHPOS_INFO {
  CMyPos posPrev;  // location at the previous platform report
  CMyPos posCur;   // current location (landscape screen pixels)
};

enum TOUCH_STATE { TOUCH_BEGAN = 0, TOUCH_MOVED = 1, TOUCH_ENDED = 2 };

// One touch event, copied by value everywhere. Single-touch code uses
// element 0 of vecTouchPos.
struct TOUCH_EVENT_INFO {
  int iTouchCount = 0;
  int iState = TOUCH_BEGAN;
  std::vector<TOUCHPOS_INFO> vecTouchPos;
};

class ISysTimerDelegate {
 public:
  virtual ~ISysTimerDelegate() = default;
  virtual int OnTimer(int timerId, void* data) {
    (void)timerId;
    (void)data;
    return 1;
  }
};

typedef int (*SysTimerFunc)(int timerId, void* data);

class ISysEventController {
 public:
  virtual ~ISysEventController() = default;

  virtual bool pushTouchEvent(TOUCH_EVENT_INFO& event) = 0;
  // Copies the front event; false (argument untouched) when the queue is empty.
  virtual bool read_FrontTouchEvent(TOUCH_EVENT_INFO& event) = 0;
  virtual bool remove_FrontTouchEvent() = 0;
  virtual bool setLastTouchEvent(TOUCH_EVENT_INFO& event) = 0;
  // Available from the first touch on.
  virtual bool getLastTouchEvent(TOUCH_EVENT_INFO& event) = 0;
  // Marks a stored move as read; true only for an offset other than (0, 0).
  virtual bool getMoveEvent(CMyPos& offset) = 0;
  virtual void setMoveEvent(CMyPos& offset) = 0;
  // +1 fingers apart, -1 together.
  virtual void setScaleEvent(int direction) = 0;
  virtual bool getScaleEvent(int& direction) = 0;
  // Ends one frame's input: a scale or move event that has been read is
  // dropped, an unread one survives; the touch queue is emptied.
  virtual void clearTouchEvent() = 0;

  virtual void processTimer(int now) = 0;
  // Both forms take the smallest free id from 1 up; timers repeat until killed.
  virtual int setTimer(SysTimerFunc func, int intervalMs, void* data) = 0;
  virtual int setTimer(ISysTimerDelegate* delegate, int intervalMs, void* data) = 0;
  virtual void killTimer(int timerId) = 0;

  // The average offset of all touches of a moved event, truncated; false for
  // any other state.
  static bool TouchEvent2MoveOff(TOUCH_EVENT_INFO& event, CMyPos& offset);
};

class CSysEventController : public ISysEventController {
 public:
  struct TIMER_INFO {
    int iTimerID = 0;
    int bDelegate = 0;  // 1: pDelegate is called, 0: pFunc
    SysTimerFunc pFunc = nullptr;
    ISysTimerDelegate* pDelegate = nullptr;
    int iLastTick = -1;  // -1 until the first pass has seen the timer
    void* pData = nullptr;
    int iInterval = 0;
  };

  bool pushTouchEvent(TOUCH_EVENT_INFO& event) override;
  bool read_FrontTouchEvent(TOUCH_EVENT_INFO& event) override;
  bool remove_FrontTouchEvent() override;
  bool setLastTouchEvent(TOUCH_EVENT_INFO& event) override;
  bool getLastTouchEvent(TOUCH_EVENT_INFO& event) override;
  bool getMoveEvent(CMyPos& offset) override;
  void setMoveEvent(CMyPos& offset) override;
  void setScaleEvent(int direction) override;
  bool getScaleEvent(int& direction) override;
  void clearTouchEvent() override;

  void processTimer(int now) override;
  int setTimer(SysTimerFunc func, int intervalMs, void* data) override;
  int setTimer(ISysTimerDelegate* delegate, int intervalMs, void* data) override;
  void killTimer(int timerId) override;

 private:
  int AddTimer(TIMER_INFO info);
  void Fire(const TIMER_INFO& timer);

  TOUCH_EVENT_INFO m_lastTouch;
  CMyPos m_moveOffset;
  int m_scaleDirection = 0;
  bool m_moveSet = false;
  bool m_moveRead = false;
  bool m_lastSet = false;
  bool m_scaleSet = false;
  bool m_scaleRead = false;
  std::deque<TOUCH_EVENT_INFO> m_touchQueue;
  std::map<int, TIMER_INFO> m_timers;
};

ISysEventController* getSysEvents();

// True when the last touch event seen ended (the finger was lifted); false
// before any touch.
bool IsTapUp();
