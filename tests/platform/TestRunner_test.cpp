// The test runner's own checks, kept in the smallest test program: a suite
// that shares a process and should not is found, whether a test leaves
// something behind or a thread running (the GL driver's own workers are no
// test's). Their tests run only when
// K5_TEST_RUNNER_CHECK is set (CTest's support/SharedProcessCheck and
// support/SharedThreadCheck set it and read what the runner says); otherwise
// they are skipped.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <thread>

#include "EngineDevice.h"
#include "SharedProcess.h"
#include "SkipOrFailInCI.h"

namespace testrunner_test {

bool Checking() { return std::getenv("K5_TEST_RUNNER_CHECK") != nullptr; }

// The threads of the process, the driver's among them.
size_t TaskCount() {
  std::error_code ec;
  const std::filesystem::directory_iterator tasks("/proc/self/task", ec);
  return ec ? 0 : static_cast<size_t>(std::distance(tasks, std::filesystem::directory_iterator()));
}

SHARES_A_PROCESS(RunnerSharedCheck);

// The first leaves something behind in the process; the second fails where
// it finds it, and passes alone.
TEST(RunnerSharedCheck, LeavesAMark) {
  if (!Checking()) GTEST_SKIP() << "K5_TEST_RUNNER_CHECK is not set";
  setenv("K5_TEST_RUNNER_MARK", "1", 1);
}

TEST(RunnerSharedCheck, FailsAfterTheMark) {
  if (!Checking()) GTEST_SKIP() << "K5_TEST_RUNNER_CHECK is not set";
  EXPECT_EQ(std::getenv("K5_TEST_RUNNER_MARK"), nullptr);
}

SHARES_A_PROCESS(RunnerThreadCheck);

// The first starts the GL driver, whose worker threads (as many as
// LP_NUM_THREADS asks) serve it to the process's end: they are not the
// test's. The second leaves a thread of its own running (till the process
// ends); the third would run beside it.
TEST(RunnerThreadCheck, StartsTheDriver) {
  if (!Checking()) GTEST_SKIP() << "K5_TEST_RUNNER_CHECK is not set";
  const size_t before = TaskCount();
  if (!testsupport::StartEngineDevice()) {
    SKIP_OR_FAIL_IN_CI("no headless OpenGL ES context");
  }
  const char* workers = std::getenv("LP_NUM_THREADS");
  if (workers && std::atoi(workers) > 0) {
    EXPECT_GT(TaskCount(), before) << "the driver started no worker threads";
  }
}

TEST(RunnerThreadCheck, LeavesAThread) {
  if (!Checking()) GTEST_SKIP() << "K5_TEST_RUNNER_CHECK is not set";
  std::thread([] { pause(); }).detach();
}

TEST(RunnerThreadCheck, RunsAfterIt) {
  if (!Checking()) GTEST_SKIP() << "K5_TEST_RUNNER_CHECK is not set";
}

}  // namespace testrunner_test
