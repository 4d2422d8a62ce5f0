// The zoom pages of `stellwright render`: every body of the shipped sample sector drawn as the
// zoom screen shows it (the page taken at its key wait) and, in the second benchmark, written as
// a PNG file at the default scale, as render writes system-XY-slot-NN.png. Counter: pages per
// second; the time per page is 1 / pages/s.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "batch/render_pages.h"
#include "hosttools/png_file.h"
#include "platform/disk.h"
#include "storage/sector_file_format.h"

namespace {

namespace fs = std::filesystem;

const sw::SectorGrid& Sample() {
  static const sw::SectorGrid grid = [] {
    sw::SectorGrid g;
    sw::Disk disk;
    sw::ReadSectorFile(disk, std::string(STELLWRIGHT_SOURCE_DATA_DIR) + "/SAMPLE.SEC", g);
    return g;
  }();
  return grid;
}

std::vector<sw::batch::Cell> Systems() {
  std::vector<sw::batch::Cell> cells;
  for (int x = 0; x < sw::kSectorSize; ++x) {
    for (int y = 0; y < sw::kSectorSize; ++y) {
      if (sw::IsSystemPresent(Sample(), x, y)) cells.push_back({x, y});
    }
  }
  return cells;
}

sw::DateTime Date() {
  sw::DateTime when;
  when.year = 2024;
  when.month = 5;
  when.day = 17;
  when.hour = 9;
  when.minute = 5;
  when.weekday = sw::WeekdayOf(2024, 5, 17);
  return when;
}

void Pages(benchmark::State& bench, bool write) {
  const std::vector<sw::batch::Cell> cells = Systems();
  const fs::path folder =
      fs::temp_directory_path() / ("sw_render_bench_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  std::int64_t pages = 0;
  std::size_t next = 0;
  for (auto _ : bench) {
    const sw::batch::Cell cell = cells[next++ % cells.size()];
    for (const auto& [slot, page] : sw::batch::ZoomPages(Sample(), cell, Date())) {
      if (write) {
        // A new file each time, as render writes into its folder: replacing a file's contents
        // makes some file systems write it out at once when it is closed.
        const std::string name =
            "page-" + std::to_string(pages) + "-slot-" + std::to_string(slot) + ".png";
        if (!sw::WritePng((folder / name).string(), page)) bench.SkipWithError("cannot write");
      }
      ++pages;
    }
  }
  fs::remove_all(folder);
  bench.counters["pages/s"] =
      benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kIsRate);
}

// Drawing alone: the program's zoom run with each page taken from the screen.
void DrawBodyPages(benchmark::State& bench) {
  Pages(bench, false);
}

// Drawing and writing each page as render does.
void DrawAndWriteBodyPages(benchmark::State& bench) {
  Pages(bench, true);
}

}  // namespace

BENCHMARK(DrawBodyPages)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawAndWriteBodyPages)->Unit(benchmark::kMillisecond);
