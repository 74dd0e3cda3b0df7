#pragma once
// A test whose drawing context or window cannot start skips on a machine
// that lacks the driver or display, but fails in CI (CI set, as CI services
// set it): CI has both, and a skip there would report success
// for a path that never ran.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace testsupport {

inline bool InCI() {
  const char* ci = std::getenv("CI");
  return ci && *ci && std::strcmp(ci, "false") != 0 && std::strcmp(ci, "0") != 0;
}

}  // namespace testsupport

#define SKIP_OR_FAIL_IN_CI(reason)                                         \
  do {                                                                     \
    if (testsupport::InCI()) {                                             \
      FAIL() << (reason) << ": CI must run this test";                     \
    } else {                                                               \
      GTEST_SKIP() << (reason);                                            \
    }                                                                      \
  } while (0)
