// The data of the sector's 3-D view (docs/sector-view.md): its systems with their places, stars,
// names, summaries and pages, the routes within the jump range, the title. The atlas writes it
// into its pages and the web page hands it to the view from the sector in memory; the view asset
// (page/sector-view.js) draws it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/sector.h"

namespace sw::view3d {

// The jump range where nobody chose one: routes join the systems at most this far apart.
inline constexpr double kDefaultJumpLightYears = 2.0;

// What stands at a system's centre, as the view marks it.
enum class Centre { Star, BinaryStar, BlackHole, Protostar, Other };
// The word for it in the data: "star", "binary-star", "black-hole", "protostar", "other".
std::string_view CentreWord(Centre centre);

struct ViewSystem {
  std::string code;  // the location code "XYZ" as the program shows it
  int x = 0, y = 0, z = 0;
  Centre centre = Centre::Other;
  std::vector<std::string> stars;  // the centre's star codes: one star, or the pair's two
  std::string name;                // "" where no name is known
  std::string summary;             // one line
  std::string link;                // the system's page, relative to the view's page; "" for none
};

struct ViewRoute {
  std::string from, to;  // location codes, `from` first in grid order
  double lightYears = 0;
};

struct ViewData {
  std::string title;
  double jump = 2.0;  // light-years
  std::string focus;  // the system the view is centred on (a system's page); "" for the sector
  std::vector<ViewSystem> systems;  // in grid order
  std::vector<ViewRoute> routes;    // in grid order of the first system, then of the second
};

// The system of a record: its place (z from the record's third character, 0 when that is no
// digit), its centre and stars, and a summary from the record alone ("star G5, 7 bodies").
ViewSystem SystemOfRecord(const SystemRecord& record, int x, int y);

// Every system of the grid in grid order, and every pair of them whose distance (as the distance
// table works it out) is at most `jump` light-years. No names and no links: the caller adds them.
ViewData SectorViewData(const SectorGrid& grid, double jump, std::string title);

// The view of one system's page: that system (the focus) and the systems within the jump range
// of it, with the routes among them. Empty systems when `code` is not in the data.
ViewData NeighbourhoodViewData(const ViewData& sector, std::string_view code);

// The data as JSON text (one line), safe to stand inside an HTML <script> element: "<", ">" and
// "&" are written as \u escapes; a text that is not UTF-8 has its faulty bytes replaced.
std::string ViewDataJson(const ViewData& data);

}  // namespace sw::view3d
