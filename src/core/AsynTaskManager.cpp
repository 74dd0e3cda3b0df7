/*
 * Hands out numbered locks and threads and keeps each behind a unique_ptr in a map, so a pointer
 * looked up under m_mapsLock stays the same while the map changes. The blocking waits for a lock
 * or for a running thread happen after m_mapsLock is released; joins are serialised by m_joinLock,
 * taken before m_mapsLock where both are needed. Thread records are never erased, so an id still
 * works after its thread has ended.
 */
#include "core/AsynTaskManager.h"

#include <new>
#include <system_error>
#include <vector>

CAsynTaskManager::~CAsynTaskManager() { joinAllThreads(); }

void CAsynTaskManager::joinAllThreads() {
  std::lock_guard<std::mutex> join(m_joinLock);
  std::vector<ThreadDelegate*> records;
  {
    std::lock_guard<std::mutex> guard(m_mapsLock);
    for (auto& entry : m_threads) records.push_back(entry.second.get());
  }
  // Joined from a copy of the pointers, without m_mapsLock: a worker may still need that lock to
  // enter or leave a critical section before it can end. A thread cannot join itself, hence the id
  // test.
  for (ThreadDelegate* rec : records) {
    if (rec->thread.joinable() && rec->thread.get_id() != std::this_thread::get_id()) rec->thread.join();
  }
}

unsigned CAsynTaskManager::newCriticalSection() {
  std::unique_ptr<std::mutex> lock(new (std::nothrow) std::mutex);
  if (!lock) return 0;
  std::lock_guard<std::mutex> guard(m_mapsLock);
  // Counted up before use: the first handle is 1, which leaves 0 for failure.
  const unsigned handle = ++m_lastLock;
  m_locks[handle] = std::move(lock);
  return handle;
}

bool CAsynTaskManager::delCriticalSection(unsigned handle) {
  std::lock_guard<std::mutex> guard(m_mapsLock);
  return m_locks.erase(handle) > 0;
}

std::mutex* CAsynTaskManager::FindLock(unsigned handle) {
  std::lock_guard<std::mutex> guard(m_mapsLock);
  auto it = m_locks.find(handle);
  return it == m_locks.end() ? nullptr : it->second.get();
}

bool CAsynTaskManager::enterCriticalSection(unsigned handle) {
  std::mutex* lock = FindLock(handle);
  if (!lock) return false;
  lock->lock();
  return true;
}

bool CAsynTaskManager::leaveCriticalSection(unsigned handle) {
  std::mutex* lock = FindLock(handle);
  if (!lock) return false;
  lock->unlock();
  return true;
}

bool CAsynTaskManager::createThread(int (*fn)(void*), void* param, unsigned& id) {
  std::unique_ptr<ThreadDelegate> record(new (std::nothrow) ThreadDelegate);
  if (!record) return false;
  ReapFinished();
  record->fn = fn;
  record->param = param;
  ThreadDelegate* rec = record.get();
  {
    std::lock_guard<std::mutex> guard(m_mapsLock);
    // Written before the thread starts, so fn can already read its own id through param.
    id = ++m_lastThread;
    m_threads[id] = std::move(record);
  }
  try {
    rec->thread = std::thread([rec] {
      rec->self.store(std::this_thread::get_id());
      if (rec->fn) rec->fn(rec->param);
      rec->finished.store(true);
    });
  } catch (const std::system_error&) {
    // The record and its id remain, but its thread is not joinable, so a later join returns at
    // once.
    rec->finished.store(true);
    return false;
  }
  return true;
}

void CAsynTaskManager::ReapFinished() {
  // A join of a running thread may hold the join lock for long; the sweep
  // then simply waits for the next call.
  std::unique_lock<std::mutex> join(m_joinLock, std::try_to_lock);
  if (!join.owns_lock()) return;
  std::lock_guard<std::mutex> guard(m_mapsLock);
  for (auto& entry : m_threads) {
    ThreadDelegate& rec = *entry.second;
    if (rec.finished.load() && rec.thread.joinable()) rec.thread.join();
  }
}

bool CAsynTaskManager::joinThread(unsigned id) {
  ThreadDelegate* rec = nullptr;
  {
    std::lock_guard<std::mutex> guard(m_mapsLock);
    auto it = m_threads.find(id);
    if (it == m_threads.end()) return false;
    rec = it->second.get();
  }
  // Tested before m_joinLock is taken: another thread may hold that lock while waiting for this
  // one.
  if (rec->self.load() == std::this_thread::get_id()) return false;
  std::lock_guard<std::mutex> join(m_joinLock);
  if (rec->thread.joinable()) rec->thread.join();
  return true;
}

bool CAsynTaskManager::HasThread(unsigned id) {
  std::lock_guard<std::mutex> guard(m_mapsLock);
  return m_threads.count(id) > 0;
}

bool CAsynTaskManager::terminateThread(unsigned id) { return HasThread(id); }
bool CAsynTaskManager::stopThread(unsigned id) { return HasThread(id); }
bool CAsynTaskManager::resumeThread(unsigned id) { return HasThread(id); }

IAsynTaskManager* getAsynTaskManager() {
  static CAsynTaskManager manager;
  return &manager;
}
