// `stellwright generate`: sectors as the main menu's G makes them, each a .SEC file with a .DOC
// that records its seed and brief analysis. The sectors are made side by side, each worker on a
// machine of its own, and written one after the other in their order.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <map>
#include <optional>
#include <ostream>

#include "batch/batch_machine.h"
#include "batch/command.h"
#include "batch/command_output.h"
#include "batch/folder_files.h"
#include "batch/parallel.h"
#include "batch/render_pages.h"
#include "batch/sector_operations.h"
#include "files/whole_file.h"
#include "hosttools/exit_codes.h"
#include "hosttools/option_values.h"
#include "storage/sector_file_format.h"

namespace sw::batch {

namespace {

namespace fs = std::filesystem;

// A sector file's name as the load menu takes it: at most 15 characters with ".SEC".
constexpr std::size_t kNameCapacity = 15 - 4;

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

// The numbers that --count adds to the names: "" for one sector, else as many digits as the
// count has.
std::string CountDigits(const GenerateOptions& o) {
  return o.count > 1 ? std::to_string(o.count) : "";
}

void CheckName(const GenerateOptions& o) {
  const std::string digits = CountDigits(o);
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
}

// The name of sector i (from 0) without its extension: the prefix, numbered from 1 with leading
// zeros when there are several.
std::string BaseName(const GenerateOptions& o, int i) {
  if (o.count <= 1) return o.name;
  std::string number = std::to_string(i + 1);
  number.insert(0, CountDigits(o).size() - number.size(), '0');
  return o.name + number;
}

std::string UpperCase(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// The output folder, listed once: the files to write are looked for there whatever the case of
// their names, as the load menu finds files, without a look at the disk for each.
class OutputFolder {
 public:
  explicit OutputFolder(const std::string& dir) : dir_(dir) {
    std::error_code ec;
    fs::directory_iterator entries(dir, ec);
    listed_ = !ec;
    for (const fs::directory_entry& entry : entries) {
      const std::string name = entry.path().filename().string();
      if (IsTemporaryFileName(name)) continue;
      std::error_code typeError;
      entries_[UpperCase(name)].emplace(name, entry.is_regular_file(typeError));
    }
  }

  // What stands at the name: a regular file whatever the case of its name (the exact name
  // first), else anything at the exact name; "" for nothing. In a folder that cannot be listed
  // only the exact name is looked at.
  std::string Existing(const std::string& name) const {
    if (!listed_) {
      std::error_code ec;
      return fs::exists(fs::symlink_status(Path(name), ec)) ? Path(name) : "";
    }
    if (const std::optional<std::string> file = RegularFile(name)) return Path(*file);
    return Entries(name).count(name) > 0 ? Path(name) : "";
  }

  // Where the file of that name is written: at the exact name when anything stands there, else
  // over a file whose name differs only in case rather than beside it.
  std::string Target(const std::string& name) const {
    if (Entries(name).count(name) > 0) return Path(name);
    return Path(RegularFile(name).value_or(name));
  }

 private:
  // The entries whose names differ from `name` only in case, each with whether it is a regular
  // file, in the order of their names.
  const std::map<std::string, bool>& Entries(const std::string& name) const {
    static const std::map<std::string, bool> kNone;
    const auto found = entries_.find(UpperCase(name));
    return found == entries_.end() ? kNone : found->second;
  }
  std::optional<std::string> RegularFile(const std::string& name) const {
    const std::map<std::string, bool>& entries = Entries(name);
    if (const auto exact = entries.find(name); exact != entries.end() && exact->second) {
      return name;
    }
    for (const auto& [entry, regular] : entries) {
      if (regular) return entry;
    }
    return std::nullopt;
  }
  std::string Path(const std::string& name) const { return (fs::path(dir_) / name).string(); }

  std::string dir_;
  bool listed_ = false;
  std::map<std::string, std::map<std::string, bool>> entries_;  // by the name in capitals
};

// A .DOC may be the game master's own notes: nothing is replaced without --force. With it, what
// cannot be replaced (a folder, a link, a read-only file) stops the run before anything is
// written, so that no .SEC is left without its .DOC.
void CheckTargets(const GenerateOptions& o, const OutputFolder& folder) {
  for (int i = 0; i < o.count; ++i) {
    for (const char* extension : {".SEC", ".DOC"}) {
      const std::string name = BaseName(o, i) + extension;
      const std::string found = folder.Existing(name);
      if (found.empty()) continue;
      if (!o.force) {
        throw Failure{kExitError, found + " exists (--force replaces it); nothing written"};
      }
      if (const std::string problem = ReplaceProblem(folder.Target(name)); !problem.empty()) {
        throw Failure{kExitError, "cannot write " + (fs::path(o.out) / name).string() + " (" +
                                      problem + "); nothing written"};
      }
    }
  }
}

std::uint32_t SeedFromRealClock() {
  NullHost host;
  Pc pc(host);
  pc.clock.UseReal();
  ProgramState state(pc);
  state.random.SeedFromClock(pc.clock);
  return state.random.seed;
}

// A sector made by a worker: its two files' bytes one after the other in the item's text.
struct MadeSector {
  std::size_t sectorBytes = 0;  // the .SEC file's, first
  int systems = 0;
};

// Sector `seed` made on the machine: the bytes of its .SEC and then its .DOC at the end of text.
MadeSector MakeSector(BatchMachine& machine, std::uint32_t seed, std::string& text) {
  machine.Restart();
  const SectorGrid grid = GenerateSector(machine, seed);
  text += SectorFileText(grid);
  MadeSector made{text.size(), CountSystems(grid)};
  const std::string again = "stellwright generate --seed " + std::to_string(seed);
  text += "Generated from seed " + std::to_string(seed) + ": " + again + "\r\n\r\n";
  for (const std::string& line : AnalysisScreen(machine)) text += line + "\r\n";
  return made;
}

// Without --force a file that another program has put at the name meanwhile is kept as well.
void WriteFile(const OutputFolder& folder, const GenerateOptions& o, const std::string& name,
               std::string_view bytes) {
  std::string reason;
  if (!WriteWholeFile(folder.Target(name), bytes, reason, false,
                      o.force ? Existing::Replace : Existing::Keep)) {
    throw Failure{kExitError,
                  "cannot write " + (fs::path(o.out) / name).string() + " (" + reason + ")"};
  }
}

int RunGenerate(const GenerateOptions& o, std::ostream& out, std::ostream& err) {
  CheckName(o);
  // The folder is held, and only then looked at: a run writing into it meanwhile is waited for.
  FolderLock lock;
  if (const std::string refused = TakeOutputFolder(o.out, lock, SayWaiting(err, o.out));
      !refused.empty()) {
    throw Failure{kExitError, refused};
  }
  const OutputFolder folder(o.out);
  CheckTargets(o, folder);

  const std::uint32_t first = o.seed ? *o.seed : SeedFromRealClock();
  if (!o.seed) out << "seed " << first << " (from the clock)\n";
  Progress progress(err, "generate");
  const auto count = static_cast<std::size_t>(o.count);
  std::vector<MadeSector> made(count);
  WorkerMachines machines(WorkerCount(0, count));
  InOrderInParallel(
      count, 0, 2 * machines.Count(),
      [&](unsigned worker, std::size_t i, std::string& text) {
        made[i] = MakeSector(machines.Of(worker), first + static_cast<std::uint32_t>(i), text);
      },
      [&](std::size_t i, std::string& text) {
        const std::string base = BaseName(o, static_cast<int>(i));
        const std::string_view bytes(text);
        WriteFile(folder, o, base + ".SEC", bytes.substr(0, made[i].sectorBytes));
        WriteFile(folder, o, base + ".DOC", bytes.substr(made[i].sectorBytes));
        out << (fs::path(o.out) / (base + ".SEC")).string() << " seed "
            << first + static_cast<std::uint32_t>(i) << ", " << made[i].systems << " systems\n";
        progress.Show(static_cast<int>(i + 1), o.count);
      });
  CheckOutput(out);
  return kExitOk;
}

RunCommand DeclareGenerate(CLI::App& command) {
  auto o = std::make_shared<GenerateOptions>();
  auto seed = std::make_shared<std::uint32_t>(0);
  CLI::Option* seedOption = command.add_option(
      "--seed", *seed,
      "The random source's seed before G (then N+1, ...); without it the clock gives it, and "
      "it is printed");
  seedOption->type_name("N")->check(WholeNumber(0, 4294967295));
  command.add_option("--count", o->count, "How many sectors, 1 to 100000 (default 1)")
      ->type_name("K")
      ->check(WholeNumber(1, 100000));
  command.add_option("--out", o->out, "The folder to write to (default: here; created)")
      ->type_name("DIR");
  command
      .add_option("--name", o->name,
                  "File name, numbered 1, 2, ... when K > 1 (default SECTOR; up to 11 "
                  "characters with the number)")
      ->type_name("PREFIX");
  command.add_flag("--force", o->force, "Replace .SEC and .DOC files of the same names");
  return [o, seed, seedOption](const CommandContext& context) {
    if (seedOption->count() > 0) o->seed = *seed;
    return RunGenerate(*o, context.out, context.err);
  };
}

}  // namespace

Command GenerateCommand() {
  return {"generate", nullptr,
          "Generate sectors as the main menu's G does, each a .SEC file with a .DOC",
          "  stellwright generate --seed 2309 --count 3 --out sectors --name RIM", DeclareGenerate};
}

}  // namespace sw::batch
