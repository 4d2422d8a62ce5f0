// Zooming through every body of a sector with the pictures drawn, as the zoom screen shows them,
// and the picture of each kind of body on its own. Key waits are answered at once.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "console/console.h"
#include "generator/generator.h"
#include "model/program_state.h"
#include "platform/graphics.h"
#include "platform/host.h"
#include "platform/pc.h"
#include "sectorview/sector_view.h"
#include "zoom/zoom.h"
#include "zoom/zoom_steps.h"

namespace {

// Answers every key wait with a space and counts the waits: one per body shown.
class CountingHost : public sw::NullHost {
 public:
  std::int64_t waits = 0;
  void WaitForKey(sw::Pc& pc) override {
    ++waits;
    pc.keyboard.Push(" ");
  }
};

struct Machine {
  CountingHost host;
  sw::Pc pc{host};
  sw::ProgramState state{pc};
  Machine() { state.beepOn = false; }
};

// A sector made by the generator from a fixed seed.
void GenerateFixedSector(Machine& m, std::uint32_t seed) {
  m.state.random.seed = seed;
  m.state.mainMode = sw::kModeGenerate;
  sw::DrawSectorChart(m.state);
  sw::PlaceSystems(m.state, sw::ChartDisplay());
  sw::RunGridPass(m.state);
}

void ZoomGeneratedSectors(benchmark::State& bench) {
  Machine m;
  GenerateFixedSector(m, static_cast<std::uint32_t>(bench.range(0)));
  m.host.waits = 0;
  std::int64_t systems = 0;
  for (auto _ : bench) {
    for (int x = 0; x < 10; ++x) {
      for (int y = 0; y < 10; ++y) {
        if (!sw::IsSystemPresent(m.state.grid, x, y)) continue;
        m.state.cellX = x;
        m.state.cellY = y;
        sw::ZoomSystem(m.state, sw::ZoomEntry::CurrentCell);
        ++systems;
      }
    }
  }
  const auto bodies = static_cast<double>(m.host.waits);
  bench.counters["bodies/sector"] = benchmark::Counter(bodies, benchmark::Counter::kAvgIterations);
  bench.counters["systems/sector"] =
      benchmark::Counter(static_cast<double>(systems), benchmark::Counter::kAvgIterations);
  bench.counters["time/body"] =
      benchmark::Counter(bodies, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(ZoomGeneratedSectors)->Arg(123276589)->Arg(7)->Unit(benchmark::kMillisecond);

// One kind of body: the data part and the picture, in the picture area the zoom screen cleared,
// over a run of seeds (the zoom screen's seeds are small numbers).
struct Kind {
  const char* name;
  const char* slots;  // the centre and the body's slot
  int slot;
};
constexpr Kind kKinds[] = {
    {"belt 0", "G00 ", 1},     {"world 1", "G01 ", 1},      {"world 2", "G02 ", 1},
    {"small 3", "G03 ", 1},    {"small 4", "G04 ", 1},      {"small 5", "G05 ", 1},
    {"giant 6", "G06 ", 1},    {"giant 7", "G07 ", 1},      {"ringed 8", "G08 ", 1},
    {"ringed 9", "G09 ", 1},   {"ringworld Q", "G0Q ", 1},  {"ringworld R", "G0R ", 1},
    {"cloud S", "G0S ", 1},    {"star B0", "B0", 0},        {"star G0", "G0", 0},
    {"star DG", "DG", 0},      {"companion M9", "G0M9", 1}, {"pair *", "*\x14", 0},
    {"black hole (", "( ", 0}, {"protostar )", ") ", 0},
};

void PictureOfKind(benchmark::State& bench) {
  const Kind& kind = kKinds[bench.range(0)];
  Machine m;
  sw::EnterGraphicsScreen(m.state);
  std::string record = std::string("000") + kind.slots;
  record.resize(39, ' ');
  std::uint32_t seed = 100;
  for (auto _ : bench) {
    sw::ProgramState& s = m.state;
    s.zoom.zoomSlot = kind.slot;
    s.zoom.slotSymbol = record[static_cast<std::size_t>(2 * kind.slot + 3)];
    const char c = s.zoom.slotSymbol;
    s.zoom.slotDigit = c >= '0' && c <= '9' ? c - '0' : 0;
    s.workRecord = record;
    s.zoom.totalMass = 1.04;
    s.currentStar.starCode = "G0";
    sw::LoadStarProperties(s.currentStar);
    s.currentStar.surfaceTemperature = 150 + static_cast<double>(seed % 200);
    s.pc.graphics.SetBackground(0);
    s.pc.graphics.SetWindow(0, 34, 319, 133);
    s.pc.graphics.ClearWindow();
    s.pc.graphics.SetWindow(100, 34, 319, 133);
    s.random.seed = seed++ % 5000;
    sw::RollBody(s);
    benchmark::DoNotOptimize(s.pc.graphics.Pixels().data());
  }
  bench.SetLabel(kind.name);
}
BENCHMARK(PictureOfKind)
    ->DenseRange(0, static_cast<int>(sizeof kKinds / sizeof kKinds[0]) - 1)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
