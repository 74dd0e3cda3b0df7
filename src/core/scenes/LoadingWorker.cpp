/*
 * Runs the handler on one thread that the first Post starts and Stop joins. One mutex guards the
 * queue and the state flags, but is released while the handler runs, so the frame loop can go on
 * queuing. A later Post starts a new thread.
 */
#include "core/scenes/LoadingWorker.h"

#include <utility>

#include "core/AsynTaskManager.h"

CLoadingWorker::CLoadingWorker(Handler handler) : m_handler(std::move(handler)) {}

CLoadingWorker::~CLoadingWorker() { Stop(); }

bool CLoadingWorker::Post(const Json::Value& reply) {
  {
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_running) {
      m_queue.push_back(reply);
      m_wake.notify_one();
      return true;
    }
    // Queued before the thread exists, so Run finds the reply without a wake-up.
    m_queue.push_back(reply);
    m_stop = false;
    m_running = true;
  }
  unsigned id = 0;
  if (getAsynTaskManager()->createThread(&CLoadingWorker::ThreadMain, this, id)) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_threadId = id;
    return true;
  }
  // No thread: parse on the caller's thread rather than lose the reply.
  std::deque<Json::Value> pending;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    m_running = false;
    pending.swap(m_queue);
  }
  for (const Json::Value& value : pending) m_handler(value);
  return false;
}

int CLoadingWorker::ThreadMain(void* self) {
  static_cast<CLoadingWorker*>(self)->Run();
  return 0;
}

void CLoadingWorker::Run() {
  std::unique_lock<std::mutex> guard(m_lock);
  for (;;) {
    m_wake.wait(guard, [this] { return m_stop || !m_queue.empty(); });
    if (m_queue.empty()) break;  // stop asked and nothing left
    Json::Value value = std::move(m_queue.front());
    m_queue.pop_front();
    // The queue may be empty while its last reply is still being parsed; this flag keeps WaitIdle
    // waiting until then.
    m_busy = true;
    guard.unlock();
    m_handler(value);
    guard.lock();
    m_busy = false;
    if (m_queue.empty()) m_idle.notify_all();
  }
  m_idle.notify_all();
}

void CLoadingWorker::WaitIdle() {
  std::unique_lock<std::mutex> guard(m_lock);
  m_idle.wait(guard, [this] { return !m_running || (m_queue.empty() && !m_busy); });
}

void CLoadingWorker::Stop() {
  unsigned id = 0;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_running) return;
    m_stop = true;
    m_wake.notify_one();
    id = m_threadId;
  }
  // Joined without the lock, which Run needs to finish the queue.
  getAsynTaskManager()->joinThread(id);
  std::lock_guard<std::mutex> guard(m_lock);
  m_running = false;
  m_threadId = 0;
}
