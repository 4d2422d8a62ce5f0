#include "batch/batch_main.h"

#include <unistd.h>
#include <CLI/CLI.hpp>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "batch/atlas.h"
#include "batch/batch_machine.h"
#include "batch/body_survey.h"
#include "batch/campaign_command.h"
#include "batch/parallel.h"
#include "batch/render_pages.h"
#include "batch/report_csv.h"
#include "batch/report_json.h"
#include "batch/sector_operations.h"
#include "files/whole_file.h"
#include "hosttools/data_directories.h"
#include "hosttools/exit_codes.h"
#include "hosttools/option_values.h"
#include "platform/screen_image.h"
#include "storage/sector_file_check.h"
#include "storage/sector_file_format.h"

namespace sw::batch {

namespace {

namespace fs = std::filesystem;

constexpr const char* kCommands[] = {"generate", "report",  "render",   "atlas",
                                     "analyse",  "analyze", "campaign", "help"};
// A sector file's name as the load menu takes it: at most 15 characters with ".SEC".
constexpr std::size_t kNameCapacity = 15 - 4;

// The options of the commands that draw pictures: their scale and the date of the orbit maps.
void AddPictureOptions(CLI::App& command, int& scale, std::string& date) {
  command.add_option("--scale", scale, "Image pixels per screen pixel, 1 to 8 (default 2)")
      ->type_name("N")
      ->check(WholeNumber(1, 8));
  command.add_option("--date", date, "The date of the orbit maps (default today)")
      ->type_name("YYYY-MM-DD");
}

// Wraps every option's description of the command beside a column of the option names.
void LayOutHelp(CLI::App& app) {
  app.get_formatter()->column_width(kHelpNameColumn);
  for (CLI::Option* option : app.get_options()) {
    option->description(WrapHelpText(option->get_description(), kHelpWidth - kHelpNameColumn));
  }
}

struct Failure {
  int code;
  std::string message;
};

// Progress on the error stream, when it is a terminal: "\rcommand: done/total".
class Progress {
 public:
  Progress(std::ostream& err, std::string command)
      : err_(err), command_(std::move(command)), shown_(&err == &std::cerr && isatty(2) != 0) {}
  ~Progress() {
    if (shown_ && drawn_) err_ << '\n';
  }
  void Show(int done, int total) {
    if (!shown_) return;
    err_ << '\r' << command_ << ": " << done << '/' << total << std::flush;
    drawn_ = true;
  }

 private:
  std::ostream& err_;
  std::string command_;
  bool shown_;
  bool drawn_ = false;
};

// Code page 437 text as UTF-8.
std::string Utf8Text(std::string_view text) {
  std::string out;
  for (const char ch : text) {
    const auto byte = static_cast<std::uint8_t>(ch);
    if (byte < 128) {
      out += ch;
    } else {
      out += Utf8(Cp437ToUnicode(byte));
    }
  }
  return out;
}

std::string DiskMessage(int code) {
  switch (code) {
    case kDiskFileNotFound:
      return "no such file";
    case kDiskPathNotFound:
      return "no such folder";
    case kDiskAccessDenied:
      return "access denied";
    case kDiskReadFault:
      return "read error";
    case kDiskWriteFault:
      return "write error";
    default:
      return "error " + std::to_string(code);
  }
}

// Why the disk's latest operation failed: its own words when it has them.
std::string DiskMessage(const Disk& disk, int code) {
  return disk.LastFailure().empty() ? DiskMessage(code) : disk.LastFailure();
}

// Standard output (or the stream given for it) must have taken everything. A reader that went
// away (a closed pipe) ends the command quietly, as `head` users expect.
// The stream's writes since errno was last cleared are checked, and then its flush.
void CheckOutput(std::ostream& out) {
  if (out) {
    errno = 0;
    out.flush();
    if (out) return;
  }
  const int error = errno;
  if (error == EPIPE) throw Failure{kExitError, ""};
  throw Failure{kExitError, "cannot write to standard output (" +
                                (error == 0 ? std::string("write error") : DescribeError(error)) +
                                ")"};
}

SectorGrid LoadSectorFile(const std::string& path, std::ostream& err) {
  Disk disk;
  disk.SetDataDirectories(DefaultDataDirectories());
  SectorGrid grid;
  std::error_code ec;
  if (fs::is_directory(path, ec))
    throw Failure{kExitError, path + " is a folder, not a sector file"};
  const int code = ReadSectorFile(disk, path, grid);
  if (code != kDiskOk) {
    throw Failure{kExitError,
                  "cannot read the sector file " + path + " (" + DiskMessage(disk, code) + ")"};
  }
  const SectorLinesCheck check = CheckSectorLines(grid);
  if (check.records == 0) {
    throw Failure{kExitError, path + ": not a sector file: no line is a system record"};
  }
  for (const std::string& line : DescribeSectorLineProblems(path, check))
    err << "stellwright: warning: " << line << '\n';
  return grid;
}

// "XY" (or the location code "XYZ") of a cell that holds a system.
Cell ParseSystem(const std::string& text, const SectorGrid& grid, const std::string& file) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if ((text.size() != 2 && text.size() != 3) || !digit(text[0]) || !digit(text[1]) ||
      (text.size() == 3 && !digit(text[2]))) {
    throw Failure{
        kExitUsage,
        "--system: expected two digits XY (or the location code XYZ), got \"" + text + "\""};
  }
  const Cell cell{text[0] - '0', text[1] - '0'};
  if (!IsSystemPresent(grid, cell.x, cell.y)) {
    throw Failure{kExitError, "no system at " + text.substr(0, 2) + " in " + file};
  }
  const char z = grid.At(cell.x, cell.y).At(3);
  if (text.size() == 3 && text[2] != z) {
    throw Failure{kExitError, "the system at " + text.substr(0, 2) + " in " + file + " lies at z " +
                                  std::string(1, z) + ", not " + text.substr(2)};
  }
  return cell;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += Utf8Text(line) + "\n";
  return text;
}

// --- generate ---

struct GenerateOptions {
  std::optional<std::uint32_t> seed;
  int count = 1;
  std::string out = ".";
  std::string name = "SECTOR";
  bool force = false;  // replace files that exist
};

bool IsNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-';
}

std::uint32_t SeedFromRealClock() {
  NullHost host;
  Pc pc(host);
  pc.clock.UseReal();
  ProgramState state(pc);
  state.random.SeedFromClock(pc.clock);
  return state.random.seed;
}

int RunGenerate(const GenerateOptions& o, std::ostream& out, std::ostream& err) {
  const std::string digits = o.count > 1 ? std::to_string(o.count) : "";
  if (o.name.empty() || o.name.size() > kNameCapacity) {
    throw Failure{kExitUsage, "--name: \"" + o.name + "\" has " + std::to_string(o.name.size()) +
                                  " characters; the load menu takes names of 1 to " +
                                  std::to_string(kNameCapacity)};
  }
  if (o.name.size() + digits.size() > kNameCapacity) {
    // The name fits, but not with the numbers that the count gives it.
    const std::string last = o.name + digits;
    throw Failure{kExitUsage,
                  "--count " + digits + " with --name " + o.name + ": the last file would be " +
                      last + ".SEC, a name of " + std::to_string(last.size()) +
                      " characters; the load menu takes at most " + std::to_string(kNameCapacity) +
                      " (give a shorter --name or a smaller --count)"};
  }
  for (const char c : o.name) {
    if (!IsNameCharacter(c)) {
      throw Failure{kExitUsage,
                    "--name: only letters, digits, '-' and '_', not \"" + o.name + "\""};
    }
  }
  if (const std::string refused = MakeOutputFolder(o.out); !refused.empty()) {
    throw Failure{kExitError, refused};
  }
  std::error_code ec;

  // Every file is written through one disk, which lists the folder once and keeps the listing
  // up to date, so that finding each name whatever its case stays cheap in a folder of
  // thousands.
  Disk disk;
  disk.SetCurrentDirectory(o.out);
  disk.KeepListings(true);
  const auto baseName = [&](int i) {
    if (o.count <= 1) return o.name;
    std::string number = std::to_string(i + 1);
    number.insert(0, digits.size() - number.size(), '0');
    return o.name + number;
  };
  if (!o.force) {
    // A .DOC may be the game master's own notes: nothing is replaced without --force.
    for (int i = 0; i < o.count; ++i) {
      for (const char* extension : {".SEC", ".DOC"}) {
        const std::string file = baseName(i) + extension;
        const fs::path path = fs::path(o.out) / file;
        const std::string found = disk.Locate(file);
        if (!found.empty() || fs::exists(fs::symlink_status(path, ec))) {
          throw Failure{kExitError, (found.empty() ? path.string() : found) +
                                        " exists (--force replaces it); nothing written"};
        }
      }
    }
  }

  const std::uint32_t first = o.seed ? *o.seed : SeedFromRealClock();
  if (!o.seed) out << "seed " << first << " (from the clock)\n";
  Progress progress(err, "generate");
  BatchMachine machine;
  for (int i = 0; i < o.count; ++i) {
    const std::uint32_t seed = first + static_cast<std::uint32_t>(i);
    const std::string base = baseName(i);
    if (i > 0) machine.Restart();
    const SectorGrid grid = GenerateSector(machine, seed);
    const std::vector<std::string> analysis = AnalysisScreen(machine);

    const std::string sec = base + ".SEC", doc = base + ".DOC";
    const int written = WriteSectorFile(disk, grid, sec);
    if (written != kDiskOk) {
      throw Failure{kExitError, "cannot write " + (fs::path(o.out) / sec).string() + " (" +
                                    DiskMessage(disk, written) + ")"};
    }
    FileId file = 0;
    int code = disk.Create(doc, file);
    if (code == kDiskOk) {
      const std::string again = "stellwright generate --seed " + std::to_string(seed);
      code = disk.WriteLine(file, "Generated from seed " + std::to_string(seed) + ": " + again);
      if (code == kDiskOk) code = disk.WriteLine(file, "");
      for (std::size_t l = 0; l < analysis.size() && code == kDiskOk; ++l) {
        code = disk.WriteLine(file, analysis[l]);
      }
      const int closed = disk.Close(file);
      if (code == kDiskOk) code = closed;
    }
    if (code != kDiskOk) {
      throw Failure{kExitError, "cannot write " + (fs::path(o.out) / doc).string() + " (" +
                                    DiskMessage(disk, code) + ")"};
    }
    out << (fs::path(o.out) / sec).string() << " seed " << seed << ", " << CountSystems(grid)
        << " systems\n";
    progress.Show(i + 1, o.count);
  }
  CheckOutput(out);
  return kExitOk;
}

// --- report, render, analyse ---

struct FileOptions {
  std::string file;
  std::vector<std::string> files;  // report: one sector file or more
  std::string system;
  std::string out;
  std::string format = "text";
  int scale = 2;
  std::string date;
  bool systems = false;  // report --format csv: a row per system
  bool players = false;  // atlas: the players' edition
  double jump = 2.0;     // atlas: the routes' range in light-years
  int jobs = 0;          // report: sectors reported at the same time; 0: one a core, at most 8
};

std::vector<Cell> AllCells() {
  std::vector<Cell> cells;
  for (int x = 0; x < kSectorSize; ++x) {
    for (int y = 0; y < kSectorSize; ++y) cells.push_back({x, y});
  }
  return cells;
}

// The report of one sector, text or JSON, at the end of `out`, on the machine made a program
// just started for it.
void SectorReport(BatchMachine& machine, const FileOptions& o, const std::string& file,
                  const SectorGrid& grid, const std::optional<Cell>& cell, std::string& out) {
  machine.Restart();
  machine.LoadGrid(grid);
  if (o.format == "json") {
    const std::vector<Cell> cells = cell ? std::vector<Cell>{*cell} : AllCells();
    AppendReportJson(out, fs::path(file).filename().string(), SurveySystems(machine, cells));
    return;
  }
  AppendPrintedDetails(machine, cell, out);
}

// The sectors of a batch, held until every file is read: every record's text one after the other
// in one block, with each record's length, the room for all of them reserved at the start.
class SectorStore {
 public:
  explicit SectorStore(std::size_t sectors) {
    lengths_.reserve(sectors * kCells);
    starts_.reserve(sectors);
    text_.reserve(sectors * kTypicalBytes);
  }
  void Add(const SectorGrid& grid) {
    starts_.push_back(text_.size());
    for (const SystemRecord& record : grid.cells) {
      lengths_.push_back(static_cast<std::uint8_t>(record.size()));
      text_ += record.str();
    }
  }
  SectorGrid Get(std::size_t index) const {
    SectorGrid grid;
    std::size_t at = starts_[index];
    for (std::size_t cell = 0; cell < kCells; ++cell) {
      const std::size_t length = lengths_[index * kCells + cell];
      grid.cells[cell] = std::string_view(text_).substr(at, length);
      at += length;
    }
    return grid;
  }

 private:
  static constexpr std::size_t kCells = kSectorSize * kSectorSize;
  // About twenty systems of 30 to 40 characters make a sector.
  static constexpr std::size_t kTypicalBytes = 1024;
  static_assert(SystemRecord::kCapacity < 256, "a record's length fits in a byte");
  std::string text_;
  std::vector<std::uint8_t> lengths_;
  std::vector<std::size_t> starts_;
};

// Where the reports go: standard output, or a file that is complete only once every report is in
// (written beside it first, then renamed over it, so a failure leaves an earlier file as it was).
class ReportOutput {
 public:
  ReportOutput(const std::string& path, std::ostream& out) : path_(path), out_(out) {
    if (ToStandardOutput()) return;
    if (!file_.Begin(path_, true)) Fail();
  }
  void Write(std::string_view text) {
    if (ToStandardOutput()) {
      errno = 0;
      out_ << text;
      if (!out_) CheckOutput(out_);
    } else if (!file_.Write(text)) {
      Fail();
    }
  }
  void Finish() {
    if (ToStandardOutput()) {
      CheckOutput(out_);
    } else if (!file_.Commit()) {
      Fail();
    }
  }

 private:
  bool ToStandardOutput() const { return path_.empty() || path_ == "-"; }
  [[noreturn]] void Fail() {
    throw Failure{kExitError, "cannot write " + path_ + " (" + file_.Reason() + ")"};
  }

  std::string path_;
  std::ostream& out_;
  WholeFileWriter file_;
};

// The bodies (or with --systems the systems) of every file in one table.
int RunCsvReport(const FileOptions& o, const SectorStore& store,
                 const std::vector<std::optional<Cell>>& cells, std::ostream& out,
                 std::ostream& err) {
  ReportOutput output(o.out, out);
  Progress progress(err, "report");
  const std::size_t count = o.files.size();
  SurveyedSectors sectors(count);
  WorkerMachines machines(WorkerCount(o.jobs, count));
  InOrderInParallel(
      count, o.jobs, 2 * machines.Count(),
      [&](unsigned worker, std::size_t i, std::string&) {
        BatchMachine& machine = machines.Of(worker);
        machine.Restart();
        machine.LoadGrid(store.Get(i));
        const std::vector<Cell> wanted = cells[i] ? std::vector<Cell>{*cells[i]} : AllCells();
        const std::string name = fs::path(o.files[i]).filename().string();
        sectors[i] = {name, SurveySystems(machine, wanted)};
      },
      [&](std::size_t i, std::string&) {
        progress.Show(static_cast<int>(i + 1), static_cast<int>(count));
      });
  output.Write(o.systems ? SystemsCsv(sectors) : BodiesCsv(sectors));
  output.Finish();
  return kExitOk;
}

// One sector's report, or several one after the other: texts each under a "==> FILE <==" line,
// JSON reports as the elements of an array. Every file is read and checked before anything is
// written.
int RunReport(const FileOptions& o, std::ostream& out, std::ostream& err) {
  if (o.systems && o.format != "csv") {
    throw Failure{kExitUsage, "--systems: only with --format csv"};
  }
  if (!o.out.empty() && o.out != "-") {
    // The report never replaces one of the sector files it reads.
    Disk disk;
    disk.SetDataDirectories(DefaultDataDirectories());
    for (const std::string& file : o.files) {
      const std::string found = disk.Locate(file);
      if (SameFile(o.out, found.empty() ? file : found)) {
        throw Failure{kExitUsage,
                      "--out " + o.out + " is the sector file " + file + "; nothing written"};
      }
    }
  }
  SectorStore sectors(o.files.size());
  std::vector<std::optional<Cell>> cells;
  cells.reserve(o.files.size());
  for (const std::string& file : o.files) {
    const SectorGrid grid = LoadSectorFile(file, err);
    sectors.Add(grid);
    cells.emplace_back();
    if (!o.system.empty()) cells.back() = ParseSystem(o.system, grid, file);
  }
  if (o.format == "csv") return RunCsvReport(o, sectors, cells, out, err);
  const bool several = o.files.size() > 1;
  const bool json = o.format == "json";
  ReportOutput output(o.out, out);
  Progress progress(err, "report");
  if (several && json) output.Write("[\n");
  // The sectors are reported side by side, each worker on a machine of its own, and written in
  // their order as soon as each is done.
  const std::size_t count = o.files.size();
  WorkerMachines machines(WorkerCount(o.jobs, count));
  InOrderInParallel(
      count, o.jobs, 2 * machines.Count(),
      [&](unsigned worker, std::size_t i, std::string& text) {
        SectorReport(machines.Of(worker), o, o.files[i], sectors.Get(i), cells[i], text);
        if (several && json) {
          if (!text.empty() && text.back() == '\n') text.pop_back();
          text += i + 1 < count ? ",\n" : "\n]\n";
        }
      },
      [&](std::size_t i, std::string& text) {
        if (several && !json) output.Write((i == 0 ? "==> " : "\n==> ") + o.files[i] + " <==\n");
        output.Write(text);
        progress.Show(static_cast<int>(i + 1), static_cast<int>(count));
      });
  output.Finish();
  return kExitOk;
}

DateTime Today() {
  const auto now = std::chrono::system_clock::now();
  const std::chrono::year_month_day ymd{std::chrono::floor<std::chrono::days>(now)};
  DateTime date;
  date.year = static_cast<int>(ymd.year());
  date.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  date.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  return date;
}

// The --date (default today) at 09:05:00.00, the moment the pages are drawn at.
DateTime PageDate(const FileOptions& o) {
  DateTime date = Today();
  if (!o.date.empty()) {
    std::string problem;
    const std::optional<DateTime> parsed = DateOption(o.date, false, problem);
    if (!parsed) throw Failure{kExitUsage, "--date: " + problem};
    date = *parsed;
  }
  date.hour = 9;
  date.minute = 5;
  date.second = 0;
  date.hundredths = 0;
  date.weekday = WeekdayOf(date.year, date.month, date.day);
  return date;
}

int RunRender(const FileOptions& o, std::ostream& out, std::ostream& err) {
  const DateTime date = PageDate(o);  // a bad value is bad usage, before any file is read
  const SectorGrid grid = LoadSectorFile(o.file, err);
  RenderRequest request;
  request.grid = grid;
  if (!o.system.empty()) request.only = ParseSystem(o.system, grid, o.file);
  request.sectorName = fs::path(o.file).filename().string();
  request.outputDirectory = o.out.empty() ? "." : o.out;
  request.scale = o.scale;
  request.date = date;
  Progress progress(err, "render");
  request.progress = [&progress](int done, int total) { progress.Show(done, total); };
  const RenderOutcome outcome = RenderSector(request);
  if (!outcome.ok) throw Failure{kExitError, outcome.error};
  out << "wrote " << outcome.files.size() << " files to " << request.outputDirectory
      << " (index.html)\n";
  CheckOutput(out);
  return kExitOk;
}

int RunAtlas(const FileOptions& o, std::ostream& out, std::ostream& err) {
  AtlasRequest request;
  request.date = PageDate(o);
  request.grid = LoadSectorFile(o.file, err);
  request.sectorName = fs::path(o.file).filename().string();
  request.outputDirectory = o.out.empty() ? "atlas" : o.out;
  request.scale = o.scale;
  request.players = o.players;
  request.jump = o.jump;
  Progress progress(err, "atlas");
  request.progress = [&progress](int done, int total) { progress.Show(done, total); };
  const AtlasOutcome outcome = WriteAtlas(request);
  if (!outcome.ok) throw Failure{kExitError, outcome.error};
  out << "wrote " << outcome.files.size() << " files to " << request.outputDirectory << " ("
      << outcome.systems << (outcome.systems == 1 ? " system, " : " systems, ") << outcome.routes
      << (outcome.routes == 1 ? " route" : " routes") << "; index.html)\n";
  return kExitOk;
}

int RunAnalyse(const FileOptions& o, std::ostream& out, std::ostream& err) {
  const SectorGrid grid = LoadSectorFile(o.file, err);
  BatchMachine machine;
  machine.LoadGrid(grid);
  const std::string text = JoinLines(AnalysisScreen(machine));
  errno = 0;
  out << text;
  CheckOutput(out);
  return kExitOk;
}

}  // namespace

std::span<const char* const> BatchCommandNames() {
  return kCommands;
}

bool IsBatchCommand(std::string_view firstArgument) {
  for (const char* command : kCommands) {
    if (firstArgument == command) return true;
  }
  return false;
}

int BatchMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CLI::App app{"Stellwright batch commands: the program's own operations without a display.",
               "stellwright"};
  app.set_help_flag("--help", "Show this help and stop");
  app.require_subcommand(1);
  app.footer(
      "Run 'stellwright COMMAND --help' for one command, 'stellwright --help' for the "
      "interactive program.\nExit codes: 0 done, 1 failure (unreadable file, cell without a "
      "system, write error), 2 bad usage.");

  const std::string exitCodes =
      "Exit codes: 0 done, 1 failure (unreadable file, cell without a system, write\n"
      "error), 2 bad usage.";
  const auto example = [&exitCodes](CLI::App* command, const std::string& lines) {
    command->footer("Example:\n" + lines + "\n\n" + exitCodes);
  };

  GenerateOptions gen;
  CLI::App* generate = app.add_subcommand(
      "generate", "Generate sectors as the main menu's G does, each a .SEC file with a .DOC");
  generate->set_help_flag("--help", "Show this help and stop");
  std::uint32_t seed = 0;
  CLI::Option* seedOpt = generate->add_option(
      "--seed", seed,
      "The random source's seed before G (then N+1, ...); without it the clock gives it, and "
      "it is printed");
  seedOpt->type_name("N")->check(WholeNumber(0, 4294967295));
  generate->add_option("--count", gen.count, "How many sectors, 1 to 100000 (default 1)")
      ->type_name("K")
      ->check(WholeNumber(1, 100000));
  generate->add_option("--out", gen.out, "The folder to write to (default: here; created)")
      ->type_name("DIR");
  generate
      ->add_option("--name", gen.name,
                   "File name, numbered 1, 2, ... when K > 1 (default SECTOR; up to 11 "
                   "characters with the number)")
      ->type_name("PREFIX");
  generate->add_flag("--force", gen.force, "Replace .SEC and .DOC files of the same names");
  example(generate, "  stellwright generate --seed 2309 --count 3 --out sectors --name RIM");

  FileOptions file;
  CLI::App* report = app.add_subcommand(
      "report", "The printed details of one or all systems, as text, JSON or CSV");
  report->set_help_flag("--help", "Show this help and stop");
  report
      ->add_option("FILE", file.files,
                   "The sector file (.SEC); several make one report after the other (JSON: an "
                   "array)")
      ->type_name("")
      ->required();
  report->add_option("--system", file.system, "Only the system at XY")->type_name("XY");
  report->add_option("--out", file.out, "Write to this file (default: standard output)")
      ->type_name("FILE");
  report
      ->add_option("--format", file.format,
                   "text (the printer's lines), json, or csv (a row per body)")
      ->type_name("text|json|csv")
      ->check(CLI::Validator(
          [](std::string& text) {
            return text == "text" || text == "json" || text == "csv"
                       ? std::string()
                       : "\"" + text + "\" is not a format (text, json or csv)";
          },
          "", "FORMAT"));
  report->add_flag("--systems", file.systems, "With --format csv: a row per system");
  report
      ->add_option("--jobs", file.jobs,
                   "How many sectors are reported at the same time, 1 to 64 (default: one a "
                   "core, at most 8); the output is the same")
      ->type_name("N")
      ->check(WholeNumber(1, 64));
  example(report,
          "  stellwright report sectors/RIM1.SEC --system 38 --out rim1-38.txt\n"
          "  stellwright report sectors/RIM*.SEC --format json --out rim.json");

  CLI::App* render = app.add_subcommand(
      "render", "PNG pictures of the chart, strips, zoom pages and orbit maps, with index.html");
  render->set_help_flag("--help", "Show this help and stop");
  render->add_option("FILE", file.file, "The sector file (.SEC)")->type_name("")->required();
  render->add_option("--system", file.system, "Only the system at XY")->type_name("XY");
  render->add_option("--out", file.out, "The folder to write to (default: here; created)")
      ->type_name("DIR");
  AddPictureOptions(*render, file.scale, file.date);
  example(render, "  stellwright render sectors/RIM1.SEC --out rim1 --scale 3 --date 2024-05-17");

  CLI::App* atlas = app.add_subcommand(
      "atlas", "A folder of HTML pages: the chart, tables, routes and a page per system");
  atlas->set_help_flag("--help", "Show this help and stop");
  atlas->add_option("FILE", file.file, "The sector file (.SEC)")->type_name("")->required();
  atlas->add_option("--out", file.out, "The folder to write to (default: atlas; created)")
      ->type_name("DIR");
  AddPictureOptions(*atlas, file.scale, file.date);
  atlas->add_flag("--players", file.players,
                  "The players' edition: every restricted system left out");
  atlas->add_option("--jump", file.jump, "The routes' range in light-years (default 2.0)")
      ->type_name("LY")
      ->check(Decimal(0, 100));
  example(atlas, "  stellwright atlas sectors/RIM1.SEC --out rim1-atlas --players");

  CLI::App* analyse =
      app.add_subcommand("analyse", "The brief analysis and the sector chart, as text");
  analyse->alias("analyze");
  analyse->set_help_flag("--help", "Show this help and stop");
  analyse->add_option("FILE", file.file, "The sector file (.SEC)")->type_name("")->required();
  example(analyse, "  stellwright analyse sectors/RIM1.SEC");

  CLI::App* campaign = app.add_subcommand("campaign", kCampaignSummary);
  campaign->set_help_flag("--help", "Show this help and stop");
  const CampaignRun runCampaign = DeclareCampaign(*campaign);
  example(campaign, kCampaignExample);

  CLI::App* help = app.add_subcommand("help", "Show the commands, or one command's help");
  help->set_help_flag("--help", "Show this help and stop");
  std::string helpTopic;
  help->add_option("COMMAND", helpTopic, "The command to describe")->type_name("");
  example(help, "  stellwright help report");
  for (CLI::App* command : {generate, report, render, atlas, analyse, campaign, help}) {
    LayOutHelp(*command);
  }

  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& e) {
    if (e.get_exit_code() == 0) return app.exit(e, out, err);
    const std::string command = args.empty() ? std::string() : " " + args[0];
    err << "stellwright" << command << ": " << e.what() << "\nRun 'stellwright" << command
        << " --help' for usage.\n";
    return kExitUsage;
  }

  const std::string name = args.empty() ? "" : args[0];
  try {
    if (help->parsed()) {
      if (helpTopic.empty()) {
        // The overview itself, not the help of the help command that was chosen.
        out << app.get_formatter()->make_help(&app, "stellwright", CLI::AppFormatMode::Normal);
        return kExitOk;
      }
      for (CLI::App* sub : {generate, report, render, atlas, analyse, campaign}) {
        if (sub->check_name(helpTopic)) {
          out << sub->help("stellwright");
          return kExitOk;
        }
      }
      err << "stellwright help: no command " << helpTopic << "\n";
      return kExitUsage;
    }
    if (generate->parsed()) {
      if (seedOpt->count() > 0) gen.seed = seed;
      return RunGenerate(gen, out, err);
    }
    if (report->parsed()) return RunReport(file, out, err);
    if (render->parsed()) return RunRender(file, out, err);
    if (atlas->parsed()) return RunAtlas(file, out, err);
    if (analyse->parsed()) return RunAnalyse(file, out, err);
    if (campaign->parsed()) return runCampaign(out, err);
  } catch (const Failure& failure) {
    if (!failure.message.empty()) err << "stellwright " << name << ": " << failure.message << '\n';
    return failure.code;
  } catch (const ProgramEnd&) {
    err << "stellwright " << name << ": the program did not come to an end\n";
    return kExitError;
  } catch (const std::exception& e) {
    err << "stellwright " << name << ": error: " << e.what() << '\n';
    return kExitError;
  }
  return kExitUsage;
}

}  // namespace sw::batch
