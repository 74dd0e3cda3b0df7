#pragma once
// Every test runs in a process of its own (the game's services are
// process-wide), unless its suite says otherwise: SHARES_A_PROCESS(Suite)
// lets the test runner run the suite's selected tests one after another in
// one process, which saves the start and the end of a process per test (the
// leak check at exit above all).
//
// Mark a suite only where its tests can follow one another in one process:
// none reads what an earlier one left behind (a service's state, a setting,
// a table, a dialog, a thread) and none leaves anything the leak check at
// exit would count. Before marking one, run it in one process in both
// builds, in definition order and shuffled with a few seeds
// (K5_TEST_IN_PROCESS=1, then with --gtest_shuffle --gtest_random_seed=N),
// and in a whole loaded run: a suite that passes alone can still lose a
// race with an earlier test's late reply.
// For a parameterised suite, name the fixture (the instantiation's prefix is
// ignored). A test in a shared process fails when it ends with more
// threads than it started with: they would run beside the next test (the GL
// driver's worker threads, which serve it to the process's end, are not
// counted: ThreadWatch.h). A
// thread its suite's set-up starts (the network client of a suite that logs
// in once) serves every test; such a suite's fixture starts each test with
// nothing of an earlier one in flight (testsupport::SettleConnection). When a
// shared process fails, the runner runs each of its tests again alone and
// fails the run either way, saying so, so a suite that stops meeting this is
// found rather than hidden.
#include <string>

namespace testsupport {

bool MarkSuiteShared(const char* suite);
// The marked suites, one name per line (the test programs print it when
// K5_TEST_LIST_SHARED is set: CTest's estimate of a suite's cost reads it).
std::string SharedSuites();
// `suite` as GoogleTest names it ("Prefix/Fixture" for a parameterised one).
bool SuiteIsShared(const std::string& suite);

}  // namespace testsupport

#define SHARES_A_PROCESS(suite) \
  [[maybe_unused]] static const bool k5SharesAProcess_##suite = ::testsupport::MarkSuiteShared(#suite)
