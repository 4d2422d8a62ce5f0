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
#include "batch/sector_map.h"
#include "campaign/campaign.h"
#include "campaign/knowledge.h"
#include "model/sector.h"
#include "platform/clock.h"

namespace sw::batch {

// What every page and picture of the atlas is made from.
struct AtlasSector {
  // For the players' edition what they know alone: without the systems unknown to them, and the
  // records of those they have only charted cut to the place and the centre.
  SectorGrid grid;
  std::vector<Cell> cells;  // the systems, in grid order
  // What the edition tells of each: everything (a page of its own) or its chart's entry alone.
  std::vector<campaign::Knowledge> knowledge;
  std::vector<SystemValues> systems;  // their values, in the same order
  std::vector<std::string> analysis;  // the brief analysis screen, a line a row
  std::vector<Route> routes;
  campaign::Campaign campaign;  // the edition's: for the players without the game master's texts
  SectorMap map;                // the systems with their names and pages, the routes
  std::string title;            // the sector's title, and " (players' edition)"
  std::string sectorTitle;      // the sector's title alone
  std::string description;      // the .DOC's text, in the game master's edition alone
  bool players = false;
  DateTime date;
  int scale = 2;
  double jump = 2.0;

  bool HasPage(std::size_t i) const { return knowledge[i] == campaign::Knowledge::Surveyed; }
  // The system's name in the campaign, "" for none.
  std::string Name(std::size_t i) const;
};

struct Handbook;
// The handbook's value of the gathered sector.
Handbook HandbookOf(const AtlasSector& sector);

// The chart for paper, under the label layer of the handbook.
inline constexpr std::string_view kPaperChartName = "chart-paper.png";

// The z of the cell's system, 0 to 9.
int CellZ(const SectorGrid& grid, Cell cell);
// The cells that hold a system, in grid order.
std::vector<Cell> SystemCells(const SectorGrid& grid);
// "system-XY.html".
std::string SystemPageName(Cell cell);

// A campaign's text (Markdown) as HTML; "" for none.
std::string CampaignHtml(const std::string& markdown);
// The notes and the game master's texts of a body's moons, each under a heading with the moon's
// index and name, after the HTML of the body's own.
void AddMoonTexts(const campaign::BodyEntry& body, std::string& notesHtml, std::string& gmHtml);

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
  std::size_t IndexOf(Cell cell) const;
  // The location code and the name (HTML), and that as a link to the system's page if it has one.
  std::string Named(Cell cell) const;
  std::string Link(Cell cell) const;
  // A system's part of its page and of the handbook: its record, routes, pictures, and each
  // body's zoom page beside its printed report.
  std::string SystemSection(std::size_t i) const;
  std::string BodyPart(std::size_t i, int slot) const;
  // The campaign's summary, tags, notes and game master's box of the system; "" for none.
  std::string CampaignTexts(std::size_t i) const;
  // The links to the systems within the jump range of the cell, or "none".
  std::string RouteList(Cell cell) const;
  std::string ChartSection() const;
  // The campaign's summary, notes and game master's box of the sector; "" for none.
  std::string SectorTexts() const;
  std::string SystemsSection() const;
  std::string SystemsCell(const SystemsColumn& column, std::size_t i, const Row& row) const;
  std::string RoutesSection() const;
  std::string DistancesSection() const;

  const AtlasSector& sector_;
  std::map<std::string, std::vector<std::pair<Cell, double>>> routesOf_;  // by "XY"
};

}  // namespace sw::batch
