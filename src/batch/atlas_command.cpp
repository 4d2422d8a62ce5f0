// `stellwright atlas`: the sector atlas, a folder of static HTML pages with their pictures, the
// handbook and the poster, with the names and notes of the campaign file beside the sector (or
// the one --campaign names).
#include <CLI/CLI.hpp>

#include <filesystem>
#include <ostream>

#include "batch/atlas.h"
#include "batch/campaign_input.h"
#include "batch/command.h"
#include "batch/command_output.h"
#include "batch/folder_files.h"
#include "batch/sector_input.h"
#include "campaign/campaign_file.h"
#include "campaign/starting_file.h"
#include "hosttools/data_directories.h"
#include "hosttools/exit_codes.h"
#include "hosttools/option_values.h"

namespace sw::batch {

namespace {

struct AtlasOptions {
  std::string file;
  std::string out;
  PictureOptions pictures;
  std::string campaign;  // --campaign FILE; "" for the one beside the sector file
  bool players = false;
  double jump = 2.0;
  int jobs = 0;
};

// The title and the description of the sector: the campaign's title, else the first line of the
// .DOC beside it, else the file's name; the .DOC's other lines, blank ones at its ends left out.
void Describe(const std::string& sectorPath, AtlasRequest& request) {
  Disk disk;
  disk.SetDataDirectories(DefaultDataDirectories());
  std::vector<std::string> lines = campaign::DescriptionLines(disk, sectorPath);
  request.title = request.campaign.title.empty() ? campaign::TitleFromDescription(lines, sectorPath)
                                                 : request.campaign.title;
  const auto blank = [](const std::string& line) {
    return line.find_first_not_of(" \t") == std::string::npos;
  };
  if (!lines.empty()) lines.erase(lines.begin());
  while (!lines.empty() && blank(lines.front())) lines.erase(lines.begin());
  while (!lines.empty() && blank(lines.back())) lines.pop_back();
  for (const std::string& line : lines) request.description += line + "\n";
}

int RunAtlas(const AtlasOptions& o, std::ostream& out, std::ostream& err) {
  AtlasRequest request;
  request.date = PageDate(o.pictures);
  SectorWithCampaign sector = LoadSectorWithCampaign(o.file, o.campaign, err);
  request.grid = std::move(sector.grid);
  request.campaign = std::move(sector.campaign.campaign);
  request.campaignPath = sector.campaign.path;
  request.sectorName = std::filesystem::path(o.file).filename().string();
  Describe(o.file, request);
  request.outputDirectory = o.out.empty() ? "atlas" : o.out;
  request.scale = o.pictures.scale;
  request.players = o.players;
  request.jump = o.jump;
  request.jobs = o.jobs;
  Progress progress(err, "atlas");
  request.progress = [&progress](int done, int total) { progress.Show(done, total); };
  request.waiting = SayWaiting(err, request.outputDirectory);
  const AtlasOutcome outcome = WriteAtlas(request);
  progress.EndLine();
  Warn(err, outcome.warnings);
  if (!outcome.ok) throw Failure{kExitError, outcome.error};
  out << "wrote " << outcome.files.size() << " files to " << request.outputDirectory << " ("
      << outcome.systems << (outcome.systems == 1 ? " system, " : " systems, ") << outcome.routes
      << (outcome.routes == 1 ? " route" : " routes") << "; index.html)\n";
  CheckOutput(out);
  return kExitOk;
}

RunCommand DeclareAtlas(CLI::App& command) {
  auto o = std::make_shared<AtlasOptions>();
  AddSectorFile(command, o->file);
  command
      .add_option("--out", o->out,
                  "The folder to write to (default: atlas; created): empty, or holding only what "
                  "an earlier atlas or render wrote there, which is removed")
      ->type_name("DIR");
  AddPictureOptions(command, o->pictures);
  AddCampaignOption(command, o->campaign);
  AddPlayersOption(command, o->players,
                   "The players' edition: what the players know alone (the campaign file says "
                   "what; without one, every restricted system left out)");
  command.add_option("--jump", o->jump, "The routes' range in light-years (default 2.0)")
      ->type_name("LY")
      ->check(Decimal(0, 100));
  AddJobs(command, o->jobs,
          "How many systems are drawn at the same time, 1 to 64 (default: one a core, at most "
          "8); the atlas is the same");
  return [o](const CommandContext& context) { return RunAtlas(*o, context.out, context.err); };
}

}  // namespace

Command AtlasCommand() {
  return {"atlas", nullptr,
          "A folder of HTML pages with a handbook to print and a poster of the sector",
          "  stellwright atlas sectors/RIM1.SEC --out rim1-atlas --players", DeclareAtlas};
}

}  // namespace sw::batch
