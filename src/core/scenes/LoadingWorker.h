#pragma once
// The loading scene's one worker thread: received replies are queued by the
// frame loop and parsed on the worker strictly in arrival order, so two
// replies never race on the game state.
#include <json/json.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

class CLoadingWorker {
 public:
  using Handler = std::function<void(const Json::Value&)>;

  explicit CLoadingWorker(Handler handler);
  // Stops the worker (the queue is parsed to its end first).
  ~CLoadingWorker();
  CLoadingWorker(const CLoadingWorker&) = delete;
  CLoadingWorker& operator=(const CLoadingWorker&) = delete;

  // Post and Stop are called from one thread (the frame loop's).
  // Queues a copy of the reply; starts the worker when none runs. False when
  // no thread can be started (the reply is then parsed here, at once).
  bool Post(const Json::Value& reply);
  // Waits until every queued reply has been parsed.
  void WaitIdle();
  // Parses what is queued, then ends the worker and joins it.
  void Stop();

 private:
  static int ThreadMain(void* self);
  void Run();

  Handler m_handler;
  std::mutex m_lock;
  std::condition_variable m_wake;  // work queued or stop asked
  std::condition_variable m_idle;  // queue empty and nothing being parsed
  std::deque<Json::Value> m_queue;
  bool m_busy = false;
  bool m_stop = false;
  bool m_running = false;
  unsigned m_threadId = 0;
};
