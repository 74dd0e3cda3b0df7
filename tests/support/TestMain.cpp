// The test programs' entry point: each selected test runs in a process of
// its own, forked from the program once it has started.
//
// The game's services are process-wide singletons (dialogs live until exit,
// settings and tables are global), so a test must begin in a fresh process.
// Starting the program anew for every test (loading its libraries, running
// its static set-up, reading the options) costs more than most tests do;
// instead the program starts once and forks a child per test. The parent
// runs no test and touches none of the game's services (it only sets up
// libraries every child would set up alike), and it is still single-threaded
// when it forks, so each child begins exactly where a fresh process would: it
// makes its own root, runs its one test, and exits the way a test program
// always has (static destructors, the sanitizers' leak check). The selected
// tests of a suite marked SHARES_A_PROCESS (SharedProcess.h) run one after
// another in one child instead; each reports its result as it ends.
//
// A single selected test runs in the process itself (a debugger sees it as it
// always did); K5_TEST_IN_PROCESS=1 runs every selected test in one process.
// K5_TEST_TIMEOUT (seconds, 300 by default) ends a child whose test takes
// longer.
// K5_TEST_SHARD "i/n" keeps every n-th of the selected tests from the i-th
// (from 0): CTest runs a long suite as several such shares.
// K5_TEST_LIST_SHARED set: prints the suites that share a process.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <iconv.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ServerZygote.h"
#include "SharedProcess.h"
#include "TestRoot.h"
#include "ThreadWatch.h"
#include "core/GameThreads.h"
#include "platform/HttpGlobal.h"
#include "platform/RecordingSoundEngine.h"

namespace testsupport {
namespace {

// GoogleTest's filter syntax: "positive[:positive...][-negative[:...]]",
// each pattern a glob over "Suite.Name" with * and ?.
bool GlobMatches(const char* pattern, const char* text) {
  while (*pattern && *pattern != ':') {
    if (*pattern == '*') {
      for (const char* rest = text;; ++rest) {
        if (GlobMatches(pattern + 1, rest)) return true;
        if (!*rest) return false;
      }
    }
    if (!*text || (*pattern != '?' && *pattern != *text)) return false;
    ++pattern;
    ++text;
  }
  return !*text;
}

bool AnyPatternMatches(const std::string& patterns, const std::string& name) {
  size_t start = 0;
  while (true) {
    if (GlobMatches(patterns.c_str() + start, name.c_str())) return true;
    const size_t colon = patterns.find(':', start);
    if (colon == std::string::npos) return false;
    start = colon + 1;
  }
}

bool FilterSelects(const std::string& filter, const std::string& name) {
  const size_t dash = filter.find('-');
  std::string positive = filter.substr(0, dash);
  if (positive.empty()) positive = "*";
  if (!AnyPatternMatches(positive, name)) return false;
  return dash == std::string::npos || !AnyPatternMatches(filter.substr(dash + 1), name);
}

// As GoogleTest has it: a name that starts with DISABLED_, or whose part
// after a slash (a parameterised test's) does.
bool IsDisabled(const std::string& name) {
  return name.rfind("DISABLED_", 0) == 0 || name.find("/DISABLED_") != std::string::npos;
}

std::vector<std::string> SelectedTests() {
  const std::string filter = GTEST_FLAG_GET(filter);
  const bool withDisabled = GTEST_FLAG_GET(also_run_disabled_tests);
  std::vector<std::string> names;
  const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
  for (int s = 0; s < unit.total_test_suite_count(); ++s) {
    const ::testing::TestSuite& suite = *unit.GetTestSuite(s);
    for (int t = 0; t < suite.total_test_count(); ++t) {
      const ::testing::TestInfo& info = *suite.GetTestInfo(t);
      const std::string name = std::string(suite.name()) + "." + info.name();
      if (!withDisabled && (IsDisabled(suite.name()) || IsDisabled(info.name()))) continue;
      if (FilterSelects(filter, name)) names.push_back(name);
    }
  }
  // K5_TEST_SHARD "i/n": the i-th (from 0) of n shares of the selection.
  int shard = 0, shards = 1;
  const char* share = std::getenv("K5_TEST_SHARD");
  if (share && std::sscanf(share, "%d/%d", &shard, &shards) == 2 && shards > 1 && shard >= 0 && shard < shards) {
    std::vector<std::string> mine;
    for (size_t i = static_cast<size_t>(shard); i < names.size(); i += static_cast<size_t>(shards)) mine.push_back(names[i]);
    names.swap(mine);
  }
  return names;
}

// A test ends the way the program does: libcurl is set up on the main thread
// before any test can start a transfer thread (the server-list download the
// login scene starts), and every thread the game started is stopped and
// joined before the process exits and tears the TLS library down under it.
class GameThreadsEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { platform::HttpGlobalInit(); }
  void TearDown() override { StopGameThreads(); }
};

int RunHere() {
  RootDir();
  ::testing::AddGlobalTestEnvironment(new GameThreadsEnvironment);
  return RUN_ALL_TESTS();
}

// What LeakSanitizer prints when its tracer, not the program, failed: the
// leak check at exit could not run. It has been seen on a loaded machine at
// the exit of tests that had passed.
constexpr char kTracerFailed[] = "LeakSanitizer has encountered a fatal error";

// How a child ended, and what it reported of each of its tests as it ended.
struct Outcome {
  bool passed = false;         // exited normally with every test reported passed
  bool runnerFailed = false;   // no child could be started
  bool tracerFailed = false;   // the leak checker's tracer failed at exit
  std::vector<std::string> passedTests, failedTests;
  std::string why;             // for a failure: how the child ended
  bool AllReportedPassed(size_t count) const { return failedTests.empty() && passedTests.size() == count; }
};

// The runner's end of a pipe from a child: reads what is there and hands it
// to the kind of pipe it is; closes at the pipe's end.
class ChildPipe {
 public:
  explicit ChildPipe(int fd) : m_fd(fd) {}
  virtual ~ChildPipe() { Close(); }
  ChildPipe(const ChildPipe&) = delete;
  ChildPipe& operator=(const ChildPipe&) = delete;
  int fd() const { return m_fd; }

  // True when what was read counted (see Take).
  bool Pump() {
    char buffer[4096];
    const ssize_t n = read(m_fd, buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return false;
    if (n <= 0) {
      Close();
      return false;
    }
    return Take(buffer, static_cast<size_t>(n));
  }
  // After the child's exit: what is left, without waiting for processes it
  // may have left behind that hold the pipe open.
  void Drain() {
    if (m_fd < 0) return;
    fcntl(m_fd, F_SETFL, fcntl(m_fd, F_GETFL) | O_NONBLOCK);
    while (m_fd >= 0) {
      pollfd p{m_fd, POLLIN, 0};
      if (poll(&p, 1, 0) <= 0) break;
      Pump();
    }
    Close();
  }

 protected:
  virtual bool Take(const char* bytes, size_t size) = 0;

 private:
  void Close() {
    if (m_fd >= 0) close(m_fd);
    m_fd = -1;
  }
  int m_fd;
};

// Copies the child's error output through, looking for the tracer's failure.
class ErrorPipe : public ChildPipe {
 public:
  using ChildPipe::ChildPipe;
  bool tracerFailed() const { return m_tracerFailed; }

 protected:
  bool Take(const char* bytes, size_t size) override {
    for (size_t done = 0; done < size;) {
      const ssize_t w = write(STDERR_FILENO, bytes + done, size - done);
      if (w < 0 && errno != EINTR) break;
      if (w > 0) done += static_cast<size_t>(w);
    }
    // The marker may straddle two reads: keep a tail as long as it.
    m_tail.append(bytes, size);
    if (m_tail.find(kTracerFailed) != std::string::npos) m_tracerFailed = true;
    if (m_tail.size() > sizeof kTracerFailed) m_tail.erase(0, m_tail.size() - sizeof kTracerFailed);
    return false;
  }

 private:
  bool m_tracerFailed = false;
  std::string m_tail;
};

// Reads the lines a child writes as each of its tests ends, "P Suite.Name"
// or "F Suite.Name", into the outcome; what counts is a test's result.
class ResultPipe : public ChildPipe {
 public:
  ResultPipe(int fd, Outcome& outcome) : ChildPipe(fd), m_outcome(outcome) {}

 protected:
  bool Take(const char* bytes, size_t size) override {
    m_pending.append(bytes, size);
    bool any = false;
    for (size_t end; (end = m_pending.find('\n')) != std::string::npos; m_pending.erase(0, end + 1)) {
      if (end < 2) continue;
      (m_pending[0] == 'P' ? m_outcome.passedTests : m_outcome.failedTests).push_back(m_pending.substr(2, end - 2));
      any = true;
    }
    return any;
  }

 private:
  Outcome& m_outcome;
  std::string m_pending;
};

// Whether no more than `count` threads of the test's own run (ThreadWatch.h),
// given a thread that was joined a moment ago the time to leave the
// process's list of threads.
bool AtMostOwnThreadsRun(int count) {
  for (int attempt = 0; attempt < 1000; ++attempt) {
    if (OwnThreadCount() <= count) return true;
    usleep(1000);
  }
  return false;
}

// In a child: tells the runner of each test as it ends. In a process that
// runs several tests, a test that ends with more threads than it started
// with fails: the next test would run beside them. The GL driver's worker
// threads are not counted: they serve the driver to the process's end. Threads its suite's
// set-up started (a network client logged in once for the suite) are
// there when each test starts and serve them all; the suite's fixture sees
// that each test starts from a quiet one. A test is not blamed for a thread
// an earlier test left.
class ResultWriter : public ::testing::EmptyTestEventListener {
 public:
  ResultWriter(int fd, bool shared) : m_fd(fd), m_shared(shared) {}
  void OnTestStart(const ::testing::TestInfo&) override {
    if (m_shared) m_threadsAtStart = OwnThreadCount();
  }
  void OnTestEnd(const ::testing::TestInfo& info) override {
    const std::string name = std::string(info.test_suite_name()) + "." + info.name();
    bool failed = info.result()->Failed();
    if (m_shared && !AtMostOwnThreadsRun(m_threadsAtStart)) {
      std::fprintf(stderr,
                   "test: %s left a thread running (%s); tests that share a process must stop the threads they "
                   "start\n",
                   name.c_str(), OwnThreadNames().c_str());
      failed = true;
    }
    const std::string line = std::string(failed ? "F " : "P ") + name + "\n";
    if (write(m_fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) std::perror("test: result pipe");
  }

 private:
  int m_fd;
  bool m_shared;
  int m_threadsAtStart = 1;
};

// Waits for the child, passing its error output through and collecting its
// results (into the outcome the result pipe fills); ends it when a test has
// taken longer than the time allowed.
void Await(pid_t child, ErrorPipe& errors, ResultPipe& results, size_t tests, int timeoutSeconds,
           Outcome& outcome) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
  int status = 0;
  bool ended = false;
  while (!ended) {
    const pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child) break;
    if (done < 0 && errno != EINTR) {
      outcome.why = "lost (waitpid failed)";
      ended = true;
      break;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      outcome.why = "no result after " + std::to_string(timeoutSeconds) + " s: ended";
      ended = true;
      break;
    }
    pollfd p[3] = {{errors.fd(), POLLIN, 0}, {results.fd(), POLLIN, 0}, {pidfd, POLLIN, 0}};
    // Without a pidfd (an old kernel) the child's exit is looked for often.
    const int wait = pidfd >= 0 ? static_cast<int>(std::min<long long>(left.count(), 1000)) : 2;
    if (poll(p, 3, wait) <= 0) continue;
    if (p[0].revents & (POLLIN | POLLHUP)) errors.Pump();
    // Each test has the whole time allowed from the end of the one before.
    if ((p[1].revents & (POLLIN | POLLHUP)) && results.Pump())
      deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  }
  if (pidfd >= 0) close(pidfd);
  errors.Drain();
  results.Drain();
  outcome.tracerFailed = errors.tracerFailed();
  if (ended) return;
  if (WIFEXITED(status)) {
    if (WEXITSTATUS(status) == 0) {
      outcome.passed = outcome.AllReportedPassed(tests);
      if (!outcome.passed) {
        outcome.why = outcome.failedTests.empty() ? "exited without a result for each of its tests"
                                                  : "a test failed its end's check";
      }
      return;
    }
    outcome.why = "exit code " + std::to_string(WEXITSTATUS(status));
  } else if (WIFSIGNALED(status)) {
    outcome.why = std::string("killed by ") + strsignal(WTERMSIG(status));
  } else {
    outcome.why = "ended abnormally";
  }
}

int TimeoutSeconds() {
  const char* text = std::getenv("K5_TEST_TIMEOUT");
  const int seconds = text ? std::atoi(text) : 0;
  return seconds > 0 ? seconds : 300;
}

#if defined(__SANITIZE_ADDRESS__)
extern "C" int __lsan_do_recoverable_leak_check();
#endif
// The leak checker at each child's exit reads every global of the program.
// Pages of them the parent never touched cost each child a fault apiece; one
// check here, before the first fork, maps them once for all the children.
void PrepareLeakChecks() {
#if defined(__SANITIZE_ADDRESS__)
  __lsan_do_recoverable_leak_check();
#endif
}

// What every child would otherwise do alike, done once here: the bundle's
// file list for the roots, the HTTP library's set-up (once per process; a
// child finds it done), and the character-set converters the game opens,
// held open so that their modules stay loaded for the children instead of
// being loaded and dropped again by every conversion. None of it starts a
// thread.
// (The converters are kept where the leak checker sees them held.)
iconv_t g_heldConverters[3];

void PrepareChildren() {
  PrepareRoots();
  platform::HttpGlobalInit();
  const std::pair<const char*, const char*> pairs[] = {{"UTF-8", "GB18030"}, {"UTF-16LE", "UTF-8"}, {"UTF-16BE", "CP936"}};
  static_assert(std::size(pairs) == std::size(g_heldConverters));
  for (size_t i = 0; i < std::size(pairs); ++i) g_heldConverters[i] = iconv_open(pairs[i].first, pairs[i].second);
}

std::string SuiteOf(const std::string& test) { return test.substr(0, test.find('.')); }

// Consecutive selected tests of a suite that shares a process run in one
// child; every other test in a child of its own.
std::vector<std::vector<std::string>> Batches(const std::vector<std::string>& tests) {
  std::vector<std::vector<std::string>> batches;
  for (const std::string& name : tests) {
    const std::string suite = SuiteOf(name);
    if (!batches.empty() && SuiteIsShared(suite) && SuiteOf(batches.back().front()) == suite) {
      batches.back().push_back(name);
    } else {
      batches.push_back({name});
    }
  }
  return batches;
}

class Runner {
 public:
  Runner() : m_parent(getpid()), m_timeout(TimeoutSeconds()) {}

  // 0 when every test passed, 1 when one failed. A child never returns.
  int Run(const std::vector<std::string>& tests) {
    size_t failedTests = 0;
    for (const std::vector<std::string>& batch : Batches(tests)) {
      const Outcome outcome = RunWithRetries(batch);
      if (outcome.runnerFailed) return 1;
      if (outcome.passed) continue;
      if (batch.size() == 1) {
        Fail(batch.front(), outcome.why);
        ++failedTests;
        continue;
      }
      // A shared process failed: which test, and whether it fails alone.
      const std::string suite = SuiteOf(batch.front());
      std::printf("[  RUNNER  ] %zu tests of %s in one process: %s; each runs again alone\n", batch.size(),
                  suite.c_str(), outcome.why.c_str());
      bool named = false;
      for (const std::string& name : batch) {
        const Outcome alone = RunWithRetries({name});
        if (alone.runnerFailed) return 1;
        const bool failedShared =
            std::find(outcome.failedTests.begin(), outcome.failedTests.end(), name) != outcome.failedTests.end();
        if (!alone.passed) {
          Fail(name, alone.why);
        } else if (failedShared) {
          Fail(name, "failed in one process with other tests of its suite and passes alone: " + suite +
                         " must not share a process");
        } else {
          continue;
        }
        ++failedTests;
        named = true;
      }
      if (!named) {
        Fail(suite, outcome.why + " with its tests in one process, each of which passes alone: " + suite +
                        " must not share a process");
        failedTests += batch.size();
      }
    }
    std::printf("[  RUNNER  ] %zu tests in %zu processes: %zu passed, %zu failed\n", tests.size(), m_children,
                tests.size() - std::min(failedTests, tests.size()), failedTests);
    for (const std::string& f : m_failed) std::printf("[  RUNNER  ] failed: %s\n", f.c_str());
    return m_failed.empty() ? 0 : 1;
  }

 private:
  void Fail(const std::string& what, const std::string& why) {
    std::printf("[  RUNNER  ] %s failed: %s\n", what.c_str(), why.c_str());
    m_failed.push_back(what + " (" + why + ")");
  }

  // A batch whose tests passed and then lost the leak check at exit to the
  // tracer runs again, up to twice more (on a machine loaded past thirty
  // runnable tasks the tracer was seen to fail twice running); any other
  // failure stands.
  Outcome RunWithRetries(const std::vector<std::string>& batch) {
    for (int attempt = 1;; ++attempt) {
      Outcome outcome = RunInAChild(batch);
      if (outcome.passed || outcome.runnerFailed) return outcome;
      if (attempt < 3 && outcome.tracerFailed && outcome.AllReportedPassed(batch.size())) {
        std::printf("[  RUNNER  ] %s passed, then the leak checker's tracer failed at exit: running again\n",
                    batch.size() == 1 ? batch.front().c_str() : SuiteOf(batch.front()).c_str());
        continue;
      }
      return outcome;
    }
  }

  Outcome RunInAChild(const std::vector<std::string>& batch) {
    Outcome outcome;
    int errorPipe[2], resultPipe[2];
    if (pipe(errorPipe) != 0 || pipe(resultPipe) != 0) {
      std::perror("test runner: pipe");
      outcome.runnerFailed = true;
      return outcome;
    }
    std::fflush(nullptr);  // nothing buffered may be printed twice
    const pid_t child = fork();
    if (child < 0) {
      std::perror("test runner: fork");
      outcome.runnerFailed = true;
      return outcome;
    }
    if (child == 0) RunTheBatch(batch, errorPipe, resultPipe);
    ++m_children;
    close(errorPipe[1]);
    close(resultPipe[1]);
    ErrorPipe errors(errorPipe[0]);
    ResultPipe results(resultPipe[0], outcome);
    Await(child, errors, results, batch.size(), m_timeout, outcome);
    std::fflush(nullptr);
    return outcome;
  }

  // In the child: runs the batch and ends the way a test program always has
  // (static destructors, the sanitizers' leak check).
  [[noreturn]] void RunTheBatch(const std::vector<std::string>& batch, const int errorPipe[2],
                                const int resultPipe[2]) {
    // Ends with the runner (ctest's time-out, an interrupted run).
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != m_parent) _exit(1);
    close(errorPipe[0]);
    close(resultPipe[0]);
    dup2(errorPipe[1], STDERR_FILENO);
    close(errorPipe[1]);
    fcntl(resultPipe[1], F_SETFD, FD_CLOEXEC);
    std::string filter;
    for (const std::string& name : batch) filter += (filter.empty() ? "" : ":") + name;
    GTEST_FLAG_SET(filter, filter);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResultWriter(resultPipe[1], batch.size() > 1));
    std::exit(RunHere());
  }

  const pid_t m_parent;
  const int m_timeout;
  size_t m_children = 0;
  std::vector<std::string> m_failed;
};

// In the parent: 0 when every test passed, 1 when one failed.
int RunInChildren(const std::vector<std::string>& tests) {
  PrepareChildren();
  if (ThreadCount() != 1) {
    std::fprintf(stderr,
                 "test runner: the program started a thread before its tests ran; a forked test would inherit "
                 "it half-copied. Start threads inside the tests.\n");
    return 1;
  }
  PrepareLeakChecks();
  return Runner().Run(tests);
}

}  // namespace
}  // namespace testsupport

int main(int argc, char** argv) {
  testsupport::NoteStartingCode();
  // The software GL driver runs on the calling thread (repeatable pixels, no
  // worker threads racing the sanitizers) and keeps no shader cache on disk
  // (whose writer is a thread of its own). The game's sounds go to a silent
  // engine unless a test installs its own (the OpenAL engine's tests make
  // theirs, which never open a device either).
  setenv("LP_NUM_THREADS", "0", 0);
  setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  platform::SetDefaultSoundEngine([]() -> std::unique_ptr<platform::ISoundEngine> {
    return std::make_unique<platform::RecordingSoundEngine>();
  });
  ::testing::InitGoogleTest(&argc, argv);
  if (std::getenv("K5_TEST_LIST_SHARED")) {
    std::fputs(testsupport::SharedSuites().c_str(), stdout);
    return 0;
  }
  testsupport::InstallRootTearDown();
  std::error_code ec;
  if (!GTEST_FLAG_GET(list_tests) && !std::filesystem::is_directory(K5_TEST_BUNDLE_DIR, ec)) {
    std::fprintf(stderr, "the sample bundle is not built (%s): cmake --build <build folder> --target bundle\n",
                 K5_TEST_BUNDLE_DIR);
    return 1;
  }

  const char* inProcess = std::getenv("K5_TEST_IN_PROCESS");
  if (GTEST_FLAG_GET(list_tests) || (inProcess && *inProcess && *inProcess != '0')) return testsupport::RunHere();
  const std::vector<std::string> tests = testsupport::SelectedTests();
  if (tests.size() <= 1) {
    // A share of one test runs that test alone, not the whole filter.
    GTEST_FLAG_SET(filter, tests.empty() ? std::string("-*") : tests.front());
    return testsupport::RunHere();
  }
  testsupport::OfferServerZygote();
  const int result = testsupport::RunInChildren(tests);
  testsupport::WithdrawServerZygote();  // in the runner only; a child leaves it
  return result;
}

#if defined(__SANITIZE_ADDRESS__)
// At exit every object file of the program hands its globals back to the
// address sanitizer, which marks each one's memory as plain again: hundreds
// of thousands of globals here (the undefined-behaviour checks' records
// among them), and in a forked test every page of the sanitizer's map of them
// is copied from the runner before it is written. Only a library that is
// unloaded needs its globals handed back; the test programs end with them,
// so a test keeps them checked to its last instruction instead. (This
// program's own definition takes the place of the sanitizer's.)
extern "C" void __asan_unregister_globals(void* /*globals*/, unsigned long /*count*/) {}
#endif
