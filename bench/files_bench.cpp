// Writing files: `stellwright generate --count N` end to end (its time per sector must not grow
// with N), a new file created in a folder of N files with the folder's listing kept or listed
// again for every name, and one small file written whole with and without forcing it to disk.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "batch/batch_main.h"
#include "files/whole_file.h"
#include "platform/disk.h"

namespace {

namespace fs = std::filesystem;

std::string NewFolder() {
  std::string pattern = (fs::temp_directory_path() / "sw_files_bench_XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

// The whole command: N sectors, each a .SEC and a .DOC, into a folder that starts empty.
void GenerateCommand(benchmark::State& bench) {
  const std::string count = std::to_string(bench.range(0));
  for (auto _ : bench) {
    bench.PauseTiming();
    const std::string dir = NewFolder();
    std::ostringstream out, err;
    bench.ResumeTiming();
    const int code = sw::batch::BatchMain(
        {"generate", "--seed", "123276589", "--count", count, "--out", dir, "--name", "B"}, out,
        err);
    bench.PauseTiming();
    if (code != 0) bench.SkipWithError(err.str().c_str());
    fs::remove_all(dir);
    bench.ResumeTiming();
  }
  bench.counters["sectors/s"] = benchmark::Counter(
      static_cast<double>(bench.iterations() * bench.range(0)), benchmark::Counter::kIsRate);
}
BENCHMARK(GenerateCommand)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

// One new file (created, written, put in place, removed) in a folder of N files: with the
// listing kept (generate) the cost stays flat; listed again for every name it grows with N.
void CreateInFullFolder(benchmark::State& bench) {
  const int files = static_cast<int>(bench.range(0));
  const bool keep = bench.range(1) != 0;
  const std::string dir = NewFolder();
  for (int i = 0; i < files; ++i) {
    std::string reason;
    sw::WriteWholeFile(dir + "/F" + std::to_string(i) + ".SEC", "x", reason);
  }
  sw::Disk disk;
  disk.SetCurrentDirectory(dir);
  disk.KeepListings(keep);
  for (auto _ : bench) {
    sw::FileId id = 0;
    if (disk.Create("NEW.SEC", id) != sw::kDiskOk || disk.WriteLine(id, "x") != sw::kDiskOk ||
        disk.Close(id) != sw::kDiskOk || disk.Remove("NEW.SEC") != sw::kDiskOk) {
      bench.SkipWithError("disk failure");
      break;
    }
  }
  fs::remove_all(dir);
}
BENCHMARK(CreateInFullFolder)
    ->ArgNames({"files", "keep"})
    ->ArgsProduct({{100, 1000, 10000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// A sector file's size written whole, without and with fsync (about 25 times slower here, which
// is why only single files the user asks for, S and report --out, are synced).
void WriteWholeSmallFile(benchmark::State& bench) {
  const bool sync = bench.range(0) != 0;
  const std::string dir = NewFolder();
  const std::string bytes(4300, 'x');
  for (auto _ : bench) {
    std::string reason;
    if (!sw::WriteWholeFile(dir + "/S.SEC", bytes, reason, sync)) {
      bench.SkipWithError(reason.c_str());
      break;
    }
  }
  fs::remove_all(dir);
}
BENCHMARK(WriteWholeSmallFile)->ArgName("sync")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
