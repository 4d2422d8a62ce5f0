// The sector atlas: a folder of static HTML pages with their pictures, a handbook of the sector
// for the game master (or, as the players' edition, without the restricted systems). Every
// picture and text is the program's own: the pages that render writes, the printed body reports,
// the brief analysis and the distances as the data menu works them out.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "batch/body_survey.h"
#include "batch/report_fields.h"
#include "batch/sector_operations.h"
#include "model/sector.h"
#include "platform/clock.h"

namespace sw::batch {

// Two systems at most the jump range apart.
struct Route {
  Cell from, to;  // from before to in grid order
  double lightYears = 0;
};

// Every pair of systems of the grid whose distance (as the distance table works it out) is at
// most `jump` light-years, in grid order of the first, then of the second.
std::vector<Route> RoutesWithin(const SectorGrid& grid, double jump);

// The grid as the players' edition shows it: every restricted system deleted, as the editor's
// D leaves its cell.
SectorGrid WithoutRestrictedSystems(const SectorGrid& grid);

struct AtlasRequest {
  SectorGrid grid;
  std::string sectorName;
  std::string outputDirectory;  // created when missing
  int scale = 2;
  DateTime date;
  bool players = false;
  double jump = 2.0;
  int jobs = 0;  // threads drawing and writing the pages; 0: one a core, at most 8
  std::function<void(int done, int total)> progress;
};

struct AtlasOutcome {
  bool ok = true;
  std::string error;
  std::vector<std::string> files;  // written, relative to the output folder
  int systems = 0;
  int routes = 0;
};

// index.html, atlas.css, chart.png and for each system system-XY.html with its pictures.
AtlasOutcome WriteAtlas(const AtlasRequest& request);

}  // namespace sw::batch
