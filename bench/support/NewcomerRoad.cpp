// The road into the game of the program's benchmarks, apart from the rest
// of their support: each benchmark program takes the road its build names
// (the walks' own; a check of the benchmarks plants a broken one).
#include "ProgramBench.h"

namespace programbench {

const char* const kRoadToWorldMap =
    "1 include " K5_BENCH_ROAD "\n"
    "58 wait guide\n"
    "58 tap 512 600\n";

}  // namespace programbench
