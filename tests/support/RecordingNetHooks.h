/*
 * Counts loading calls in atomics and appends the other calls to containers guarded by one mutex.
 * Timer calls are recorded in both modes; the constructor's flag only decides whether they are
 * also passed on to the base class.
 */
#pragma once
// Stands in for the game around the network client: records the loading
// overlay, lock-screen and manor-cache calls (from any thread). Timers go to
// the real system event controller unless recordTimers is set.
#include <atomic>
#include <map>
#include <mutex>
#include <vector>

#include "core/net/NetClientHooks.h"

namespace testsupport {

class RecordingNetHooks : public INetClientHooks {
 public:
  explicit RecordingNetHooks(bool recordTimers) : m_recordTimers(recordTimers) { SetNetClientHooks(this); }
  ~RecordingNetHooks() override { SetNetClientHooks(nullptr); }

  int SetTimer(int (*fn)(int, void*), int intervalMs, void* data) override {
    std::lock_guard<std::mutex> guard(lock);
    // When recording, ids run 1, 2, 3 and fn is never called, so a test that wants the timer to
    // fire must call it itself.
    const int id = m_recordTimers ? ++lastTimer : INetClientHooks::SetTimer(fn, intervalMs, data);
    timersSet.push_back(id);
    // Pushed under the same lock as the id, so timersSet[i] and timerIntervals[i] describe the
    // same call.
    timerIntervals.push_back(intervalMs);
    return id;
  }
  void KillTimer(int id) override {
    std::lock_guard<std::mutex> guard(lock);
    timersKilled.push_back(id);
    if (!m_recordTimers) INetClientHooks::KillTimer(id);
  }
  void StartLoading(int timeoutMs) override {
    startLoading.fetch_add(1);
    lastLoadingTimeout.store(timeoutMs);
  }
  void EndLoading() override { endLoading.fetch_add(1); }
  void LockScreen(int kind) override {
    std::lock_guard<std::mutex> guard(lock);
    locks.push_back(kind);
  }
  void StoreManorDetail(unsigned id, const Json::Value& reply) override {
    std::lock_guard<std::mutex> guard(lock);
    manors[id] = reply;
  }

  // Returns a copy made under the lock, which the caller can walk while other threads add more.
  std::vector<int> Locks() {
    std::lock_guard<std::mutex> guard(lock);
    return locks;
  }

  // Guards the containers and lastTimer. It is not recursive, so do not call Locks while holding
  // it.
  std::mutex lock;
  std::atomic<int> startLoading{0};
  std::atomic<int> endLoading{0};
  std::atomic<int> lastLoadingTimeout{0};
  std::vector<int> locks;
  std::vector<int> timersSet;
  std::vector<int> timerIntervals;
  std::vector<int> timersKilled;
  std::map<unsigned, Json::Value> manors;
  int lastTimer = 0;

 private:
  bool m_recordTimers;
};

}  // namespace testsupport
