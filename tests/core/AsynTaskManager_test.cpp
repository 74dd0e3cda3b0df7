/*
 * Checks the task manager's numbered locks and threads. Both are named by ids that count up from
 * 1, and calls with an unknown id return false. Threads take a plain function and a pointer, so
 * what the pointer names must outlive the thread; the tests make sure of it by joining, by polling
 * a result or by letting the manager's destructor wait.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "SharedProcess.h"
#include "core/AsynTaskManager.h"

namespace asyntaskmanager_test {

SHARES_A_PROCESS(AsynTaskManager);

TEST(AsynTaskManager, LockHandlesCountUpAndAreNeverReused) {
  CAsynTaskManager tasks;
  EXPECT_EQ(1u, tasks.newCriticalSection());
  EXPECT_EQ(2u, tasks.newCriticalSection());
  EXPECT_TRUE(tasks.delCriticalSection(1));
  // The count goes on past the deleted handle, so an old copy of 1 cannot come to name a different
  // lock.
  EXPECT_EQ(3u, tasks.newCriticalSection());

  EXPECT_FALSE(tasks.delCriticalSection(1));
  // Handles never given out fail at once instead of blocking.
  EXPECT_FALSE(tasks.enterCriticalSection(1));
  EXPECT_FALSE(tasks.enterCriticalSection(77));
  EXPECT_FALSE(tasks.leaveCriticalSection(77));
  EXPECT_TRUE(tasks.enterCriticalSection(2));
  EXPECT_TRUE(tasks.leaveCriticalSection(2));
}

// Two threads each add 20000 to a plain long. Without exclusion some additions would overwrite
// each other and the sum would fall short of 40000.
TEST(AsynTaskManager, LockExcludesOtherThreads) {
  CAsynTaskManager tasks;
  const unsigned lock = tasks.newCriticalSection();
  long counter = 0;
  auto work = [&] {
    for (int i = 0; i < 20000; ++i) {
      tasks.enterCriticalSection(lock);
      ++counter;
      tasks.leaveCriticalSection(lock);
    }
  };
  std::thread a(work), b(work);
  a.join();
  b.join();
  EXPECT_EQ(40000, counter);
}

struct Probe {
  std::atomic<bool> ran{false};
  std::thread::id where;
  void* seen = nullptr;
};

int RecordCall(void* param) {
  Probe* probe = static_cast<Probe*>(param);
  probe->where = std::this_thread::get_id();
  probe->seen = param;
  // Stored last: whoever reads true here also sees the two plain fields written above.
  probe->ran.store(true);
  return 0;
}

TEST(AsynTaskManager, ThreadRunsFunctionWithParameterElsewhere) {
  CAsynTaskManager tasks;
  Probe first, second;
  unsigned id = 0;
  ASSERT_TRUE(tasks.createThread(RecordCall, &first, id));
  EXPECT_EQ(1u, id);
  ASSERT_TRUE(tasks.joinThread(id));
  EXPECT_TRUE(first.ran.load());
  EXPECT_EQ(&first, first.seen);
  EXPECT_NE(std::this_thread::get_id(), first.where);

  // The second thread gets id 2 although the first has ended.
  ASSERT_TRUE(tasks.createThread(RecordCall, &second, id));
  EXPECT_EQ(2u, id);
  ASSERT_TRUE(tasks.joinThread(id));
  EXPECT_TRUE(second.ran.load());

  // Finished threads keep their records.
  EXPECT_TRUE(tasks.stopThread(1));
  EXPECT_TRUE(tasks.resumeThread(2));
  EXPECT_TRUE(tasks.terminateThread(2));
  EXPECT_TRUE(tasks.joinThread(1));
  EXPECT_FALSE(tasks.stopThread(3));
  EXPECT_FALSE(tasks.joinThread(3));
}

struct SelfJoin {
  CAsynTaskManager* tasks = nullptr;
  std::atomic<int> result{0};
};

int JoinSelf(void* param) {
  auto* state = static_cast<SelfJoin*>(param);
  // The thread's own id is 1; joining itself must refuse, not deadlock.
  state->result.store(state->tasks->joinThread(1) ? 1 : 2);
  return 0;
}

TEST(AsynTaskManager, ThreadCannotJoinItself) {
  CAsynTaskManager tasks;
  SelfJoin state;
  state.tasks = &tasks;
  unsigned id = 0;
  ASSERT_TRUE(tasks.createThread(JoinSelf, &state, id));
  // Zero means no answer yet, 1 that the join went through and 2 that it was refused. The loop
  // gives the thread 5000 sleeps of a millisecond, about five seconds, to answer.
  for (int i = 0; i < 5000 && state.result.load() == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(2, state.result.load());
}

int SleepBriefly(void* param) {
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  static_cast<std::atomic<bool>*>(param)->store(true);
  return 0;
}

// Nothing joins the thread, so the closing brace of the inner block has to wait for it. The flag
// is declared outside that block because the thread writes it while the manager is being
// destroyed.
TEST(AsynTaskManager, DestructionWaitsForRunningThreads) {
  std::atomic<bool> done{false};
  {
    CAsynTaskManager tasks;
    unsigned id = 0;
    ASSERT_TRUE(tasks.createThread(SleepBriefly, &done, id));
  }
  EXPECT_TRUE(done.load());
}

TEST(AsynTaskManager, ServiceIsOneInstance) {
  EXPECT_EQ(getAsynTaskManager(), getAsynTaskManager());
  EXPECT_NE(0u, getAsynTaskManager()->newCriticalSection());
}

}  // namespace asyntaskmanager_test
