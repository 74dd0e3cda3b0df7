// The test runner's own check, kept in the smallest test program: a suite
// that shares a process and should not is found. Its tests run only when
// K5_TEST_RUNNER_CHECK is set (CTest's support/SharedProcessCheck sets it and
// reads what the runner says); otherwise they are skipped.
#include <gtest/gtest.h>

#include <cstdlib>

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

}  // namespace testrunner_test
