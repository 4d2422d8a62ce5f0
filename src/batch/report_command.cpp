// `stellwright report`: the printed details of one system or all of them, as text, JSON or CSV,
// of one sector file or several. Every file is read and checked before anything is written; the
// files are read side by side and reported side by side, each worker on a machine of its own,
// and the reports written in their order.
#include <CLI/CLI.hpp>

#include <array>
#include <filesystem>
#include <memory>
#include <optional>

#include "batch/batch_machine.h"
#include "batch/body_survey.h"
#include "batch/command.h"
#include "batch/command_output.h"
#include "batch/parallel.h"
#include "batch/report_csv.h"
#include "batch/report_json.h"
#include "batch/sector_input.h"
#include "batch/sector_operations.h"
#include "files/whole_file.h"
#include "hosttools/data_directories.h"
#include "hosttools/exit_codes.h"

namespace sw::batch {

namespace {

namespace fs = std::filesystem;

struct ReportOptions {
  std::vector<std::string> files;
  std::string system;
  std::string out;
  std::string format = "text";
  bool systems = false;  // --format csv: a row per system
  int jobs = 0;          // sectors reported at the same time; 0: one a core, at most 8
};

// The sectors of a batch, held from their reading to their report: each sector's records one
// after the other in a text of its own, with their lengths.
class SectorStore {
 public:
  explicit SectorStore(std::size_t sectors) : sectors_(sectors) {}
  // From any thread, each index once.
  void Put(std::size_t index, const SectorGrid& grid) {
    Stored& stored = sectors_[index];
    stored.text.reserve(kTypicalBytes);
    for (std::size_t cell = 0; cell < kCells; ++cell) {
      const SystemRecord& record = grid.cells[cell];
      stored.lengths[cell] = static_cast<std::uint8_t>(record.size());
      stored.text += record.str();
    }
  }
  SectorGrid Get(std::size_t index) const {
    const Stored& stored = sectors_[index];
    SectorGrid grid;
    std::size_t at = 0;
    for (std::size_t cell = 0; cell < kCells; ++cell) {
      grid.cells[cell] = std::string_view(stored.text).substr(at, stored.lengths[cell]);
      at += stored.lengths[cell];
    }
    return grid;
  }

 private:
  static constexpr std::size_t kCells = kSectorSize * kSectorSize;
  // About twenty systems of 30 to 40 characters make a sector.
  static constexpr std::size_t kTypicalBytes = 1024;
  static_assert(SystemRecord::kCapacity < 256, "a record's length fits in a byte");
  struct Stored {
    std::string text;
    std::array<std::uint8_t, kCells> lengths{};
  };
  std::vector<Stored> sectors_;
};

// Every file of the report, read, with the cell that --system names in it.
struct ReportSectors {
  explicit ReportSectors(std::size_t count) : store(count), cells(count) {}
  SectorStore store;
  std::vector<std::optional<Cell>> cells;  // every cell without --system
};

// A reader for each worker, each made on its worker's thread when it first reads.
class WorkerReaders {
 public:
  WorkerReaders(unsigned workers) : dataDirectories_(DefaultDataDirectories()), readers_(workers) {}
  SectorReader& Of(unsigned worker) {
    std::unique_ptr<SectorReader>& reader = readers_[worker];
    if (!reader) reader = std::make_unique<SectorReader>(dataDirectories_);
    return *reader;
  }

 private:
  const std::vector<std::string> dataDirectories_;  // looked up once
  std::vector<std::unique_ptr<SectorReader>> readers_;
};

// The report never replaces one of the sector files it reads.
void CheckOutputIsNoInput(const ReportOptions& o, WorkerReaders& readers) {
  if (o.out.empty() || o.out == "-") return;
  ForEachInParallel(o.files.size(), o.jobs, [&](unsigned worker, std::size_t i) {
    const std::string& file = o.files[i];
    const std::string found = readers.Of(worker).Locate(file);
    if (SameFile(o.out, found.empty() ? file : found)) {
      throw Failure{kExitUsage,
                    "--out " + o.out + " is the sector file " + file + "; nothing written"};
    }
  });
}

// Every file read side by side; then, in the files' order, the warnings of each and the first
// failure, as reading them one after the other gives them.
ReportSectors ReadSectors(const ReportOptions& o, WorkerReaders& readers, std::ostream& err) {
  const std::size_t count = o.files.size();
  ReportSectors sectors(count);
  std::vector<std::vector<std::string>> warnings(count);
  std::vector<std::optional<Failure>> failures(count);
  ForEachInParallel(count, o.jobs, [&](unsigned worker, std::size_t i) {
    try {
      const SectorGrid grid = readers.Of(worker).Load(o.files[i], warnings[i]);
      sectors.store.Put(i, grid);
      if (!o.system.empty()) sectors.cells[i] = ParseSystem(o.system, grid, o.files[i]);
    } catch (const Failure& failure) {
      failures[i] = failure;
    }
  });
  for (std::size_t i = 0; i < count; ++i) {
    Warn(err, warnings[i]);
    if (failures[i]) throw *failures[i];
  }
  return sectors;
}

std::vector<Cell> AllCells() {
  std::vector<Cell> cells;
  for (int x = 0; x < kSectorSize; ++x) {
    for (int y = 0; y < kSectorSize; ++y) cells.push_back({x, y});
  }
  return cells;
}

// The values of the systems of sector i (the one of --system, or all), on the machine made a
// program just started for it.
std::vector<SystemValues> Survey(BatchMachine& machine, const ReportSectors& sectors,
                                 std::size_t i) {
  machine.Restart();
  machine.LoadGrid(sectors.store.Get(i));
  const std::optional<Cell>& cell = sectors.cells[i];
  return SurveySystems(machine, cell ? std::vector<Cell>{*cell} : AllCells());
}

std::string SectorName(const std::string& file) {
  return fs::path(file).filename().string();
}

// The bodies (or with --systems the systems) of every file in one table.
void CsvReport(const ReportOptions& o, const ReportSectors& sectors, ReportDestination& output,
               Progress& progress) {
  const std::size_t count = o.files.size();
  SurveyedSectors surveyed(count);
  WorkerMachines machines(WorkerCount(o.jobs, count));
  InOrderInParallel(
      count, o.jobs, 2 * machines.Count(),
      [&](unsigned worker, std::size_t i, std::string&) {
        surveyed[i] = {SectorName(o.files[i]), Survey(machines.Of(worker), sectors, i)};
      },
      [&](std::size_t i, std::string&) {
        progress.Show(static_cast<int>(i + 1), static_cast<int>(count));
      });
  output.Write(o.systems ? SystemsCsv(surveyed) : BodiesCsv(surveyed));
}

// One sector's report, or several one after the other: texts each under a "==> FILE <==" line,
// JSON reports as the elements of an array.
void TextOrJsonReport(const ReportOptions& o, const ReportSectors& sectors,
                      ReportDestination& output, Progress& progress) {
  const std::size_t count = o.files.size();
  const bool several = count > 1;
  const bool json = o.format == "json";
  if (several && json) output.Write("[\n");
  WorkerMachines machines(WorkerCount(o.jobs, count));
  InOrderInParallel(
      count, o.jobs, 2 * machines.Count(),
      [&](unsigned worker, std::size_t i, std::string& text) {
        BatchMachine& machine = machines.Of(worker);
        if (!json) {
          machine.Restart();
          machine.LoadGrid(sectors.store.Get(i));
          AppendPrintedDetails(machine, sectors.cells[i], text);
          return;
        }
        AppendReportJson(text, SectorName(o.files[i]), Survey(machine, sectors, i));
        if (several) {
          if (!text.empty() && text.back() == '\n') text.pop_back();
          text += i + 1 < count ? ",\n" : "\n]\n";
        }
      },
      [&](std::size_t i, std::string& text) {
        if (several && !json) output.Write((i == 0 ? "==> " : "\n==> ") + o.files[i] + " <==\n");
        output.Write(text);
        progress.Show(static_cast<int>(i + 1), static_cast<int>(count));
      });
}

int RunReport(const ReportOptions& o, std::ostream& out, std::ostream& err) {
  if (o.systems && o.format != "csv") {
    throw Failure{kExitUsage, "--systems: only with --format csv"};
  }
  WorkerReaders readers(WorkerCount(o.jobs, o.files.size()));
  CheckOutputIsNoInput(o, readers);
  const ReportSectors sectors = ReadSectors(o, readers, err);
  ReportDestination output(o.out, out);
  Progress progress(err, "report");
  if (o.format == "csv") {
    CsvReport(o, sectors, output, progress);
  } else {
    TextOrJsonReport(o, sectors, output, progress);
  }
  output.Finish();
  return kExitOk;
}

RunCommand DeclareReport(CLI::App& command) {
  auto o = std::make_shared<ReportOptions>();
  command
      .add_option("FILE", o->files,
                  "The sector file (.SEC); several make one report after the other (JSON: an "
                  "array)")
      ->type_name("")
      ->required();
  command.add_option("--system", o->system, "Only the system at XY")->type_name("XY");
  command.add_option("--out", o->out, "Write to this file (default: standard output)")
      ->type_name("FILE");
  command
      .add_option("--format", o->format,
                  "text (the printer's lines), json, or csv (a row per body)")
      ->type_name("text|json|csv")
      ->check(CLI::Validator(
          [](std::string& text) {
            return text == "text" || text == "json" || text == "csv"
                       ? std::string()
                       : "\"" + text + "\" is not a format (text, json or csv)";
          },
          "", "FORMAT"));
  command.add_flag("--systems", o->systems, "With --format csv: a row per system");
  AddJobs(command, o->jobs,
          "How many sectors are reported at the same time, 1 to 64 (default: one a core, at "
          "most 8); the output is the same");
  return [o](const CommandContext& context) { return RunReport(*o, context.out, context.err); };
}

}  // namespace

Command ReportCommand() {
  return {"report", nullptr, "The printed details of one or all systems, as text, JSON or CSV",
          "  stellwright report sectors/RIM1.SEC --system 38 --out rim1-38.txt\n"
          "  stellwright report sectors/RIM*.SEC --format json --out rim.json",
          DeclareReport};
}

}  // namespace sw::batch
