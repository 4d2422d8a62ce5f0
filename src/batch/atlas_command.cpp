// `stellwright atlas`: the sector atlas, a folder of static HTML pages with their pictures.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <ostream>

#include "batch/atlas.h"
#include "batch/command.h"
#include "batch/command_output.h"
#include "batch/sector_input.h"
#include "hosttools/exit_codes.h"
#include "hosttools/option_values.h"

namespace sw::batch {

namespace {

struct AtlasOptions {
  std::string file;
  std::string out;
  PictureOptions pictures;
  bool players = false;
  double jump = 2.0;
  int jobs = 0;
};

int RunAtlas(const AtlasOptions& o, std::ostream& out, std::ostream& err) {
  AtlasRequest request;
  request.date = PageDate(o.pictures);
  request.grid = LoadSectorFile(o.file, err);
  request.sectorName = std::filesystem::path(o.file).filename().string();
  request.outputDirectory = o.out.empty() ? "atlas" : o.out;
  request.scale = o.pictures.scale;
  request.players = o.players;
  request.jump = o.jump;
  request.jobs = o.jobs;
  Progress progress(err, "atlas");
  request.progress = [&progress](int done, int total) { progress.Show(done, total); };
  const AtlasOutcome outcome = WriteAtlas(request);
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
  command.add_option("--out", o->out, "The folder to write to (default: atlas; created)")
      ->type_name("DIR");
  AddPictureOptions(command, o->pictures);
  command.add_flag("--players", o->players,
                   "The players' edition: every restricted system left out");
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
          "A folder of HTML pages: the chart, tables, routes and a page per system",
          "  stellwright atlas sectors/RIM1.SEC --out rim1-atlas --players", DeclareAtlas};
}

}  // namespace sw::batch
