// The batch commands' pipeline: 1000 sectors generated as `stellwright generate` makes them
// (seeds N, N + 1, ...) and each reported as `stellwright report` does, as text (the data
// menu's printed details of all systems) or as JSON (every body's values): one machine for the
// whole batch, started afresh for every sector, and one text buffer. Counters: sectors and
// bodies described per second; ReportJsonOfValues times the JSON writer alone. The ...OnAllCores
// benchmarks run the same pipeline as `report` of several files does: the sectors shared out over
// one thread a core (at most 8), each with a machine of its own, and taken in their order; their
// rates are per second of wall time.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "batch/batch_machine.h"
#include "batch/body_survey.h"
#include "batch/parallel.h"
#include "batch/report_json.h"
#include "batch/sector_operations.h"

namespace {

constexpr int kSectors = 1000;
constexpr std::uint32_t kFirstSeed = 123276589u;

std::vector<sw::batch::Cell> AllCells() {
  std::vector<sw::batch::Cell> cells;
  for (int x = 0; x < sw::kSectorSize; ++x) {
    for (int y = 0; y < sw::kSectorSize; ++y) cells.push_back({x, y});
  }
  return cells;
}

void Count(benchmark::State& bench, std::int64_t bodies, std::int64_t bytes, std::int64_t sectors) {
  bench.counters["sectors/s"] =
      benchmark::Counter(static_cast<double>(sectors), benchmark::Counter::kIsRate);
  bench.counters["bodies/s"] =
      benchmark::Counter(static_cast<double>(bodies), benchmark::Counter::kIsRate);
  bench.counters["bodies/sector"] =
      benchmark::Counter(static_cast<double>(bodies) / static_cast<double>(sectors));
  bench.SetBytesProcessed(bytes);
}

void Count(benchmark::State& bench, std::int64_t bodies, std::int64_t bytes) {
  Count(bench, bodies, bytes, bench.iterations());
}

// Generation alone, for comparison.
void GenerateSectors(benchmark::State& bench) {
  std::uint32_t seed = kFirstSeed;
  std::int64_t bodies = 0;
  sw::batch::BatchMachine machine;
  for (auto _ : bench) {
    machine.Restart();
    bodies += sw::batch::BodyCount(sw::batch::GenerateSector(machine, seed++));
  }
  Count(bench, bodies, 0);
}

void GenerateAndReportText(benchmark::State& bench) {
  std::uint32_t seed = kFirstSeed;
  std::int64_t bodies = 0, bytes = 0;
  sw::batch::BatchMachine machine;
  std::string text;
  for (auto _ : bench) {
    machine.Restart();
    bodies += sw::batch::BodyCount(sw::batch::GenerateSector(machine, seed++));
    text.clear();
    sw::batch::AppendPrintedDetails(machine, std::nullopt, text);
    bytes += static_cast<std::int64_t>(text.size());
  }
  Count(bench, bodies, bytes);
}

void GenerateAndReportJson(benchmark::State& bench) {
  const std::vector<sw::batch::Cell> cells = AllCells();
  std::uint32_t seed = kFirstSeed;
  std::int64_t bodies = 0, bytes = 0;
  sw::batch::BatchMachine machine;
  std::string json;
  for (auto _ : bench) {
    machine.Restart();
    bodies += sw::batch::BodyCount(sw::batch::GenerateSector(machine, seed++));
    json.clear();
    sw::batch::AppendReportJson(json, "BENCH.SEC", sw::batch::SurveySystems(machine, cells));
    bytes += static_cast<std::int64_t>(json.size());
  }
  Count(bench, bodies, bytes);
}

// The JSON writer alone: the values of 20 sectors surveyed once, then written again and again.
void ReportJsonOfValues(benchmark::State& bench) {
  constexpr int kSurveyed = 20;
  const std::vector<sw::batch::Cell> cells = AllCells();
  sw::batch::BatchMachine machine;
  std::vector<std::vector<sw::batch::SystemValues>> sectors;
  std::vector<int> bodiesOf;
  for (int i = 0; i < kSurveyed; ++i) {
    machine.Restart();
    bodiesOf.push_back(sw::batch::BodyCount(
        sw::batch::GenerateSector(machine, kFirstSeed + static_cast<std::uint32_t>(i))));
    sectors.push_back(sw::batch::SurveySystems(machine, cells));
  }
  std::int64_t bodies = 0, bytes = 0;
  std::size_t next = 0;
  std::string json;
  for (auto _ : bench) {
    json.clear();
    sw::batch::AppendReportJson(json, "BENCH.SEC", sectors[next]);
    bodies += bodiesOf[next];
    bytes += static_cast<std::int64_t>(json.size());
    next = (next + 1) % sectors.size();
  }
  Count(bench, bodies, bytes);
}

// One iteration: kSectors sectors generated and reported on every core.
void OnAllCores(benchmark::State& bench, bool json) {
  const std::vector<sw::batch::Cell> cells = AllCells();
  const unsigned workers = sw::batch::WorkerCount(0, kSectors);
  sw::batch::WorkerMachines machines(workers);
  std::vector<int> bodiesOf(kSectors);
  std::int64_t bodies = 0, bytes = 0, sectors = 0;
  for (auto _ : bench) {
    sw::batch::InOrderInParallel(
        kSectors, 0, 2 * workers,
        [&](unsigned worker, std::size_t i, std::string& text) {
          sw::batch::BatchMachine& machine = machines.Of(worker);
          machine.Restart();
          const std::uint32_t seed = kFirstSeed + static_cast<std::uint32_t>(i);
          bodiesOf[i] = sw::batch::BodyCount(sw::batch::GenerateSector(machine, seed));
          if (json) {
            sw::batch::AppendReportJson(text, "BENCH.SEC",
                                        sw::batch::SurveySystems(machine, cells));
          } else {
            sw::batch::AppendPrintedDetails(machine, std::nullopt, text);
          }
        },
        [&](std::size_t i, std::string& text) {
          bodies += bodiesOf[i];
          bytes += static_cast<std::int64_t>(text.size());
        });
    sectors += kSectors;
  }
  Count(bench, bodies, bytes, sectors);
  bench.counters["threads"] = static_cast<double>(workers);
}

void GenerateAndReportTextOnAllCores(benchmark::State& bench) {
  OnAllCores(bench, false);
}
void GenerateAndReportJsonOnAllCores(benchmark::State& bench) {
  OnAllCores(bench, true);
}

}  // namespace

BENCHMARK(GenerateSectors)->Iterations(kSectors)->Unit(benchmark::kMicrosecond);
BENCHMARK(GenerateAndReportText)->Iterations(kSectors)->Unit(benchmark::kMicrosecond);
BENCHMARK(GenerateAndReportJson)->Iterations(kSectors)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReportJsonOfValues)->Iterations(kSectors)->Unit(benchmark::kMicrosecond);
BENCHMARK(GenerateAndReportTextOnAllCores)
    ->Iterations(5)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(GenerateAndReportJsonOnAllCores)
    ->Iterations(5)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
