// The sector atlas: a folder of static HTML pages with their pictures, the handbook to print and
// hand out (handbook.html) and the poster (poster.svg), for the game master or, as the players'
// edition, with what the players know alone (the campaign file says what that is; without one,
// every system but the restricted ones). Every picture and figure is the program's own: the pages
// that render writes, the printed body reports, the brief analysis and the distances as the data
// menu works them out; the names and notes are the campaign's.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "batch/body_survey.h"
#include "batch/report_fields.h"
#include "batch/sector_operations.h"
#include "campaign/campaign.h"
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
  std::string title;        // UTF-8: the campaign's title, the .DOC's first line or the file name
  std::string description;  // UTF-8: the .DOC after its first line ("" for none)
  campaign::Campaign campaign;  // names, notes, what the players know; empty without a file
  std::string campaignPath;     // the file it was read from, for its warnings; "" for none
  std::string outputDirectory;  // created when missing
  int scale = 2;
  DateTime date;
  bool players = false;
  double jump = 2.0;
  int jobs = 0;  // threads drawing and writing the pages; 0: one a core, at most 8
  std::function<void(int done, int total)> progress;
  // Called when another run is writing into the folder and this one starts to wait for it.
  std::function<void()> waiting;
};

struct AtlasOutcome {
  bool ok = true;
  std::string error;
  std::vector<std::string> files;  // written, relative to the output folder
  int systems = 0;
  int routes = 0;
  // "FILE:LINE: ..." for each moon entry of the campaign whose body has no moon of its index (as
  // the survey finds them, which the reading of the file cannot tell).
  std::vector<std::string> warnings;
};

// index.html, atlas.css, chart.png, handbook.html with handbook.css and chart-paper.png,
// poster.svg, the 3-D view's files (three.js and its licence, sector-view.js and .css), and for
// each system with a page system-XY.html with its pictures (and their paper versions), into a
// folder that is missing, empty, or holds only what earlier atlases and renders wrote there
// (which is removed first). Fails, writing nothing, where three.js cannot be read.
AtlasOutcome WriteAtlas(const AtlasRequest& request);

}  // namespace sw::batch
