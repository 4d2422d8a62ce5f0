// Writing files: `stellwright generate --count N` end to end (its time per sector must not grow
// with N) against writing the same files through the whole-file writer alone, a new file created
// in a folder of N files with the folder's listing kept or listed again for every name, and one
// small file written whole with and without forcing it to disk.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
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

// The files of `generate --count N` (made once, outside the timing), written again one after the
// other into a folder that starts empty, each through the whole-file writer, as generate writes
// them: what writing alone costs, against which GenerateCommand is measured.
void WriteTheGeneratedFiles(benchmark::State& bench) {
  const std::string made = NewFolder();
  std::ostringstream out, err;
  if (sw::batch::BatchMain({"generate", "--seed", "123276589", "--count",
                            std::to_string(bench.range(0)), "--out", made, "--name", "B"},
                           out, err) != 0) {
    bench.SkipWithError(err.str().c_str());
    return;
  }
  // Name and bytes of every file, in the order generate writes them.
  std::vector<std::pair<std::string, std::string>> files;
  const std::string count = std::to_string(bench.range(0));
  for (int i = 1; i <= bench.range(0); ++i) {
    std::string number = std::to_string(i);
    number.insert(0, count.size() - number.size(), '0');
    for (const char* extension : {".SEC", ".DOC"}) {
      const std::string name = "B" + number + extension;
      std::ifstream in(made + "/" + name, std::ios::binary);
      files.emplace_back(name, std::string(std::istreambuf_iterator<char>(in), {}));
    }
  }
  fs::remove_all(made);
  for (auto _ : bench) {
    bench.PauseTiming();
    const std::string dir = NewFolder();
    bench.ResumeTiming();
    for (const auto& [name, bytes] : files) {
      std::string reason;
      if (!sw::WriteWholeFile(dir + "/" + name, bytes, reason)) bench.SkipWithError(reason.c_str());
    }
    bench.PauseTiming();
    fs::remove_all(dir);
    bench.ResumeTiming();
  }
  bench.counters["sectors/s"] = benchmark::Counter(
      static_cast<double>(bench.iterations() * bench.range(0)), benchmark::Counter::kIsRate);
}
BENCHMARK(WriteTheGeneratedFiles)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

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
