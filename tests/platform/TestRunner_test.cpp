// The test runner's own checks, kept in the smallest test program: a suite
// that shares a process and should not is found, whether a test leaves
// something behind or a thread running. Their tests run only when
// K5_TEST_RUNNER_CHECK is set (CTest's support/SharedProcessCheck and
// support/SharedThreadCheck set it and read what the runner says); otherwise
// they are skipped.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

#include "SharedProcess.h"

namespace testrunner_test {

bool Checking() { return std::getenv("K5_TEST_RUNNER_CHECK") != nullptr; }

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

// The first leaves a thread running (till the process ends); the second
// would run beside it.
TEST(RunnerThreadCheck, LeavesAThread) {
  if (!Checking()) GTEST_SKIP() << "K5_TEST_RUNNER_CHECK is not set";
  std::thread([] { pause(); }).detach();
}

TEST(RunnerThreadCheck, RunsAfterIt) {
  if (!Checking()) GTEST_SKIP() << "K5_TEST_RUNNER_CHECK is not set";
}

}  // namespace testrunner_test
