#pragma once
// How every benchmark program runs and ends: the benchmarks its command line
// picks, reported on the console, then the figures it prints after them,
// and an exit status that says whether every benchmark ran as it claims. A
// benchmark that stopped with an error (its program did not start, its
// road did not go through, the state it measured was not the one it names)
// measured nothing worth a figure, and a check that runs the benchmarks
// must see that from the status alone.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

namespace benchrun {

// The console's report, keeping the benchmarks that stopped with an error.
class CheckedReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override;
  // "NAME: the error" for each, in the order they ran.
  const std::vector<std::string>& Errors() const { return m_errors; }

 private:
  std::vector<std::string> m_errors;
};

// The library set up from the command line; false when it holds arguments
// the library does not know (it names them).
bool Start(int* argc, char** argv);
// Runs the benchmarks the command line picks; how many ran.
size_t RunAll(CheckedReporter& reporter);
// Ends the library. The exit status: 1 when no benchmark ran or one stopped
// with an error (each named on standard error), else 0.
int Finish(const CheckedReporter& reporter, size_t ran);

// The three in turn, report (when given) printing its figures before the
// end; 1 for a bad command line.
int Run(int argc, char** argv, CheckedReporter& reporter, const std::function<void()>& report = nullptr);

}  // namespace benchrun
