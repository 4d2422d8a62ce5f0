// Generating whole sectors as the main menu's G does: the chart, placement with its markers and
// the generating pass with every strip drawn. Key waits are answered from keys pushed beforehand.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "generator/generator.h"
#include "model/program_state.h"
#include "platform/host.h"
#include "platform/pc.h"
#include "sectorview/sector_view.h"

namespace {

struct Machine {
  sw::NullHost host;
  sw::Pc pc{host};
  sw::ProgramState state{pc};
  Machine() { state.beepOn = false; }
};

void GenerateSector(benchmark::State& bench) {
  Machine m;
  std::uint32_t seed = 123276589u;
  std::int64_t systems = 0;
  for (auto _ : bench) {
    m.state.random.seed = seed;
    seed = seed * 2654435761u + 1u;
    m.pc.keyboard.Push("  ");  // one key after placement, one after the pass
    m.state.mainMode = sw::kModeGenerate;
    sw::DrawSectorChart(m.state);
    sw::PlaceSystems(m.state, sw::ChartDisplay());
    sw::RunGridPass(m.state);
    systems += m.state.systemCount;
  }
  bench.counters["systems/sector"] =
      benchmark::Counter(static_cast<double>(systems), benchmark::Counter::kAvgIterations);
  bench.counters["time/system"] = benchmark::Counter(
      static_cast<double>(systems), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(GenerateSector)->Unit(benchmark::kMicrosecond);

// One system with its strip, as the editor's G builds it.
void GenerateOneSystem(benchmark::State& bench) {
  Machine m;
  sw::DrawSectorChart(m.state);
  std::uint32_t seed = 1u;
  for (auto _ : bench) {
    m.state.grid.At(4, 5) = "456";
    m.state.cellX = 4;
    m.state.cellY = 5;
    m.state.cellZ = 6;
    m.state.random.seed = seed;
    seed = seed * 2654435761u + 1u;
    sw::GenerateSystem(m.state, sw::ChartDisplay());
    benchmark::DoNotOptimize(m.state.grid.At(4, 5));
  }
}
BENCHMARK(GenerateOneSystem)->Unit(benchmark::kMicrosecond);

}  // namespace
