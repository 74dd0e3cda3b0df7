/*
 * Runs the benchmarks the command line picks and turns the outcome into an exit status. Start
 * comes first, then RunAll, then Finish, which shuts the library down and reads the errors the
 * reporter gathered during the runs.
 */
#include "BenchRun.h"

#include <errno.h>

#include <cstdio>

#include "platform/GLView.h"

namespace benchrun {

void CheckedReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    if (run.error_occurred) m_errors.push_back(run.benchmark_name() + ": " + run.error_message);
  }
  ConsoleReporter::ReportRuns(runs);
}

bool Start(int* argc, char** argv) {
  // The benchmarks draw as the program does.
  platform::AskForTwoRasteriserThreads();
  benchmark::Initialize(argc, argv);
  // Initialize takes the flags it knows out of argv and lowers *argc, so what still follows the
  // program's name is unknown.
  return !benchmark::ReportUnrecognizedArguments(*argc, argv);
}

size_t RunAll(CheckedReporter& reporter) { return benchmark::RunSpecifiedBenchmarks(&reporter); }

int Finish(const CheckedReporter& reporter, size_t ran) {
  benchmark::Shutdown();
  // A filter that matches nothing leaves no errors either, and would otherwise pass as success.
  if (ran == 0) {
    std::fprintf(stderr, "%s: no benchmark ran\n", program_invocation_short_name);
    return 1;
  }
  for (const std::string& error : reporter.Errors())
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, error.c_str());
  return reporter.Errors().empty() ? 0 : 1;
}

int Run(int argc, char** argv, CheckedReporter& reporter, const std::function<void()>& report) {
  if (!Start(&argc, argv)) return 1;
  const size_t ran = RunAll(reporter);
  if (report) report();
  return Finish(reporter, ran);
}

}  // namespace benchrun
