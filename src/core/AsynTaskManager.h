#pragma once
// The program's one thread and lock service. Callers never hold platform
// objects: a lock is a numbered handle, a thread a numbered id.
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

class IAsynTaskManager {
 public:
  // Creates a lock; its handle (1, 2, ..., never reused), or 0 on failure.
  virtual unsigned newCriticalSection() = 0;
  virtual bool delCriticalSection(unsigned handle) = 0;
  // Lock and unlock; false for a handle not given out. The lock is not
  // recursive: entering it twice on one thread blocks for ever.
  virtual bool enterCriticalSection(unsigned handle) = 0;
  virtual bool leaveCriticalSection(unsigned handle) = 0;
  // Runs fn(param) once on a new thread; writes its id (1, 2, ...) to id.
  virtual bool createThread(int (*fn)(void*), void* param, unsigned& id) = 0;
  // Threads cannot be forced from outside; these only tell whether the id
  // was given out.
  virtual bool terminateThread(unsigned id) = 0;
  virtual bool stopThread(unsigned id) = 0;
  virtual bool resumeThread(unsigned id) = 0;
  // Waits until the thread's function has returned. False for an unknown id
  // or when called from that thread itself.
  virtual bool joinThread(unsigned id) = 0;

 protected:
  virtual ~IAsynTaskManager() = default;
};

class CAsynTaskManager : public IAsynTaskManager {
 public:
  CAsynTaskManager() = default;
  // Waits for every thread still running, then releases every lock.
  ~CAsynTaskManager() override;
  CAsynTaskManager(const CAsynTaskManager&) = delete;
  CAsynTaskManager& operator=(const CAsynTaskManager&) = delete;

  unsigned newCriticalSection() override;
  bool delCriticalSection(unsigned handle) override;
  bool enterCriticalSection(unsigned handle) override;
  bool leaveCriticalSection(unsigned handle) override;
  bool createThread(int (*fn)(void*), void* param, unsigned& id) override;
  bool terminateThread(unsigned id) override;
  bool stopThread(unsigned id) override;
  bool resumeThread(unsigned id) override;
  bool joinThread(unsigned id) override;
  // Waits for every thread started so far (except the caller); their
  // owners must have told them to stop.
  void joinAllThreads();

 private:
  struct ThreadDelegate {
    int (*fn)(void*) = nullptr;
    void* param = nullptr;
    std::thread thread;
    std::atomic<bool> finished{false};
    std::atomic<std::thread::id> self{};  // set by the thread when it starts
  };

  std::mutex* FindLock(unsigned handle);
  bool HasThread(unsigned id);
  // Joins threads whose function has returned, so that finished threads do
  // not keep their stacks; their records stay.
  void ReapFinished();

  unsigned m_lastLock = 0;
  unsigned m_lastThread = 0;
  std::map<unsigned, std::unique_ptr<std::mutex>> m_locks;
  std::map<unsigned, std::unique_ptr<ThreadDelegate>> m_threads;
  // Guards the two maps: worker threads take locks while the main thread
  // starts further workers.
  std::mutex m_mapsLock;
  // Serialises joins (an owner's joinThread against the sweep of finished
  // threads); never taken while m_mapsLock is held.
  std::mutex m_joinLock;
};

IAsynTaskManager* getAsynTaskManager();

// Holds a lock of the thread service for one scope.
class CCriticalSectionGuard {
 public:
  explicit CCriticalSectionGuard(unsigned handle) : m_handle(handle) {
    getAsynTaskManager()->enterCriticalSection(m_handle);
  }
  ~CCriticalSectionGuard() { getAsynTaskManager()->leaveCriticalSection(m_handle); }
  CCriticalSectionGuard(const CCriticalSectionGuard&) = delete;
  CCriticalSectionGuard& operator=(const CCriticalSectionGuard&) = delete;

 private:
  unsigned m_handle;
};
