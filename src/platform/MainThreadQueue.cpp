/*
 * Keeps one process-wide queue behind a mutex: posting appends a task, running empties the queue
 * and calls what it held.
 */
#include "platform/MainThreadQueue.h"

#include <deque>
#include <mutex>
#include <utility>

namespace platform {
namespace {

std::mutex& QueueLock() {
  static std::mutex lock;
  return lock;
}

std::deque<std::function<void()>>& Queue() {
  static std::deque<std::function<void()>> queue;
  return queue;
}

}  // namespace

void PostToMainThread(std::function<void()> task) {
  if (!task) return;
  std::lock_guard<std::mutex> guard(QueueLock());
  Queue().push_back(std::move(task));
}

size_t RunMainThreadTasks() {
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard<std::mutex> guard(QueueLock());
    // Swapping lets the tasks run unlocked; a task that posts another would otherwise deadlock on
    // this mutex.
    batch.swap(Queue());
  }
  for (auto& task : batch) task();
  return batch.size();
}

}  // namespace platform
