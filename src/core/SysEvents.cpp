#include "core/SysEvents.h"

#include <cstdint>
#include <exception>

#include "engine/BaseFunc.h"

bool ISysEventController::TouchEvent2MoveOff(TOUCH_EVENT_INFO& event, CMyPos& offset) {
  if (event.iState != TOUCH_MOVED) return false;
  double sumX = 0.0;
  double sumY = 0.0;
  int count = 0;
  for (int i = 0; i < event.iTouchCount && i < static_cast<int>(event.vecTouchPos.size()); ++i) {
    const TOUCHPOS_INFO& t = event.vecTouchPos[i];
    sumX += static_cast<double>(t.posCur.x) - t.posPrev.x;
    sumY += static_cast<double>(t.posCur.y) - t.posPrev.y;
    ++count;
  }
  // An event that claims more touches than it carries averages the ones it has.
  offset.x = count ? static_cast<int>(sumX / count) : 0;
  offset.y = count ? static_cast<int>(sumY / count) : 0;
  return true;
}

bool CSysEventController::pushTouchEvent(TOUCH_EVENT_INFO& event) {
  m_touchQueue.push_back(event);
  return true;
}

bool CSysEventController::read_FrontTouchEvent(TOUCH_EVENT_INFO& event) {
  if (m_touchQueue.empty()) return false;
  event = m_touchQueue.front();
  return true;
}

bool CSysEventController::remove_FrontTouchEvent() {
  if (m_touchQueue.empty()) return false;
  m_touchQueue.pop_front();
  return true;
}

bool CSysEventController::setLastTouchEvent(TOUCH_EVENT_INFO& event) {
  m_lastTouch = event;
  m_lastSet = true;
  return true;
}

bool CSysEventController::getLastTouchEvent(TOUCH_EVENT_INFO& event) {
  if (!m_lastSet) return false;
  event = m_lastTouch;
  return true;
}

bool CSysEventController::getMoveEvent(CMyPos& offset) {
  if (!m_moveSet) return false;
  offset = m_moveOffset;
  m_moveRead = true;
  return offset.x != 0 || offset.y != 0;
}

void CSysEventController::setMoveEvent(CMyPos& offset) {
  m_moveOffset = offset;
  m_moveSet = true;
}

void CSysEventController::setScaleEvent(int direction) {
  m_scaleDirection = direction;
  m_scaleSet = true;
}

bool CSysEventController::getScaleEvent(int& direction) {
  if (!m_scaleSet) return false;
  direction = m_scaleDirection;
  m_scaleRead = true;
  return true;
}

void CSysEventController::clearTouchEvent() {
  if (m_scaleRead) m_scaleSet = false;
  if (m_moveRead) m_moveSet = false;
  m_moveOffset = CMyPos();
  m_scaleRead = false;
  m_touchQueue.clear();
}

void CSysEventController::processTimer(int now) {
  if (m_timers.empty()) return;
  // A callback may kill or set timers, its own or others: walk a snapshot of
  // the ids and look each one up again before touching it, so a killed timer
  // is never fired or written and a timer set during the pass waits for the
  // next one.
  std::vector<int> ids;
  ids.reserve(m_timers.size());
  for (const auto& entry : m_timers) ids.push_back(entry.first);
  try {
    for (auto id = ids.rbegin(); id != ids.rend(); ++id) {
      auto it = m_timers.find(*id);
      if (it == m_timers.end()) continue;
      TIMER_INFO& timer = it->second;
      if (timer.iLastTick == -1) {
        timer.iLastTick = now;
        continue;
      }
      // Unsigned difference: the millisecond clock wraps after about 49 days.
      const uint32_t elapsed = static_cast<uint32_t>(now) - static_cast<uint32_t>(timer.iLastTick);
      if (static_cast<int64_t>(elapsed) < timer.iInterval) continue;
      // Restart the period before the call, so that a callback that throws
      // is not due again at once and cannot starve the timers below it.
      timer.iLastTick = now;
      const TIMER_INFO fired = timer;
      Fire(fired);
    }
  } catch (const std::exception& e) {
    LogMsg("timer callback failed: %s", e.what());
  } catch (...) {
    LogMsg("timer callback failed");
  }
}

void CSysEventController::Fire(const TIMER_INFO& timer) {
  if (timer.bDelegate) {
    if (timer.pDelegate) timer.pDelegate->OnTimer(timer.iTimerID, timer.pData);
  } else if (timer.pFunc) {
    timer.pFunc(timer.iTimerID, timer.pData);
  }
}

int CSysEventController::AddTimer(TIMER_INFO info) {
  int id = 1;
  for (const auto& entry : m_timers) {
    if (entry.first != id) break;
    ++id;
  }
  info.iTimerID = id;
  info.iLastTick = -1;
  m_timers[id] = info;
  return id;
}

int CSysEventController::setTimer(SysTimerFunc func, int intervalMs, void* data) {
  TIMER_INFO info;
  info.bDelegate = 0;
  info.pFunc = func;
  info.pData = data;
  info.iInterval = intervalMs;
  return AddTimer(info);
}

int CSysEventController::setTimer(ISysTimerDelegate* delegate, int intervalMs, void* data) {
  TIMER_INFO info;
  info.bDelegate = 1;
  info.pDelegate = delegate;
  info.pData = data;
  info.iInterval = intervalMs;
  return AddTimer(info);
}

void CSysEventController::killTimer(int timerId) { m_timers.erase(timerId); }

ISysEventController* getSysEvents() {
  static CSysEventController controller;
  return &controller;
}

bool IsTapUp() {
  TOUCH_EVENT_INFO last;
  return getSysEvents()->getLastTouchEvent(last) && last.iState == TOUCH_ENDED;
}
