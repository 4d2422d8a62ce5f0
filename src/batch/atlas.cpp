#include "batch/atlas.h"

#include <algorithm>
#include <mutex>
#include <optional>

#include "batch/atlas_pages.h"
#include "batch/batch_machine.h"
#include "batch/campaign_input.h"
#include "batch/folder_files.h"
#include "batch/handbook.h"
#include "batch/paper_pictures.h"
#include "batch/parallel.h"
#include "batch/poster.h"
#include "batch/render_pages.h"
#include "batch/system_pictures.h"
#include "campaign/knowledge.h"
#include "reports/reports.h"
#include "view3d/view_files.h"

namespace sw::batch {

std::vector<Route> RoutesWithin(const SectorGrid& grid, double jump) {
  std::vector<Route> routes;
  const std::vector<Cell> cells = SystemCells(grid);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const Cell a = cells[i];
    for (std::size_t j = i + 1; j < cells.size(); ++j) {
      const Cell b = cells[j];
      const double d = SystemDistance(a.x, a.y, CellZ(grid, a), b.x, b.y, CellZ(grid, b));
      if (d <= jump) routes.push_back({a, b, d});
    }
  }
  return routes;
}

SectorGrid WithoutRestrictedSystems(const SectorGrid& grid) {
  SectorGrid out = grid;
  for (SystemRecord& record : out.cells) {
    if (IsRestricted(record)) record = "   ";
  }
  return out;
}

namespace {

// The chart's value of the sector: its systems with their names and pages, its routes.
SectorMap MapOf(const AtlasSector& sector) {
  SectorMap map = view3d::SectorViewData(sector.grid, sector.jump, sector.title);
  for (std::size_t i = 0; i < map.systems.size(); ++i) {
    MapSystem& system = map.systems[i];
    system.name = sector.Name(i);
    if (sector.HasPage(i)) system.link = SystemPageName(sector.cells[i]);
    // The campaign's summary, else the record's; of a charted system its centre alone.
    const campaign::SystemEntry* entry = sector.campaign.System(system.code);
    if (entry && !entry->summary.empty()) {
      system.summary = entry->summary;
    } else if (!sector.HasPage(i)) {
      system.summary = system.summary.substr(0, system.summary.find(','));
    }
  }
  return map;
}

// What the pages are made from: the sector as the edition tells it (so that no page of the
// players' edition shows a trace of what they do not know), its systems' values, its brief
// analysis, its routes and its campaign.
AtlasSector Gather(const AtlasRequest& request) {
  AtlasSector sector;
  sector.players = request.players;
  campaign::Edition edition = campaign::EditionOf(request.campaign, request.grid, request.players);
  sector.grid = std::move(edition.grid);
  sector.cells = SystemCells(sector.grid);
  for (const Cell& cell : sector.cells) sector.knowledge.push_back(edition.At(cell.x, cell.y));
  sector.campaign = std::move(edition.campaign);
  BatchMachine machine;
  machine.LoadGrid(sector.grid);
  sector.analysis = AnalysisScreen(machine);
  machine.Restart();
  machine.LoadGrid(sector.grid);
  sector.systems = SurveySystems(machine, sector.cells);
  for (std::size_t i = 0; i < sector.cells.size(); ++i)
    sector.systems[i].known = sector.knowledge[i];
  sector.routes = RoutesWithin(sector.grid, request.jump);
  sector.sectorTitle = request.title.empty() ? request.sectorName : request.title;
  sector.title = sector.sectorTitle + (request.players ? " (players' edition)" : "");
  if (!request.players) sector.description = request.description;
  sector.date = request.date;
  sector.scale = request.scale;
  sector.jump = request.jump;
  sector.map = MapOf(sector);
  return sector;
}

// Writes the atlas of a gathered sector into a prepared folder. Its work is a list of pieces, a
// page or an asset each (a system's pictures are one piece), which the workers take in turn,
// each piece writing its own files; the files are listed in the pieces' order.
class AtlasWriter {
 public:
  AtlasWriter(const AtlasRequest& request, AtlasSector sector,
              std::vector<view3d::PageFile> viewFiles, OwnFolder& folder)
      : request_(request),
        sector_(std::move(sector)),
        pages_(sector_),
        viewFiles_(std::move(viewFiles)),
        folder_(folder) {}
  AtlasWriter(const AtlasWriter&) = delete;  // its pages refer to its sector
  AtlasWriter& operator=(const AtlasWriter&) = delete;

  AtlasOutcome Write() const {
    const std::vector<Piece> pieces = Pieces();
    std::vector<FolderFiles> files(pieces.size(), FolderFiles(request_.outputDirectory, &folder_));
    ProgressCount progress(request_, pieces);
    ForEachInParallel(pieces.size(), request_.jobs, [&](unsigned, std::size_t i) {
      (this->*pieces[i].make)(pieces[i].system, files[i]);
      if (pieces[i].drawn) progress.OneMore();
    });
    FolderFiles all(request_.outputDirectory);
    for (const FolderFiles& piece : files) all.Add(piece);
    AtlasOutcome outcome;
    outcome.ok = all.Ok() && folder_.Finish(all.Names());
    outcome.error = all.Ok() ? folder_.Error() : all.Error();
    outcome.files = all.Names();
    outcome.systems = static_cast<int>(sector_.cells.size());
    outcome.routes = static_cast<int>(sector_.routes.size());
    return outcome;
  }

 private:
  using Make = void (AtlasWriter::*)(std::size_t system, FolderFiles& files) const;
  struct Piece {
    Make make;
    std::size_t system = 0;  // for the pieces of a system
    bool drawn = false;      // pictures drawn by the program, which the progress counts
  };

  // The atlas's pieces in the order their files are listed. A new page or asset is a member
  // below and a line here.
  std::vector<Piece> Pieces() const {
    std::vector<Piece> pieces = {
        {&AtlasWriter::Style}, {&AtlasWriter::ViewFiles}, {&AtlasWriter::Chart, 0, true}};
    for (std::size_t i = 0; i < sector_.cells.size(); ++i) {
      if (!sector_.HasPage(i)) continue;  // a system the players have only charted
      pieces.push_back({&AtlasWriter::SystemPictures, i, true});
      pieces.push_back({&AtlasWriter::SystemPage, i});
    }
    pieces.push_back({&AtlasWriter::Handbook});
    pieces.push_back({&AtlasWriter::Poster});
    pieces.push_back({&AtlasWriter::Index});
    return pieces;
  }

  void Style(std::size_t, FolderFiles& files) const {
    files.Text("atlas.css", AtlasPages::Style());
    files.Text("handbook.css", HandbookStyle());
  }
  // The 3-D view's script and style sheet, three.js with its licence, and the data that every
  // page's view takes its part of.
  void ViewFiles(std::size_t, FolderFiles& files) const {
    for (const view3d::PageFile& file : viewFiles_) files.Text(std::string(file.name), file.bytes);
    files.Text(std::string(view3d::kDataFile), view3d::ViewDataScript(sector_.map));
  }
  void Chart(std::size_t, FolderFiles& files) const {
    const PaletteImage chart = ChartPage(sector_.grid, sector_.date);
    files.Picture("chart.png", ScaleScreen(chart, sector_.scale));
    files.Picture(std::string(kPaperChartName), PaperPicture(chart, kChartArea, kPaperScale));
  }
  void SystemPictures(std::size_t i, FolderFiles& files) const {
    WriteSystemPictures(sector_.grid, sector_.cells[i], sector_.date, sector_.scale, files, true);
  }
  void Poster(std::size_t, FolderFiles& files) const {
    files.Text("poster.svg", PosterSvg(sector_.map));
  }
  void SystemPage(std::size_t i, FolderFiles& files) const {
    files.Text(SystemPageName(sector_.cells[i]), pages_.SystemPage(i));
  }
  void Handbook(std::size_t, FolderFiles& files) const {
    files.Text("handbook.html", pages_.Handbook());
  }
  void Index(std::size_t, FolderFiles& files) const { files.Text("index.html", pages_.Index()); }

  // The request's progress: the pieces drawn so far of all of them, from any worker.
  class ProgressCount {
   public:
    ProgressCount(const AtlasRequest& request, const std::vector<Piece>& pieces)
        : progress_(request.progress),
          total_(static_cast<int>(std::count_if(pieces.begin(), pieces.end(),
                                                [](const Piece& p) { return p.drawn; }))) {}
    void OneMore() {
      if (!progress_) return;
      const std::lock_guard<std::mutex> held(lock_);
      progress_(++done_, total_);
    }

   private:
    const std::function<void(int, int)>& progress_;
    const int total_;
    int done_ = 0;
    std::mutex lock_;
  };

  const AtlasRequest& request_;
  const AtlasSector sector_;
  const AtlasPages pages_;
  const std::vector<view3d::PageFile> viewFiles_;
  OwnFolder& folder_;
};

}  // namespace

AtlasOutcome WriteAtlas(const AtlasRequest& request) {
  // The view's files are read first: without three.js no earlier atlas is removed.
  std::string refused;
  std::vector<view3d::PageFile> viewFiles = view3d::ViewPageFiles(refused);
  if (!refused.empty()) refused = "cannot add the 3-D view: " + refused;
  std::optional<OwnFolder> folder;
  if (refused.empty()) {
    folder.emplace(request.outputDirectory, request.waiting);
    refused = folder->Error();
  }
  if (!refused.empty()) {
    AtlasOutcome outcome;
    outcome.ok = false;
    outcome.error = std::move(refused);
    return outcome;
  }
  AtlasSector sector = Gather(request);
  std::vector<std::string> warnings =
      MoonWarnings({request.campaignPath, request.campaign}, sector.systems);
  AtlasOutcome outcome =
      AtlasWriter(request, std::move(sector), std::move(viewFiles), *folder).Write();
  outcome.warnings = std::move(warnings);
  return outcome;
}

}  // namespace sw::batch
