/*
 * Keeps a global list of running actions and steps each one per frame, turning elapsed time into a
 * position or value for its listener. Starting an action stamps the clock and appends an entry;
 * the frame call walks the entries, and each step computes the current point, calls the listener
 * and tells whether it was the last. A finished action only leaves the list, and deleting it stays
 * with its owner. Callbacks may start, restart or delete actions, so entries are tracked by serial
 * number and not by address alone.
 */
#include "core/Action.h"

#include <algorithm>
#include <vector>

#include "engine/BaseFunc.h"

namespace {

struct Entry {
  IActionCtrl* action;
  // Tells an action from a later one that got the same address after the
  // first was deleted inside a callback.
  uint64_t serial;
};

// Never destroyed, so an action deleted late at exit still finds the list.
std::vector<Entry>& RunningActions() {
  static auto* list = new std::vector<Entry>();
  return *list;
}

uint64_t g_nextSerial = 1;

bool IsRunning(uint64_t serial) {
  const auto& list = RunningActions();
  return std::any_of(list.begin(), list.end(), [&](const Entry& e) { return e.serial == serial; });
}

void RemoveSerial(uint64_t serial) {
  auto& list = RunningActions();
  list.erase(std::remove_if(list.begin(), list.end(), [&](const Entry& e) { return e.serial == serial; }),
             list.end());
}

}  // namespace

CActionImp::~CActionImp() { IActionManager::RemoveAction(this); }

void CActionImp::initActionInfo(OBJ_ACTION_INFO& info, SPEED_TYPE speed) {
  m_info = info;
  m_speed = speed;
  m_iSteps = 0;
  m_iStartTick = TimeGetTime();
  IActionManager::AddAction(this);
}

// Turns the elapsed share p of the duration into a curve factor f. From 0 to 200 over 1000 ms, at
// 250 ms p is 0.25: linear gives 50, ease-in 12.5, ease-out 87.5 and ease-in-out 25.
float CActionImp::getCurValue(float from, float to, uint32_t now) const {
  if (m_info.iDuration <= 0) return to;
  const int32_t elapsed = static_cast<int32_t>(now - m_iStartTick);
  const float p = static_cast<float>(elapsed) / static_cast<float>(m_info.iDuration);
  float f = p;
  switch (m_speed) {
    case SPEED_EASE_IN:
      f = p * p;
      break;
    case SPEED_EASE_OUT:
      f = p * (2.0f - p);
      break;
    case SPEED_EASE_IN_OUT:
      f = (2.0f * p < 1.0f) ? 2.0f * p * p : 1.0f - 2.0f * (1.0f - p) * (1.0f - p);
      break;
    default:
      break;
  }
  return from + (to - from) * f;
}

bool CActionImp::Process() {
  ++m_iSteps;
  uint32_t now = TimeGetTime();
  if (m_info.bSmooth) {
    const double nominal = static_cast<double>(m_iStartTick) + 30.0 * m_iSteps;
    // With start 1000, step 10 and the clock at 1400, nominal is 1300 and now becomes about 1360,
    // so a late frame moves the action less far ahead.
    now = static_cast<uint32_t>(static_cast<int64_t>(0.4 * nominal + 0.6 * TimeGetTime()));
  }
  const int32_t elapsed = static_cast<int32_t>(now - m_iStartTick);
  // A duration of zero or less makes the first step the final one.
  const bool running = elapsed >= 0 && elapsed < m_info.iDuration;

  OBJ_ACTIONPOS_INFO pos;
  if (m_info.iType == ACTION_MOVE) {
    if (running) {
      pos.x = static_cast<int>(getCurValue(static_cast<float>(m_info.iStartX), static_cast<float>(m_info.iEndX), now));
      pos.y = static_cast<int>(getCurValue(static_cast<float>(m_info.iStartY), static_cast<float>(m_info.iEndY), now));
      pos.z = static_cast<int>(getCurValue(static_cast<float>(m_info.iStartZ), static_cast<float>(m_info.iEndZ), now));
    } else {
      // The end is copied, not computed, so a late last frame cannot overshoot it.
      pos.x = m_info.iEndX;
      pos.y = m_info.iEndY;
      pos.z = m_info.iEndZ;
    }
  } else if (m_info.iType == ACTION_VALUE) {
    pos.fValue = running ? getCurValue(m_info.fStartValue, m_info.fEndValue, now) : m_info.fEndValue;
  } else {
    // An unknown type leaves the list without any callback.
    return true;
  }
  const bool finished = !running;
  // The listener may delete this action: nothing of it is touched afterwards.
  if (IActionListenner* listener = m_info.pListener) listener->ActionCallBack(this, pos, finished);
  return finished;
}

void IActionManager::AddAction(IActionCtrl* action) {
  if (action) RunningActions().push_back(Entry{action, g_nextSerial++});
}

void IActionManager::ProcessAllActions() {
  // Walk a snapshot from the last action down; look each one up again, since
  // a callback may kill or start actions anywhere in the list.
  const std::vector<Entry> snapshot = RunningActions();
  for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
    if (!IsRunning(it->serial)) continue;
    // Removing by serial keeps a new entry that the callback added by restarting this same action.
    if (it->action->Process()) RemoveSerial(it->serial);
  }
}

void IActionManager::KillAction(IActionCtrl*& action) {
  if (!action) return;
  // Forgotten before the delete, so the list never holds a dangling pointer, whatever the action's
  // own destructor does.
  RemoveAction(action);
  delete action;
  action = nullptr;
}

void IActionManager::RemoveAction(IActionCtrl* action) {
  auto& list = RunningActions();
  list.erase(std::remove_if(list.begin(), list.end(), [&](const Entry& e) { return e.action == action; }),
             list.end());
}

size_t IActionManager::RunningCount() { return RunningActions().size(); }

bool IActionManager::IsRunningFor(const IActionListenner* listener) {
  const auto& list = RunningActions();
  // A null listener yields false, even if actions without a listener are running.
  return listener && std::any_of(list.begin(), list.end(),
                                 [&](const Entry& e) { return e.action->GetListener() == listener; });
}

IActionCtrl* get_MoveAction_2D(int x0, int y0, int x1, int y1, int durationMs,
                               IActionListenner* listener, SPEED_TYPE speed, bool smooth) {
  auto* action = new CActionImp();
  IActionCtrl::OBJ_ACTION_INFO info;
  info.iType = IActionCtrl::ACTION_MOVE;
  info.iDuration = durationMs;
  info.pListener = listener;
  info.iStartX = x0;
  info.iStartY = y0;
  info.iEndX = x1;
  info.iEndY = y1;
  info.bSmooth = smooth;
  // The clock starts here, but the first callback comes with the next ProcessAllActions.
  action->initActionInfo(info, speed);
  return action;
}
