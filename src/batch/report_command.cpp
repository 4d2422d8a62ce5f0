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
#include "batch/campaign_input.h"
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
  std::string campaign;  // --campaign FILE; "" for the one beside each sector file
  bool players = false;  // what the players know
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

// What the report of a sector tells beside its values, where there is something: the names of its
// campaign file, and for the players' edition what they know of each system.
struct SectorNotes {
  SectorCampaign campaign;    // as the edition may hold it; no path without a campaign file
  campaign::Edition edition;  // without its grid (the store holds it)
};

// Every file of the report, read (for the players' edition as they know it), with the cell that
// --system names in it.
struct ReportSectors {
  explicit ReportSectors(std::size_t count) : store(count), cells(count), notes(count) {}
  SectorStore store;
  std::vector<std::optional<Cell>> cells;  // every cell without --system
  // Only with a campaign file or for the players' edition.
  std::vector<std::optional<SectorNotes>> notes;
};

// The sector read from `file` as the report tells it: its notes (with its campaign file or for the
// players), and the grid of the edition.
SectorGrid EditionOfSector(const ReportOptions& o, const std::string& file, SectorReader& reader,
                           SectorGrid grid, std::optional<SectorNotes>& notes,
                           std::vector<std::string>& warnings) {
  const std::string found = reader.Locate(file);
  SectorCampaign campaign =
      ReadSectorCampaign(found.empty() ? file : found, o.campaign, grid, warnings);
  if (!campaign.Found() && !o.players) return grid;
  notes.emplace();
  notes->edition = campaign::EditionOf(campaign.campaign, grid, o.players);
  notes->campaign.path = campaign.path;
  notes->campaign.campaign = std::move(notes->edition.campaign);
  grid = std::move(notes->edition.grid);
  notes->edition.grid = {};
  return grid;
}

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
      SectorReader& reader = readers.Of(worker);
      const SectorGrid grid =
          EditionOfSector(o, o.files[i], reader, reader.Load(o.files[i], warnings[i]),
                          sectors.notes[i], warnings[i]);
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
// program just started for it, each with what the edition knows of it; the warnings of the moons
// its campaign file names that the survey does not find at the end of `warnings`.
std::vector<SystemValues> Survey(BatchMachine& machine, const ReportSectors& sectors, std::size_t i,
                                 std::vector<std::string>& warnings) {
  machine.Restart();
  machine.LoadGrid(sectors.store.Get(i));
  const std::optional<Cell>& cell = sectors.cells[i];
  std::vector<SystemValues> systems =
      SurveySystems(machine, cell ? std::vector<Cell>{*cell} : AllCells());
  if (const std::optional<SectorNotes>& notes = sectors.notes[i]) {
    MarkKnowledge(notes->edition, systems);
    for (std::string& line : MoonWarnings(notes->campaign, systems)) {
      warnings.push_back(std::move(line));
    }
  }
  return systems;
}

// The campaign that sector i's report reads its names from; nullptr for none.
const campaign::Campaign* CampaignOf(const ReportSectors& sectors, std::size_t i) {
  const std::optional<SectorNotes>& notes = sectors.notes[i];
  return notes && notes->campaign.Found() ? &notes->campaign.campaign : nullptr;
}

// The printed details of the players' edition of sector i (the --system one, or every system it
// tells of): each surveyed system as the printer has it; of a charted one, the line that names its
// centre and a line that says that nothing more is known; a blank line between two systems, as
// the details of every system have it.
void AppendPlayersDetails(BatchMachine& machine, const ReportSectors& sectors, std::size_t i,
                          std::string& text) {
  const SectorGrid grid = sectors.store.Get(i);
  machine.Restart();
  machine.LoadGrid(grid);
  const campaign::Edition& edition = sectors.notes[i]->edition;
  const std::optional<Cell>& only = sectors.cells[i];
  bool first = true;
  for (const Cell& cell : only ? std::vector<Cell>{*only} : AllCells()) {
    if (!IsSystemPresent(grid, cell.x, cell.y)) continue;
    if (!first) text += '\n';
    first = false;
    if (edition.At(cell.x, cell.y) == campaign::Knowledge::Surveyed) {
      AppendPrintedDetails(machine, cell, text);
      continue;
    }
    // The record holds the centre alone: its report's first line names the place and the star.
    std::string centre;
    AppendPrintedDetails(machine, cell, centre);
    text += centre.substr(0, centre.find('\n') + 1);
    text += "Charted only: nothing more is known of the system\n";
  }
}

std::string SectorName(const std::string& file) {
  return fs::path(file).filename().string();
}

// Warnings while the progress is shown, each on a line of its own.
void WarnBeside(Progress& progress, std::ostream& err, const std::vector<std::string>& warnings) {
  if (warnings.empty()) return;
  progress.EndLine();
  Warn(err, warnings);
}

// The bodies (or with --systems the systems) of every file in one table.
void CsvReport(const ReportOptions& o, const ReportSectors& sectors, ReportDestination& output,
               Progress& progress, std::ostream& err) {
  const std::size_t count = o.files.size();
  SurveyedSectors surveyed(count);
  std::vector<std::vector<std::string>> warnings(count);
  WorkerMachines machines(WorkerCount(o.jobs, count));
  InOrderInParallel(
      count, o.jobs, 2 * machines.Count(),
      [&](unsigned worker, std::size_t i, std::string&) {
        surveyed[i] = {SectorName(o.files[i]), Survey(machines.Of(worker), sectors, i, warnings[i]),
                       CampaignOf(sectors, i), o.players};
      },
      [&](std::size_t i, std::string&) {
        WarnBeside(progress, err, warnings[i]);
        progress.Show(static_cast<int>(i + 1), static_cast<int>(count));
      });
  output.Write(o.systems ? SystemsCsv(surveyed) : BodiesCsv(surveyed));
}

// One sector's report, or several one after the other: texts each under a "==> FILE <==" line,
// JSON reports as the elements of an array.
void TextOrJsonReport(const ReportOptions& o, const ReportSectors& sectors,
                      ReportDestination& output, Progress& progress, std::ostream& err) {
  const std::size_t count = o.files.size();
  const bool several = count > 1;
  const bool json = o.format == "json";
  if (several && json) output.Write("[\n");
  std::vector<std::vector<std::string>> warnings(count);
  WorkerMachines machines(WorkerCount(o.jobs, count));
  InOrderInParallel(
      count, o.jobs, 2 * machines.Count(),
      [&](unsigned worker, std::size_t i, std::string& text) {
        BatchMachine& machine = machines.Of(worker);
        if (!json && o.players) {
          AppendPlayersDetails(machine, sectors, i, text);
          return;
        }
        if (!json) {
          machine.Restart();
          machine.LoadGrid(sectors.store.Get(i));
          AppendPrintedDetails(machine, sectors.cells[i], text);
          return;
        }
        AppendReportJson(text, SectorName(o.files[i]), Survey(machine, sectors, i, warnings[i]),
                         CampaignOf(sectors, i), o.players);
        if (several) {
          if (!text.empty() && text.back() == '\n') text.pop_back();
          text += i + 1 < count ? ",\n" : "\n]\n";
        }
      },
      [&](std::size_t i, std::string& text) {
        WarnBeside(progress, err, warnings[i]);
        if (several && !json) output.Write((i == 0 ? "==> " : "\n==> ") + o.files[i] + " <==\n");
        output.Write(text);
        progress.Show(static_cast<int>(i + 1), static_cast<int>(count));
      });
}

int RunReport(const ReportOptions& o, std::ostream& out, std::ostream& err) {
  if (o.systems && o.format != "csv") {
    throw Failure{kExitUsage, "--systems: only with --format csv"};
  }
  if (!o.campaign.empty() && o.files.size() > 1) {
    throw Failure{kExitUsage,
                  "--campaign: only with one sector file (each of several is read with the "
                  "campaign file beside it)"};
  }
  WorkerReaders readers(WorkerCount(o.jobs, o.files.size()));
  CheckOutputIsNoInput(o, readers);
  const ReportSectors sectors = ReadSectors(o, readers, err);
  ReportDestination output(o.out, out);
  Progress progress(err, "report");
  if (o.format == "csv") {
    CsvReport(o, sectors, output, progress, err);
  } else {
    TextOrJsonReport(o, sectors, output, progress, err);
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
  AddCampaignOption(command, o->campaign);
  AddPlayersOption(command, o->players,
                   "What the players know: no unknown system (without a campaign file, no "
                   "restricted one), of a charted one its place, centre, name and summary alone");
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
