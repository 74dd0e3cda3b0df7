/*
 * Posts tasks to the main thread queue and pumps it by hand with RunMainThreadTasks, whose result
 * is the number of tasks it ran.
 */
#include "SharedProcess.h"
#include "platform/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace mainthreadqueue_test {

SHARES_A_PROCESS(MainThreadQueueTest);

TEST(MainThreadQueueTest, TasksOfWorkersRunInOrderOnTheThreadThatPumps) {
  std::vector<int> ran;
  std::vector<std::thread::id> threads;
  std::thread worker([&] {
    for (int i = 0; i < 3; ++i)
      platform::PostToMainThread([&, i] {
        ran.push_back(i);
        threads.push_back(std::this_thread::get_id());
      });
  });
  // Joining first means all three posts are in the queue, so an empty ran shows that posting alone
  // runs nothing.
  worker.join();
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(platform::RunMainThreadTasks(), 3u);
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
  for (const auto& id : threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(MainThreadQueueTest, ATaskPostedByATaskWaitsForTheNextPump) {
  int second = 0;
  platform::PostToMainThread([&] { platform::PostToMainThread([&] { ++second; }); });
  platform::PostToMainThread(nullptr);  // ignored
  // The count is 1 because the null task is not counted and the inner one is queued only while
  // this pump runs.
  EXPECT_EQ(platform::RunMainThreadTasks(), 1u);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(platform::RunMainThreadTasks(), 1u);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(platform::RunMainThreadTasks(), 0u);
}

}  // namespace mainthreadqueue_test
