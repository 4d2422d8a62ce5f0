// The HTML of the sector atlas: each page made from what was gathered of the sector before
// anything is drawn, so that any page can be written on any thread, in any order.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "batch/atlas.h"
#include "batch/body_survey.h"
#include "batch/report_fields.h"
#include "model/sector.h"
#include "platform/clock.h"

namespace sw::batch {

// What every page and picture of the atlas is made from.
struct AtlasSector {
  SectorGrid grid;                    // for the players' edition, without its restricted systems
  std::vector<Cell> cells;            // the systems, in grid order
  std::vector<SystemValues> systems;  // their values, in the same order
  std::vector<std::string> analysis;  // the brief analysis screen, a line a row
  std::vector<Route> routes;
  std::string title;  // the sector's name, and " (players' edition)"
  DateTime date;
  int scale = 2;
  double jump = 2.0;
};

// The first line of atlas.css, by which a folder is known to hold an atlas.
inline constexpr std::string_view kAtlasStyleMark = "/* Stellwright sector atlas */";

// The z of the cell's system, 0 to 9.
int CellZ(const SectorGrid& grid, Cell cell);
// The cells that hold a system, in grid order.
std::vector<Cell> SystemCells(const SectorGrid& grid);
// "system-XY.html".
std::string SystemPageName(Cell cell);

struct SystemsColumn;

class AtlasPages {
 public:
  explicit AtlasPages(const AtlasSector& sector);

  // atlas.css.
  static std::string_view Style();
  // index.html: the chart with its markers and routes, the brief analysis, the tables of the
  // systems and routes, and the distances.
  std::string Index() const;
  // system-XY.html of the system sector.cells[i], with links to the previous and next ones.
  std::string SystemPage(std::size_t i) const;
  // handbook.html: every system one after the other.
  std::string Handbook() const;

 private:
  std::string Head(const std::string& title) const;
  std::string Location(Cell cell) const;
  // A system's part of its page and of the handbook: its record, routes, pictures, and each
  // body's zoom page beside its printed report.
  std::string SystemSection(std::size_t i) const;
  std::string BodyPart(std::size_t i, int slot) const;
  // The links to the systems within the jump range of the cell, or "none".
  std::string RouteList(Cell cell) const;
  std::string ChartSection() const;
  std::string SystemsSection() const;
  std::string SystemsCell(const SystemsColumn& column, std::size_t i, const Row& row) const;
  std::string RoutesSection() const;
  std::string DistancesSection() const;

  const AtlasSector& sector_;
  std::map<std::string, std::vector<std::pair<Cell, double>>> routesOf_;  // by "XY"
};

}  // namespace sw::batch
