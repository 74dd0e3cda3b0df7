// The world map at 1024 x 768 on the headless context, as the program shows
// it after the demo's login road: the program's whole frame, and its parts
// in the same state: the scene alone (tiles, clouds, cities, the scene's own
// processing), the HUD over it alone (resource bar, main menu, mini map,
// scene-change bar, chat view, a notice, the guide's tip) and an empty frame.
// Prints the whole frame against the sum of its parts.
#include "ProgramBench.h"

namespace {

using programbench::Program;

// Past the guide's tap, the fades and the replies of the login.
Program& WorldMap() {
  return programbench::StartedProgram(programbench::kRoadToWorldMap, programbench::kRoadToWorldMapFrames,
                                      programbench::StillWorldMap());
}

void BM_EmptyFrame(benchmark::State& state) { WorldMap().Run(state, &Program::EmptyFrame); }
void BM_WorldMapFrame(benchmark::State& state) { WorldMap().Run(state, &Program::SceneFrame); }
void BM_HudFrame(benchmark::State& state) { WorldMap().Run(state, &Program::HudFrame); }
// The headless clock steps with every frame: a notice goes in five seconds.
void BM_ProgramFrame(benchmark::State& state) { WorldMap().Run(state, &Program::Frame, programbench::KeepANotice); }

void Report(const programbench::TimesReporter& times) {
  programbench::PrintWholeAgainstParts("world map", times, "BM_EmptyFrame", "BM_WorldMapFrame", "BM_HudFrame",
                                       "BM_ProgramFrame");
}

}  // namespace

BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_WorldMapFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_HudFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_ProgramFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

int main(int argc, char** argv) { return programbench::RunBenchmarks(argc, argv, Report); }
