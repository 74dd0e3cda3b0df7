// Reading every file of a package of mixed sizes (some over 2 MiB) through
// Load and through positioned reads of the file system, against zlib
// uncompress of the same blocks alone. Goal: package reads at 90 % or more
// of raw inflate speed; the ratios are printed after the runs, of the
// median processor time of each over its repetitions (five, interleaved,
// unless the command line says how many).
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "ProgramBench.h"
#include "engine/ZyFileName.h"
#include "engine/ZyFileSystem.h"
#include "engine/ZyPackage.h"

namespace {

struct Fixture {
  std::string folder;
  std::vector<std::string> names;
  uint32_t largest = 0;
  uint64_t totalBytes = 0;
  std::vector<std::vector<uint8_t>> compressedBlocks;
  std::vector<uint32_t> blockSizes;

  Fixture() {
    char pattern[] = "/tmp/k5bench.XXXXXX";
    folder = mkdtemp(pattern);
    SetAppFolderPath(folder.c_str());
    // Game-like data: bytes from a small alphabet with runs, about 2:1.
    const uint32_t sizes[] = {1024, 4096, 30000, 200000, 1500000, 2097152, 3000000, 5242880 + 123};
    uint32_t x = 12345;
    CZyPackage package;
    package.Create("bench");
    const std::string src = folder + "/src";
    std::filesystem::create_directories(src);
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd) || chdir(src.c_str()) != 0) std::abort();
    for (size_t i = 0; i < sizeof sizes / sizeof sizes[0]; ++i) {
      std::string bytes(sizes[i], '\0');
      for (char& c : bytes) {
        x = x * 1103515245u + 12345u;
        c = static_cast<char>("aaaabbcdefghijkl"[(x >> 16) & 15]);
      }
      const std::string name = "file" + std::to_string(i) + ".bin";
      std::ofstream(name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      if (package.AddFile(name.c_str()) != ZY_OK) std::abort();
      names.push_back(name);
      largest = std::max(largest, sizes[i]);
      totalBytes += sizes[i];
    }
    if (chdir(cwd) != 0) std::abort();
    // The compressed blocks as the raw baseline inflates them.
    FILE* data = std::fopen(package.DataPath().c_str(), "rb");
    for (const auto& [name, info] : package.Files()) {
      for (int k = 0; k < info->blockCount; ++k) {
        const ZyBlockRecord& block = info->blocks[k];
        std::vector<uint8_t> bytes(block.compSize);
        std::fseek(data, static_cast<long>(block.offset), SEEK_SET);
        if (std::fread(bytes.data(), 1, bytes.size(), data) != bytes.size()) std::abort();
        compressedBlocks.push_back(std::move(bytes));
        blockSizes.push_back(block.size);
      }
    }
    std::fclose(data);
    if (package.Close() != ZY_OK) std::abort();
    ZyPackagesInit(folder.c_str());
    ZyPackagesOpen("bench.zpd");
  }
  ~Fixture() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
};

Fixture& Data() {
  static Fixture fixture;
  return fixture;
}

void BM_RawInflate(benchmark::State& state) {
  Fixture& f = Data();
  std::vector<uint8_t> out(kZyBlockSize);
  for (auto _ : state) {
    for (size_t i = 0; i < f.compressedBlocks.size(); ++i) {
      uLongf length = f.blockSizes[i];
      if (uncompress(out.data(), &length, f.compressedBlocks[i].data(), f.compressedBlocks[i].size()) != Z_OK)
        state.SkipWithError("inflate failed");
      benchmark::DoNotOptimize(out.data());
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.totalBytes));
}
BENCHMARK(BM_RawInflate)->Unit(benchmark::kMillisecond);

void BM_PackageLoad(benchmark::State& state) {
  Fixture& f = Data();
  CZyPackage package;
  if (package.Open("bench", ZY_OPEN_READ) != ZY_OK) state.SkipWithError("open failed");
  std::vector<uint8_t> buffer(f.largest);
  for (auto _ : state) {
    for (const std::string& name : f.names) {
      uint32_t size = f.largest;
      if (package.Load(name.c_str(), buffer.data(), size) != ZY_OK) state.SkipWithError("load failed");
      benchmark::DoNotOptimize(buffer.data());
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.totalBytes));
}
BENCHMARK(BM_PackageLoad)->Unit(benchmark::kMillisecond);

// Sequential positioned reads of 64 KiB through the file system.
void BM_PositionedReads(benchmark::State& state) {
  Fixture& f = Data();
  std::vector<uint8_t> buffer(64 * 1024);
  for (auto _ : state) {
    for (const std::string& name : f.names) {
      ZyHandle handle = nullptr;
      if (ZyFOpen(name.c_str(), handle) != 0) state.SkipWithError("open failed");
      long left = ZyFGetLen(handle);
      while (left > 0) {
        const size_t n = static_cast<size_t>(std::min<long>(left, static_cast<long>(buffer.size())));
        if (ZYFRead(buffer.data(), 1, n, handle) != static_cast<int>(n)) state.SkipWithError("read failed");
        left -= static_cast<long>(n);
      }
      ZyFClose(handle);
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.totalBytes));
}
BENCHMARK(BM_PositionedReads)->Unit(benchmark::kMillisecond);

// Keeps every repetition's processor time per iteration, to print the
// ratios of their medians at the end: one repetition that other work on the
// machine slowed moves a median no more than the others do.
class RatioReporter : public benchrun::CheckedReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0)
        times[run.run_name.function_name].push_back(run.GetAdjustedCPUTime());
    CheckedReporter::ReportRuns(runs);
  }
  // 0 when the benchmark did not run.
  double Median(const std::string& name) const {
    const auto it = times.find(name);
    if (it == times.end() || it->second.empty()) return 0;
    std::vector<double> sorted = it->second;
    std::sort(sorted.begin(), sorted.end());
    const size_t n = sorted.size();
    return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
  }
  size_t Repetitions(const std::string& name) const {
    const auto it = times.find(name);
    return it == times.end() ? 0 : it->second.size();
  }
  std::map<std::string, std::vector<double>> times;
};

}  // namespace

int main(int argc, char** argv) {
  programbench::DefaultRepetitions(argc, argv, 5);
  if (!benchrun::Start(&argc, argv)) return 1;
  RatioReporter reporter;
  const size_t ran = benchrun::RunAll(reporter);
  const double raw = reporter.Median("BM_RawInflate");
  if (raw > 0) {
    for (const char* name : {"BM_PackageLoad", "BM_PositionedReads"}) {
      const double median = reporter.Median(name);
      if (median > 0)
        std::printf("%s speed / raw inflate speed, median processor time of %zu repetitions: %.1f %% "
                    "(goal: 90 %% or more)\n",
                    name, reporter.Repetitions(name), 100.0 * raw / median);
    }
  }
  return benchrun::Finish(reporter, ran);
}
