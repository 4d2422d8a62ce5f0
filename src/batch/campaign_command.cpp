// `stellwright campaign FILE.SEC [--out FILE] [--force | --update]`: a campaign file to start
// from, beside the sector (NAME.campaign.toml), with a name for every system and every world,
// ringworld and gas giant and the comments that show what else can go where; or, with --update,
// the sections of the systems that an existing one lacks, appended to it.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "batch/command.h"
#include "batch/sector_input.h"
#include "campaign/campaign_file.h"
#include "campaign/names.h"
#include "campaign/starting_file.h"
#include "files/whole_file.h"
#include "hosttools/data_directories.h"
#include "hosttools/exit_codes.h"
#include "platform/disk.h"
#include "storage/sector_file_format.h"

namespace sw::batch {

namespace {

namespace fs = std::filesystem;
using campaign::CampaignRead;
using campaign::Diagnostic;
using campaign::ReadOutcome;
using campaign::SectorNames;

struct CampaignOptions {
  std::string file;
  std::string out;  // "" beside the sector file
  bool force = false;
  bool update = false;
};

// Warnings about the sector are printed but do not stop the command.
SectorGrid LoadSector(Disk& disk, const std::string& path, std::ostream& err) {
  std::vector<std::string> warnings;
  const SectorGrid grid = ReadSector(disk, path, warnings);
  Warn(err, warnings);
  return grid;
}

void WarnOf(std::ostream& err, const std::vector<Diagnostic>& diagnostics) {
  std::vector<std::string> warnings;
  for (const Diagnostic& diagnostic : diagnostics) warnings.push_back(diagnostic.Text());
  Warn(err, warnings);
}

// The bodies are grouped by the location of their system, so the total is the sum over the groups.
int BodyCount(const SectorNames& names) {
  int count = 0;
  for (const auto& [location, bodies] : names.bodies) count += static_cast<int>(bodies.size());
  return count;
}

// "19 systems, 74 bodies named".
std::string Counted(const SectorNames& names) {
  // Only 1 takes the singular, so none reads "0 bodies".
  const auto counted = [](std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
  };
  return counted(names.systems.size(), "system", "systems") + ", " +
         counted(static_cast<std::size_t>(BodyCount(names)), "body", "bodies") + " named";
}

void Write(const std::string& path, const std::string& text) {
  std::string reason;
  if (!WriteWholeFile(path, text, reason, true)) {
    throw Failure{kExitError, "cannot write " + path + " (" + reason + "); nothing written"};
  }
}

// The sections added in the line ends the file uses.
std::string InLineEndsOf(const std::string& file, std::string sections) {
  // One CR LF anywhere decides for the whole file; without any, as in an empty file, the sections
  // stay as they were generated.
  if (file.find("\r\n") == std::string::npos) return sections;
  std::string crlf;
  for (const char c : sections) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  return crlf;
}

// Builds the new text in memory, the old bytes first and unchanged, and writes it once at the end.
// Everything that can be refused is refused before that write, so a failure up to there leaves the
// file as it was.
int Update(const CampaignOptions& o, const std::string& path, const SectorGrid& grid,
           std::ostream& out, std::ostream& err) {
  const CampaignRead read = campaign::ReadCampaignFile(path);
  // Bad syntax is told apart from other failures to read because it ends with the usage code.
  if (read.outcome == ReadOutcome::BadSyntax) {
    throw Failure{kExitUsage, read.error.Text() + " (nothing written)"};
  }
  if (!read.Ok())
    throw Failure{kExitError, "cannot read " + read.error.Text() + "; nothing written"};
  const std::string& bytes = read.text;
  WarnOf(err, read.warnings);
  // Entries that do not fit the sector are only warned of; the update goes on.
  WarnOf(err, campaign::CheckAgainstSector(read.campaign, grid, path));
  const SectorNames names = campaign::GenerateNames(grid, read.campaign);
  // The names are made with the existing campaign in view, so an empty result means that no system
  // lacks its section. The file is not touched and the run counts as done.
  if (names.systems.empty()) {
    out << path << ": every system of " << o.file << " has its section; nothing added\n";
    return kExitOk;
  }
  std::string text = bytes;
  // A last line without its end would run into the first new section. An empty file needs no such
  // line end.
  if (!text.empty() && text.back() != '\n') text += InLineEndsOf(bytes, "\n");
  text += InLineEndsOf(bytes, campaign::SystemSections(grid, names));
  // The file's own keys may stand in the way (a system table written inline cannot be added to).
  const CampaignRead check = campaign::ParseCampaign(text, path);
  if (!check.Ok()) {
    throw Failure{kExitError, "cannot add the missing systems to " + path + ": " +
                                  check.error.Text() + " (nothing written)"};
  }
  Write(path, text);
  std::string locations;
  for (const auto& [location, name] : names.systems) locations += " " + location;
  // Each location was added with a space before it, and substr drops the first one. There is at
  // least one, as the case of no systems has returned above.
  out << path << ": added " << Counted(names) << " (" << locations.substr(1) << ")\n";
  return kExitOk;
}

// Settles what to do from whether the campaign file exists: --update adds to it, --force replaces
// it, and with neither the run stops. With --update and no file yet, it goes on to write a
// starting file, as it does without options.
int RunCampaign(const CampaignOptions& o, std::ostream& out, std::ostream& err) {
  if (o.force && o.update) {
    throw Failure{kExitUsage, "--force replaces the campaign file, --update adds to it: give one"};
  }
  Disk disk;
  disk.SetDataDirectories(DefaultDataDirectories());
  const SectorGrid grid = LoadSector(disk, o.file, err);
  const std::string path = o.out.empty() ? campaign::CampaignPathFor(o.file) : o.out;
  // The sector may have been found in a data directory and not at the path typed, so the place
  // found is what has to be compared; the typed path stands in when there is none.
  const std::string found = disk.Locate(o.file);
  // Keeps the sector from being overwritten by its own campaign file, even with --force.
  if (SameFile(path, found.empty() ? o.file : found)) {
    throw Failure{kExitUsage,
                  "--out " + path + " is the sector file " + o.file + "; nothing written"};
  }
  std::error_code ec;
  // symlink_status does not follow links, so a link whose target is gone still counts as existing
  // and is not replaced without --force.
  const bool exists = fs::exists(fs::symlink_status(path, ec));
  if (o.update && exists) return Update(o, path, grid, out, err);
  if (exists && !o.force) {
    throw Failure{kExitError, path +
                                  " exists (--update adds the systems it lacks, --force replaces "
                                  "it); nothing written"};
  }
  const SectorNames names = campaign::GenerateNames(grid);
  const std::string name = fs::path(o.file).filename().string();
  Write(path, campaign::StartingFile(grid, names, name, campaign::DefaultTitle(disk, o.file)));
  out << "wrote " << path << " (" << Counted(names) << ")\n";
  return kExitOk;
}

RunCommand DeclareCampaign(CLI::App& command) {
  // The options are filled during the parse, after this function has returned. The callable's copy
  // of the pointer keeps them alive until the command has run.
  auto o = std::make_shared<CampaignOptions>();
  AddSectorFile(command, o->file);
  command
      .add_option("--out", o->out,
                  "The campaign file to write (default: NAME.campaign.toml beside NAME.SEC)")
      ->type_name("FILE");
  command.add_flag("--force", o->force, "Replace the campaign file when there is one");
  command.add_flag("--update", o->update,
                   "Add the systems the campaign file lacks at its end; every byte of it stays "
                   "(not with --force)");
  return [o](const CommandContext& context) { return RunCampaign(*o, context.out, context.err); };
}

}  // namespace

// The nullptr stands for the alias: this command has none.
Command CampaignCommand() {
  return {"campaign", nullptr,
          "A campaign file to start from: names for every system and world, notes to fill in",
          "  stellwright campaign sectors/RIM1.SEC\n"
          "  stellwright campaign sectors/RIM1.SEC --update",
          DeclareCampaign};
}

}  // namespace sw::batch
