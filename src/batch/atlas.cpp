#include "batch/atlas.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>

#include "batch/batch_machine.h"
#include "batch/parallel.h"
#include "batch/render_pages.h"
#include "files/whole_file.h"
#include "hosttools/png_file.h"
#include "platform/format.h"
#include "reports/reports.h"

namespace sw::batch {

namespace {

namespace fs = std::filesystem;

int CellZ(const SectorGrid& grid, Cell cell) {
  const char z = grid.At(cell.x, cell.y).At(3);
  return z >= '0' && z <= '9' ? z - '0' : 0;
}

std::vector<Cell> SystemCells(const SectorGrid& grid) {
  std::vector<Cell> cells;
  for (int x = 0; x < kSectorSize; ++x) {
    for (int y = 0; y < kSectorSize; ++y) {
      if (IsSystemPresent(grid, x, y)) cells.push_back({x, y});
    }
  }
  return cells;
}

std::string Location(const SectorGrid& grid, Cell cell) {
  return Digits(cell) + static_cast<char>('0' + CellZ(grid, cell));
}

// The chart's marker of a cell: its disc centre in graphics pixels.
struct Point {
  int x, y;
};
Point DiscCentre(const SectorGrid& grid, Cell cell) {
  return {18 * cell.x - 10 * cell.y + 117, 5 * cell.y + 147 - 10 * CellZ(grid, cell)};
}

std::string Distance(double lightYears) {
  std::string text = FormatFixed(lightYears, 4, 1);
  return text.substr(text.find_first_not_of(' '));
}

std::string PageName(Cell cell) {
  return "system-" + Digits(cell) + ".html";
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += HtmlEscape(line) + "\n";
  return text;
}

std::string KindWords(const std::string& kind) {
  std::string words = kind;
  for (char& c : words) {
    if (c == '-') c = ' ';
  }
  return words;
}

// The first line of atlas.css, by which a folder is known to hold an atlas.
constexpr std::string_view kStyleMark = "/* Stellwright sector atlas */";
constexpr const char* kStyle = R"(/* Stellwright sector atlas */
body{background:#fff;color:#111;font-family:sans-serif;margin:1em}
nav{margin-bottom:1em;padding:.4em;background:#eee;border:1px solid #ccc}
nav a{margin-right:1.5em}
img{image-rendering:pixelated;image-rendering:crisp-edges;border:1px solid #888;display:block}
pre{font-family:monospace;font-size:12px;line-height:1.2;margin:0}
table{border-collapse:collapse;font-size:13px;margin:.5em 0}
th,td{border:1px solid #bbb;padding:1px 5px;text-align:left;vertical-align:top}
td.n{text-align:right}
.chart{position:relative;display:inline-block}
.chart svg{position:absolute;left:0;top:0;width:100%;height:100%;pointer-events:none}
.chart line{stroke:#0ff;stroke-width:1.2;pointer-events:stroke}
.chart line:hover{stroke:#f0f;stroke-width:2}
.body{display:flex;gap:1em;align-items:flex-start;margin:1em 0;break-inside:avoid}
.pictures{display:flex;gap:1em;flex-wrap:wrap}
figure{margin:0}
figcaption{font-size:small}
table.distances{font-size:11px}
table.distances td{text-align:right;padding:0 3px}
section.system+section.system{break-before:page}
@media print{
nav{display:none}
body{margin:0}
section.system,section.page{break-before:page}
section.system:first-of-type,section.page:first-of-type{break-before:auto}
img{max-width:100%;height:auto}
.body img{width:90mm}
}
)";

std::string Head(const std::string& title) {
  return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
         HtmlEscape(title) +
         "</title>\n<link rel=\"stylesheet\" href=\"atlas.css\">\n</head>\n<body>\n";
}

}  // namespace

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

bool IsAtlasFile(const std::string& name) {
  const auto endsWith = [&name](std::string_view end) {
    return name.size() >= end.size() &&
           name.compare(name.size() - end.size(), end.size(), end) == 0;
  };
  return name == "index.html" || name == "handbook.html" || name == "atlas.css" ||
         name == "chart.png" ||
         (name.rfind("system-", 0) == 0 && (endsWith(".html") || endsWith(".png")));
}

// An atlas goes into a new or empty folder, or over an earlier atlas, whose pages and pictures are
// removed first (so that a players' edition written over a full one keeps nothing of it); a
// folder that holds other files and no atlas is left alone. Gives the reason it cannot be used.
std::string PrepareFolder(const fs::path& dir) {
  std::error_code ec;
  if (!fs::exists(dir, ec)) return "";
  if (!fs::is_directory(dir, ec)) return dir.string() + " is not a folder";
  std::ifstream style(dir / "atlas.css", std::ios::binary);
  std::string first;
  std::getline(style, first);
  const bool atlas = first == kStyleMark;
  std::vector<fs::path> earlier;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    if (atlas && IsAtlasFile(name)) {
      earlier.push_back(entry.path());
    } else if (!atlas) {
      return dir.string() + " holds other files and no atlas; choose a new folder with --out";
    }
  }
  if (ec) return "cannot read the folder " + dir.string();
  for (const fs::path& file : earlier) {
    if (!fs::remove(file, ec) || ec) return "cannot remove " + file.string();
  }
  return "";
}

// The index's first page: the chart with its markers and route lines, and the brief analysis.
std::string ChartSection(const SectorGrid& grid, const std::vector<Cell>& cells,
                         const std::vector<Route>& routes, const std::vector<std::string>& analysis,
                         const AtlasRequest& request, const std::string& title,
                         const std::string& nav) {
  const int scale = request.scale;
  std::string html = Head(title) + nav + "<section class=\"page\">\n<h1>" + HtmlEscape(title) +
                     "</h1>\n<p>" + std::to_string(cells.size()) + " systems; orbit maps on " +
                     DateText(request.date) + "; routes within " + Distance(request.jump) +
                     " light-years.</p>\n<div class=\"chart\"><img src=\"chart.png\" "
                     "usemap=\"#markers\" width=\"" +
                     std::to_string(320 * scale) + "\" height=\"" + std::to_string(200 * scale) +
                     "\" alt=\"Sector chart\">\n<svg viewBox=\"0 0 320 200\" "
                     "xmlns=\"http://www.w3.org/2000/svg\">\n";
  for (const Route& route : routes) {
    // Each line stops short of the two markers, so that a click on a marker reaches it.
    const Point a = DiscCentre(grid, route.from), b = DiscCentre(grid, route.to);
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    const double cut = length > 10 ? 4.5 / length : 0;
    char coords[128];
    std::snprintf(coords, sizeof coords, "x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\"",
                  a.x + dx * cut, a.y + dy * cut, b.x - dx * cut, b.y - dy * cut);
    html += "<line " + std::string(coords) + "><title>" + Location(grid, route.from) + " - " +
            Location(grid, route.to) + ": " + Distance(route.lightYears) + " ly</title></line>\n";
  }
  html += "</svg>\n</div>\n<map name=\"markers\">\n";
  for (const Cell& cell : cells) {
    const Point p = DiscCentre(grid, cell);
    const std::string location = Location(grid, cell);
    html += "<area shape=\"circle\" coords=\"" + std::to_string(p.x * scale) + "," +
            std::to_string(p.y * scale) + "," + std::to_string(4 * scale) + "\" href=\"" +
            PageName(cell) + "\" title=\"" + location + "\" alt=\"System " + location + "\">\n";
  }
  html += "</map>\n<h2>Brief analysis</h2>\n<pre class=\"analysis\">" + Lines(analysis) +
          "</pre>\n</section>\n";

  return html;
}

// The table of the systems, each with its routes.
std::string SystemsSection(const std::vector<Cell>& cells, const std::vector<SystemValues>& systems,
                           const std::function<std::string(Cell)>& routeList) {
  std::string html;
  html +=
      "<section class=\"page\">\n<h2>Systems</h2>\n<table class=\"systems\">\n<tr><th>"
      "Location</th><th>Centre</th><th>Bodies</th><th>By kind</th><th>Earth-like</th><th>"
      "Life</th><th>Technology</th><th>Colonies (human, alien, native)</th><th>Restricted"
      "</th><th>Routes</th></tr>\n";
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const SystemSummary s = Summarise(systems[i]);
    std::string kinds;
    for (const auto& [kind, count] : s.kinds) {
      if (!kinds.empty()) kinds += ", ";
      kinds += std::to_string(count) + " " + KindWords(kind);
    }
    html += "<tr><td><a href=\"" + PageName(cells[i]) + "\">" + s.location + "</a></td><td>" +
            HtmlEscape(s.centre) + "</td><td class=\"n\">" + std::to_string(s.bodies) +
            "</td><td>" + kinds + "</td><td class=\"n\">" + std::to_string(s.earthLike) +
            "</td><td class=\"n\">" + std::to_string(s.life) + "</td><td class=\"n\">" +
            std::to_string(s.technology) + "</td><td>" + std::to_string(s.humanColonies) + ", " +
            std::to_string(s.alienColonies) + ", " + std::to_string(s.nativeColonies) +
            "</td><td>" + (s.restricted ? "yes" : "no") + "</td><td>" + routeList(cells[i]) +
            "</td></tr>\n";
  }
  return html;
}

// The routes: every pair of systems within the jump range.
std::string RoutesSection(const SectorGrid& grid, const std::vector<Route>& routes, double jump) {
  std::string html;
  html += "</table>\n<h2>Routes</h2>\n<p>" + std::to_string(routes.size()) +
          (routes.size() == 1 ? " pair" : " pairs") + " of systems at most " + Distance(jump) +
          " light-years apart.</p>\n<table class=\"routes\">\n<tr><th>From</th><th>To</th><th>"
          "Light-years</th></tr>\n";
  for (const Route& route : routes) {
    html += "<tr><td>" + Location(grid, route.from) + "</td><td>" + Location(grid, route.to) +
            "</td><td class=\"n\">" + Distance(route.lightYears) + "</td></tr>\n";
  }
  return html;
}

// The distance between every two systems, as the distances screen works it out.
std::string DistancesSection(const SectorGrid& grid, const std::vector<Cell>& cells) {
  std::string html;
  html +=
      "</table>\n</section>\n<section class=\"page\">\n<h2>Distances in light-years</h2>\n"
      "<table class=\"distances\">\n<tr><th></th>";
  for (const Cell& cell : cells) html += "<th>" + Location(grid, cell) + "</th>";
  html += "</tr>\n";
  for (const Cell& from : cells) {
    html += "<tr><th>" + Location(grid, from) + "</th>";
    for (const Cell& to : cells) {
      html +=
          "<td>" +
          Distance(SystemDistance(from.x, from.y, CellZ(grid, from), to.x, to.y, CellZ(grid, to))) +
          "</td>";
    }
    html += "</tr>\n";
  }
  html += "</table>\n</section>\n";
  return html;
}

// One system's page: its strip, orbit map and zoom pages, written as PNG files beside the page, and
// the page's section with each body's printed report.
struct SystemPage {
  std::string section;
  std::vector<std::string> files;
  std::string failed;  // the file that could not be written
};

SystemPage DrawSystemPage(const SectorGrid& grid, Cell cell, const SystemValues& values,
                          const AtlasRequest& request, const fs::path& dir,
                          const std::function<std::string(Cell)>& routeList) {
  SystemPage out;
  const auto writePicture = [&](const std::string& name, const PaletteImage& image) {
    if (!out.failed.empty()) return;
    if (WritePng((dir / name).string(), image)) {
      out.files.push_back(name);
    } else {
      out.failed = name;
    }
  };
  const std::string xy = Digits(cell);
  const std::string location = Location(grid, cell);
  const std::string prefix = "system-" + xy;
  const SystemSummary summary = Summarise(values);

  std::string& section = out.section;
  section = "<section class=\"system\" id=\"system-" + xy + "\">\n<h1>System " + location +
            "</h1>\n<p>" + HtmlEscape(summary.centre) + ", " + std::to_string(summary.bodies) +
            " bodies" + (summary.restricted ? ", restricted" : "") + ". Record <code>" +
            HtmlEscape(values.record) + "</code></p>\n<p>Routes within " + Distance(request.jump) +
            " ly: " + routeList(cell) + "</p>\n";
  const int scale = request.scale;
  const std::vector<PaletteImage> strip = MapViewPages(grid, {cell}, request.date);
  if (!strip.empty()) {
    writePicture(prefix + "-strip.png",
                 TopRows(ScaleScreen(strip.front(), scale), kStripRows, scale));
    section += "<img src=\"" + prefix + "-strip.png\" alt=\"Strip of system " + location + "\">\n";
  }
  writePicture(prefix + "-orbits.png", ScaleScreen(OrbitMapPage(grid, cell, request.date), scale));
  section += "<figure class=\"orbits\"><img src=\"" + prefix +
             "-orbits.png\" alt=\"Orbit map of system " + location +
             "\"><figcaption>Orbit map on " + DateText(request.date) + "</figcaption></figure>\n";
  for (const auto& [slot, page] : ZoomPages(grid, cell, request.date)) {
    const std::string name = prefix + "-slot-" + TwoDigits(slot) + ".png";
    writePicture(name, ScaleScreen(page, scale));
    const BodyFigures* body = nullptr;
    for (const BodyFigures& b : values.bodies) {
      if (b.slot == slot) body = &b;
    }
    const std::string label = slot == 0 ? std::string("Centre") : "Orbit " + std::to_string(slot);
    section += "<div class=\"body\" id=\"slot-" + TwoDigits(slot) + "\">\n<figure><img src=\"" +
               name + "\" alt=\"System " + location + ", " + label + "\"><figcaption>" + label +
               (body ? ": " + HtmlEscape(body->description) : std::string()) +
               "</figcaption></figure>\n<pre>" +
               (body ? Lines(ReportLines(*body)) : std::string()) + "</pre>\n</div>\n";
  }
  section += "</section>\n";
  return out;
}

}  // namespace

AtlasOutcome WriteAtlas(const AtlasRequest& request) {
  AtlasOutcome outcome;
  std::string refused = PrepareFolder(request.outputDirectory);
  if (refused.empty()) refused = MakeOutputFolder(request.outputDirectory);
  if (!refused.empty()) {
    outcome.ok = false;
    outcome.error = std::move(refused);
    return outcome;
  }
  const fs::path dir(request.outputDirectory);
  auto fail = [&](const std::string& name, const std::string& reason = "") {
    if (!outcome.ok) return;
    outcome.ok = false;
    outcome.error = "cannot write " + (dir / name).string();
    if (!reason.empty()) outcome.error += " (" + reason + ")";
  };
  auto writeImage = [&](const std::string& name, const PaletteImage& image) {
    if (!outcome.ok) return;
    std::string reason;
    if (!WritePng((dir / name).string(), image, &reason)) return fail(name, reason);
    outcome.files.push_back(name);
  };
  // Written whole, through a temporary file beside it, as every file is.
  auto writeText = [&](const std::string& name, const std::string& text) {
    if (!outcome.ok) return;
    std::string reason;
    if (!WriteWholeFile((dir / name).string(), text, reason)) return fail(name, reason);
    outcome.files.push_back(name);
  };

  // The players' edition is the atlas of the sector without its restricted systems: every page
  // is drawn from that sector, so none of them shows a trace of one.
  const SectorGrid grid = request.players ? WithoutRestrictedSystems(request.grid) : request.grid;
  const std::vector<Cell> cells = SystemCells(grid);
  const int scale = request.scale;
  const int total = static_cast<int>(cells.size()) + 1;

  std::vector<std::string> analysis;
  {
    BatchMachine machine;
    machine.LoadGrid(grid);
    analysis = AnalysisScreen(machine);
  }
  std::vector<SystemValues> systems;
  {
    BatchMachine machine;
    machine.LoadGrid(grid);
    systems = SurveySystems(machine, cells);
  }
  const std::vector<Route> routes = RoutesWithin(grid, request.jump);
  outcome.systems = static_cast<int>(cells.size());
  outcome.routes = static_cast<int>(routes.size());
  std::map<std::string, std::vector<std::pair<Cell, double>>> routesOf;  // by "XY"
  for (const Route& route : routes) {
    routesOf[Digits(route.from)].emplace_back(route.to, route.lightYears);
    routesOf[Digits(route.to)].emplace_back(route.from, route.lightYears);
  }
  auto routeList = [&](Cell cell) {
    std::string html;
    const auto found = routesOf.find(Digits(cell));  // no insertion: systems are drawn at once
    if (found == routesOf.end()) return std::string("none");
    for (const auto& [other, ly] : found->second) {
      if (!html.empty()) html += ", ";
      html += "<a href=\"" + PageName(other) + "\">" + Location(grid, other) + "</a> (" +
              Distance(ly) + " ly)";
    }
    return html.empty() ? std::string("none") : html;
  };

  writeText("atlas.css", kStyle);
  writeImage("chart.png", ScaleScreen(ChartPage(grid, request.date), scale));
  if (request.progress) request.progress(1, total);

  const std::string edition = request.players ? " (players' edition)" : "";
  const std::string title = request.sectorName + edition;
  const std::string nav =
      "<nav><a href=\"index.html\">Index</a><a href=\"handbook.html\">"
      "Handbook (every system)</a></nav>\n";

  // --- the system pages ---
  // Each system's pictures come from machines of their own, so systems are drawn side by side.
  std::vector<SystemPage> drawn(cells.size());
  std::atomic<int> done{1};
  std::mutex progressLock;
  ForEachInParallel(cells.size(), request.jobs, [&](std::size_t i) {
    drawn[i] = DrawSystemPage(grid, cells[i], systems[i], request, dir, routeList);
    const int now = ++done;
    if (request.progress) {
      const std::lock_guard<std::mutex> lock(progressLock);
      request.progress(now, total);
    }
  });

  std::string handbook = Head(title + ": handbook") + nav;
  for (std::size_t i = 0; i < cells.size() && outcome.ok; ++i) {
    const Cell cell = cells[i];
    const std::string location = Location(grid, cell);
    const std::string& section = drawn[i].section;
    if (!drawn[i].failed.empty()) fail(drawn[i].failed);
    outcome.files.insert(outcome.files.end(), drawn[i].files.begin(), drawn[i].files.end());
    handbook += section;

    std::string links = "<nav><a href=\"index.html\">Index</a>";
    if (i > 0) {
      links += "<a href=\"" + PageName(cells[i - 1]) + "\" rel=\"prev\">Previous: System " +
               Location(grid, cells[i - 1]) + "</a>";
    }
    if (i + 1 < cells.size()) {
      links += "<a href=\"" + PageName(cells[i + 1]) + "\" rel=\"next\">Next: System " +
               Location(grid, cells[i + 1]) + "</a>";
    }
    links += "</nav>\n";
    writeText(PageName(cell),
              Head(title + ": system " + location) + links + section + "</body>\n</html>\n");
  }
  handbook += "</body>\n</html>\n";
  writeText("handbook.html", handbook);

  // --- the index ---
  const std::string html = ChartSection(grid, cells, routes, analysis, request, title, nav) +
                           SystemsSection(cells, systems, routeList) +
                           RoutesSection(grid, routes, request.jump) +
                           DistancesSection(grid, cells) + "</body>\n</html>\n";
  writeText("index.html", html);
  return outcome;
}

}  // namespace sw::batch
