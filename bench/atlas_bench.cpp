// The atlas of a sector as `stellwright atlas` writes it (every page drawn by the program's own
// operations, every picture written as PNG, the HTML pages): a generated sector (seed 123276589,
// as generate makes it) and the shipped sample, at the default scale 2 and at scale 1, into a
// temporary folder. Counters: systems and files written per second (of real time).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "batch/atlas.h"
#include "batch/batch_machine.h"
#include "batch/sector_operations.h"
#include "platform/disk.h"
#include "storage/sector_file_format.h"

namespace {

namespace fs = std::filesystem;

sw::SectorGrid Generated() {
  sw::batch::BatchMachine machine;
  return sw::batch::GenerateSector(machine, 123276589u);
}

sw::SectorGrid Sample() {
  sw::SectorGrid grid;
  sw::Disk disk;
  sw::ReadSectorFile(disk, std::string(STELLWRIGHT_SOURCE_DATA_DIR) + "/SAMPLE.SEC", grid);
  return grid;
}

void Atlas(benchmark::State& bench, const sw::SectorGrid& grid) {
  const int scale = static_cast<int>(bench.range(0));
  const fs::path dir = fs::temp_directory_path() / ("sw-atlas-bench-" + std::to_string(getpid()));
  sw::batch::AtlasRequest request;
  request.grid = grid;
  request.sectorName = "BENCH.SEC";
  request.outputDirectory = dir.string();
  request.scale = scale;
  request.jobs = static_cast<int>(bench.range(1));
  request.date.year = 2024;
  request.date.month = 5;
  request.date.day = 17;
  request.date.weekday = 5;
  std::int64_t systems = 0, files = 0;
  for (auto _ : bench) {
    const sw::batch::AtlasOutcome outcome = sw::batch::WriteAtlas(request);
    if (!outcome.ok) bench.SkipWithError(outcome.error.c_str());
    systems += outcome.systems;
    files += static_cast<std::int64_t>(outcome.files.size());
  }
  fs::remove_all(dir);
  bench.counters["systems/s"] =
      benchmark::Counter(static_cast<double>(systems), benchmark::Counter::kIsRate);
  bench.counters["files/s"] =
      benchmark::Counter(static_cast<double>(files), benchmark::Counter::kIsRate);
}

void AtlasOfAGeneratedSector(benchmark::State& bench) {
  Atlas(bench, Generated());
}
void AtlasOfTheSample(benchmark::State& bench) {
  Atlas(bench, Sample());
}

}  // namespace

// Arguments: the scale, then the systems drawn at the same time (0: as the command does, one per
// core up to 8; 1: one after the other). Real time, as the command takes it.
BENCHMARK(AtlasOfAGeneratedSector)
    ->ArgsProduct({{2, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2)
    ->UseRealTime();
BENCHMARK(AtlasOfTheSample)
    ->ArgsProduct({{2, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2)
    ->UseRealTime();
