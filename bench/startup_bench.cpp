// Start-up's check of every file of the built bundle against its list (read
// and CRC-32 of each), against a whole headless start of the program (one
// frame), which includes it. Goal: the check makes a start at most 1.2
// times as long as it would be without it; the ratio, of the wall times per
// run of the two, is printed after the runs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "BenchRun.h"
#include "platform/FileList.h"
#include "platform/Paths.h"

namespace {

// The built bundle's root (bundle/App's parent) and the program beside it.
const std::filesystem::path kRoot = std::filesystem::path(K5_BENCH_BUNDLE_DIR).parent_path();
const std::filesystem::path kProgram = kRoot.parent_path() / "k5client";

double g_checkSeconds = 0;
double g_startSeconds = 0;

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_CheckBundleFiles(benchmark::State& state) {
  platform::SetRootDir(kRoot.string());
  int runs = 0;
  const auto began = std::chrono::steady_clock::now();
  for (auto _ : state) {
    const std::string fault = platform::CheckInstalledFiles();
    if (!fault.empty()) state.SkipWithError(fault.c_str());
    ++runs;
  }
  if (runs > 0) g_checkSeconds = Seconds(std::chrono::steady_clock::now() - began) / runs;
}
BENCHMARK(BM_CheckBundleFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HeadlessStart(benchmark::State& state) {
  const std::string command = "ALSOFT_DRIVERS=null " + kProgram.string() + " --headless --frames 1 --root " +
                              kRoot.string() + " >/dev/null 2>&1";
  int runs = 0;
  const auto began = std::chrono::steady_clock::now();
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("the program did not start and end cleanly");
    ++runs;
  }
  if (runs > 0) g_startSeconds = Seconds(std::chrono::steady_clock::now() - began) / runs;
}
BENCHMARK(BM_HeadlessStart)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchrun::CheckedReporter reporter;
  return benchrun::Run(argc, argv, reporter, [] {
    if (g_checkSeconds <= 0 || g_startSeconds <= g_checkSeconds) return;
    std::printf("a headless start with the file check / without it: %.3f (%.1f ms of %.1f ms; goal: 1.2 or less)\n",
                g_startSeconds / (g_startSeconds - g_checkSeconds), 1000 * g_checkSeconds, 1000 * g_startSeconds);
  });
}
