// Feeds every file of a seed folder to one fuzz target's entry point once,
// so the seeds run as an ordinary test without libFuzzer:
//   fuzzseeds NAME SEED_FOLDER
// or sweeps the test server's replies through it (ReplySweep.cpp):
//   fuzzseeds --sweep NAME PART PARTS PER_MILLE SCRIPT...
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "driver/ReplySweep.h"

// The targets' entry points, renamed one per target (see CMakeLists.txt).
#define K5_FUZZ_TARGET(name) extern "C" int k5fuzz_##name(const uint8_t* data, size_t size);
#include "FuzzTargets.inc"
#undef K5_FUZZ_TARGET

namespace {

struct FuzzTarget {
  const char* name;
  int (*run)(const uint8_t* data, size_t size);
};

const FuzzTarget kTargets[] = {
#define K5_FUZZ_TARGET(name) {#name, k5fuzz_##name},
#include "FuzzTargets.inc"
#undef K5_FUZZ_TARGET
};

const FuzzTarget* Find(const char* name) {
  for (const FuzzTarget& t : kTargets) {
    if (std::strcmp(t.name, name) == 0) return &t;
  }
  std::fprintf(stderr, "no fuzz target named %s\n", name);
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--sweep") == 0) {
    const FuzzTarget* target = Find(argv[2]);
    return target ? reply_sweep::Run(target->run, target->name, argc - 3, argv + 3) : 2;
  }
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s NAME SEED_FOLDER\n", argv[0]);
    return 2;
  }
  const FuzzTarget* target = Find(argv[1]);
  if (!target) return 2;
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(argv[2], ec))
    if (entry.is_regular_file()) files.push_back(entry.path());
  if (ec || files.empty()) {
    std::fprintf(stderr, "no seeds in %s\n", argv[2]);
    return 1;
  }
  for (const auto& path : files) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    target->run(bytes.data(), bytes.size());
  }
  std::printf("%zu seeds run\n", files.size());
  return 0;
}
