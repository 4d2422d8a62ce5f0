// `stellwright render`: PNG pictures of the chart and of every system (or one), each page as a
// program started on the date shows it when it goes straight there, with an index.html that
// shows them by system with the names of the campaign file; with --players what the players know
// alone (no unknown system, of a charted one its place on the chart).
#include <CLI/CLI.hpp>

#include <filesystem>
#include <optional>
#include <ostream>

#include "batch/campaign_input.h"
#include "batch/command.h"
#include "batch/command_output.h"
#include "batch/folder_files.h"
#include "batch/render_pages.h"
#include "batch/sector_input.h"
#include "batch/sector_map.h"
#include "batch/system_pictures.h"
#include "hosttools/exit_codes.h"

namespace sw::batch {

namespace {

struct RenderOptions {
  std::string file;
  std::string system;
  std::string out;
  PictureOptions pictures;
  std::string campaign;  // --campaign FILE; "" for the one beside the sector file
  bool players = false;
};

std::string IndexHead(const std::string& sectorName, const DateTime& date) {
  return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
         HtmlEscape(sectorName) +
         "</title>\n<style>\nbody{background:#111;color:#ddd;font-family:sans-serif}\n"
         "img{image-rendering:pixelated;margin:4px;border:1px solid #444}\n"
         "figure{display:inline-block;margin:4px}\nfigcaption{font-size:small}\n"
         "code{color:#fc6}\n</style>\n</head>\n<body>\n<h1>" +
         HtmlEscape(sectorName) + "</h1>\n<p>Orbit maps for " + DateText(date) +
         ".</p>\n<img src=\"chart.png\" alt=\"Sector chart\">\n<ul>\n";
}

// The index's section of a system: its location code (the cell's, whatever the record starts
// with) and its name in the campaign, its record and its pictures.
std::string IndexSection(const SectorGrid& grid, Cell cell, const campaign::Campaign& campaign,
                         const SystemPictures& pictures, const DateTime& date) {
  const SystemRecord& record = grid.At(cell.x, cell.y);
  const std::string xy = pictures.prefix.substr(pictures.prefix.size() - 2);
  std::string html = "<section id=\"" + pictures.prefix + "\">\n<h2>System " +
                     XmlText(campaign.CodeAndName(campaign::LocationCode(grid, cell.x, cell.y))) +
                     "</h2>\n<p><code>" + HtmlEscape(record.str()) + "</code></p>\n";
  if (pictures.strip) {
    html +=
        "<img src=\"" + pictures.prefix + "-strip.png\" alt=\"Strip of system " + xy + "\"><br>\n";
  }
  html += "<figure><img src=\"" + pictures.prefix + "-orbits.png\" alt=\"Orbit map of system " +
          xy + "\"><figcaption>Orbit map, " + DateText(date) + "</figcaption></figure>\n";
  for (const int slot : pictures.slots) {
    const std::string code = Slot(record, slot);
    html += "<figure><img src=\"" + SlotPictureName(pictures.prefix, slot) + "\" alt=\"System " +
            xy + " slot " + std::to_string(slot) + "\"><figcaption>" +
            (slot == 0 ? std::string("Centre") : "Orbit " + std::to_string(slot)) + ": " +
            HtmlEscape(SlotKindName(code.empty() ? ' ' : code[0])) + " <code>" + HtmlEscape(code) +
            "</code></figcaption></figure>\n";
  }
  return html + "</section>\n";
}

// The systems drawn: every system of the grid, or the one of --system.
std::vector<Cell> WantedCells(const SectorGrid& grid, const std::optional<Cell>& only) {
  std::vector<Cell> cells;
  for (int x = 0; x < kSectorSize; ++x) {
    for (int y = 0; y < kSectorSize; ++y) {
      const bool wanted = !only || (only->x == x && only->y == y);
      if (wanted && IsSystemPresent(grid, x, y)) cells.push_back({x, y});
    }
  }
  return cells;
}

// The sector as the edition tells it, with the campaign it reads its names from.
campaign::Edition ReadEdition(const RenderOptions& o, std::ostream& err) {
  const SectorWithCampaign sector = LoadSectorWithCampaign(o.file, o.campaign, err);
  return campaign::EditionOf(sector.campaign.campaign, sector.grid, o.players);
}

int RunRender(const RenderOptions& o, std::ostream& out, std::ostream& err) {
  const DateTime date = PageDate(o.pictures);  // a bad value is bad usage, before any file is read
  const campaign::Edition edition = ReadEdition(o, err);
  const SectorGrid& grid = edition.grid;
  std::optional<Cell> only;
  if (!o.system.empty()) only = ParseSystem(o.system, grid, o.file);
  const std::string dir = o.out.empty() ? "pictures" : o.out;
  OwnFolder folder(dir, SayWaiting(err, dir));
  if (!folder.Error().empty()) throw Failure{kExitError, folder.Error()};
  Progress progress(err, "render");
  const std::vector<Cell> cells = WantedCells(grid, only);
  const int total = static_cast<int>(cells.size()) + 1;
  FolderFiles files(dir, &folder);
  files.Picture("chart.png", ScaleScreen(ChartPage(grid, date), o.pictures.scale));
  progress.Show(1, total);
  std::string html = IndexHead(std::filesystem::path(o.file).filename().string(), date);
  const auto charted = [&edition](Cell cell) {
    return edition.At(cell.x, cell.y) == campaign::Knowledge::Charted;
  };
  for (const Cell& cell : cells) {
    const std::string_view name =
        edition.campaign.SystemName(campaign::LocationCode(grid, cell.x, cell.y));
    const std::string named = "System " + Digits(cell) + (name.empty() ? "" : " " + XmlText(name));
    html += charted(cell) ? "<li>" + named + " (charted)</li>\n"
                          : "<li><a href=\"#system-" + Digits(cell) + "\">" + named + "</a></li>\n";
  }
  html += "</ul>\n";
  for (std::size_t i = 0; i < cells.size() && files.Ok(); ++i) {
    if (!charted(cells[i])) {  // a charted system has its place on the chart alone
      const SystemPictures pictures =
          WriteSystemPictures(grid, cells[i], date, o.pictures.scale, files);
      html += IndexSection(grid, cells[i], edition.campaign, pictures, date);
    }
    progress.Show(static_cast<int>(i) + 2, total);
  }
  files.Text("index.html", html + "</body>\n</html>\n");
  if (!files.Ok()) throw Failure{kExitError, files.Error()};
  if (!folder.Finish(files.Names())) throw Failure{kExitError, folder.Error()};
  out << "wrote " << files.Names().size() << " files to " << dir << " (index.html)\n";
  CheckOutput(out);
  return kExitOk;
}

RunCommand DeclareRender(CLI::App& command) {
  auto o = std::make_shared<RenderOptions>();
  AddSectorFile(command, o->file);
  command.add_option("--system", o->system, "Only the system at XY")->type_name("XY");
  command
      .add_option("--out", o->out,
                  "The folder to write to (default: pictures; created): empty, or holding only "
                  "what an earlier render or atlas wrote there, which is removed")
      ->type_name("DIR");
  AddPictureOptions(command, o->pictures);
  AddCampaignOption(command, o->campaign);
  AddPlayersOption(command, o->players,
                   "What the players know: no unknown system (without a campaign file, no "
                   "restricted one), of a charted one its place on the chart alone");
  return [o](const CommandContext& context) { return RunRender(*o, context.out, context.err); };
}

}  // namespace

Command RenderCommand() {
  return {"render", nullptr,
          "PNG pictures of the chart, strips, zoom pages and orbit maps, with index.html",
          "  stellwright render sectors/RIM1.SEC --out rim1 --scale 3 --date 2024-05-17",
          DeclareRender};
}

}  // namespace sw::batch
