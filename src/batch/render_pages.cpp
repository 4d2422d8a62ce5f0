#include "batch/render_pages.h"

#include <algorithm>
#include <filesystem>

#include "batch/batch_machine.h"
#include "batch/body_survey.h"
#include "files/whole_file.h"
#include "generator/generator.h"
#include "hosttools/png_file.h"
#include "sectorview/sector_view.h"
#include "zoom/zoom.h"

namespace sw::batch {

std::string Digits(Cell cell) {
  return std::string{static_cast<char>('0' + cell.x), static_cast<char>('0' + cell.y)};
}

std::string HtmlEscape(std::string_view text) {
  std::string out;
  for (const char ch : text) {
    switch (ch) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        if (static_cast<unsigned char>(ch) >= 128) {
          out += Utf8(Cp437ToUnicode(static_cast<std::uint8_t>(ch)));
        } else if (static_cast<unsigned char>(ch) >= 32) {
          out += ch;
        } else {
          out += "&#" + std::to_string(static_cast<int>(ch)) + ";";
        }
    }
  }
  return out;
}

std::string TwoDigits(int n) {
  return std::string{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

std::string DateText(const DateTime& d) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", d.year, d.month, d.day);
  return buffer;
}

PaletteImage ChartPage(const SectorGrid& grid, const DateTime& start) {
  BatchMachine machine(start);
  machine.LoadGrid(grid);
  PaletteImage page;
  machine.host.SetWatcher([&page](Pc& pc, bool waiting) {
    if (waiting) page = RenderScreenPalette(pc);
  });
  ProgramState& state = *machine.state;
  state.mainMode = kModeScan;  // the selection menu redraws, never generates
  RunGridPass(state);
  return page;
}

std::vector<PaletteImage> MapViewPages(const SectorGrid& grid, const std::vector<Cell>& cells,
                                       const DateTime& start) {
  BatchMachine machine(start);
  machine.LoadGrid(grid);
  ProgramState& state = *machine.state;
  std::vector<Cell> targets;
  for (const Cell& cell : cells) {
    if (IsSystemPresent(grid, cell.x, cell.y)) targets.push_back(cell);
  }
  std::vector<PaletteImage> pages;
  if (targets.empty()) return pages;
  StartMapView(state);
  for (const Cell& target : targets) {
    MoveMapViewTo(state, target);
    pages.push_back(RenderScreenPalette(*machine.pc));
  }
  return pages;
}

std::vector<std::pair<int, PaletteImage>> ZoomPages(const SectorGrid& grid, Cell cell,
                                                    const DateTime& start) {
  BatchMachine machine(start);
  machine.LoadGrid(grid);
  ProgramState& state = *machine.state;
  std::vector<std::pair<int, PaletteImage>> pages;
  machine.host.SetWatcher([&](Pc& pc, bool waiting) {
    if (waiting && pc.console.IsGraphics())
      pages.emplace_back(state.zoom.zoomSlot, RenderScreenPalette(pc));
  });
  state.cellX = cell.x;
  state.cellY = cell.y;
  ZoomSystem(state, ZoomEntry::CurrentCell);
  return pages;
}

PaletteImage OrbitMapPage(const SectorGrid& grid, Cell cell, const DateTime& start) {
  BatchMachine machine(start);
  machine.LoadGrid(grid);
  PaletteImage page;
  machine.host.SetWatcher([&page](Pc& pc, bool waiting) {
    if (waiting && pc.console.IsGraphics()) page = RenderScreenPalette(pc);
  });
  machine.state->cellX = cell.x;
  machine.state->cellY = cell.y;
  PlanetariumView(*machine.state, ZoomEntry::CurrentCell);
  return page;
}

std::string MakeOutputFolder(const std::string& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return std::filesystem::is_directory(dir, ec) ? "" : "cannot create the folder " + dir;
}

RenderOutcome RenderSector(const RenderRequest& request) {
  namespace fs = std::filesystem;
  RenderOutcome outcome;
  if (std::string refused = MakeOutputFolder(request.outputDirectory); !refused.empty()) {
    outcome.ok = false;
    outcome.error = std::move(refused);
    return outcome;
  }
  const fs::path dir(request.outputDirectory);
  auto write = [&](const std::string& name, const PaletteImage& image) {
    if (!outcome.ok) return;
    std::string reason;
    if (!WritePng((dir / name).string(), image, &reason)) {
      outcome.ok = false;
      outcome.error = "cannot write " + (dir / name).string() + " (" + reason + ")";
      return;
    }
    outcome.files.push_back(name);
  };
  const int scale = request.scale;
  // Pages at the screen image's own scale go out as they are.
  auto writeScaled = [&](const std::string& name, const PaletteImage& page) {
    if (scale == 2) {
      write(name, page);
    } else {
      write(name, ScaleScreen(page, scale));
    }
  };

  std::vector<Cell> cells;
  for (int x = 0; x < kSectorSize; ++x) {
    for (int y = 0; y < kSectorSize; ++y) {
      const bool wanted = !request.only || (request.only->x == x && request.only->y == y);
      if (wanted && IsSystemPresent(request.grid, x, y)) cells.push_back({x, y});
    }
  }
  const int total = static_cast<int>(cells.size()) + 1;
  writeScaled("chart.png", ChartPage(request.grid, request.date));
  if (request.progress) request.progress(1, total);

  std::string html =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
      HtmlEscape(request.sectorName) +
      "</title>\n<style>\nbody{background:#111;color:#ddd;font-family:sans-serif}\n"
      "img{image-rendering:pixelated;margin:4px;border:1px solid #444}\n"
      "figure{display:inline-block;margin:4px}\nfigcaption{font-size:small}\n"
      "code{color:#fc6}\n</style>\n</head>\n<body>\n<h1>" +
      HtmlEscape(request.sectorName) + "</h1>\n<p>Orbit maps for " + DateText(request.date) +
      ".</p>\n<img src=\"chart.png\" alt=\"Sector chart\">\n<ul>\n";
  for (const Cell& cell : cells) {
    const std::string xy = Digits(cell);
    html += "<li><a href=\"#system-" + xy + "\">System " + xy + "</a></li>\n";
  }
  html += "</ul>\n";

  for (std::size_t i = 0; i < cells.size() && outcome.ok; ++i) {
    const Cell cell = cells[i];
    const std::string xy = Digits(cell);
    const SystemRecord& record = request.grid.At(cell.x, cell.y);
    const std::string prefix = "system-" + xy;
    html += "<section id=\"" + prefix + "\">\n<h2>System " + HtmlEscape(record.str().substr(0, 3)) +
            "</h2>\n<p><code>" + HtmlEscape(record.str()) + "</code></p>\n";
    // Each strip from a map view that goes straight to its cell: the dust clouds of every strip
    // drawn on the way take their specks from the random source.
    const std::vector<PaletteImage> strip = MapViewPages(request.grid, {cell}, request.date);
    if (!strip.empty()) {
      write(prefix + "-strip.png", TopRows(ScaleScreen(strip.front(), scale), kStripRows, scale));
      html += "<img src=\"" + prefix + "-strip.png\" alt=\"Strip of system " + xy + "\"><br>\n";
    }
    writeScaled(prefix + "-orbits.png", OrbitMapPage(request.grid, cell, request.date));
    html += "<figure><img src=\"" + prefix + "-orbits.png\" alt=\"Orbit map of system " + xy +
            "\"><figcaption>Orbit map, " + DateText(request.date) + "</figcaption></figure>\n";
    for (const auto& [slot, page] : ZoomPages(request.grid, cell, request.date)) {
      const std::string name = prefix + "-slot-" + TwoDigits(slot) + ".png";
      writeScaled(name, page);
      const std::string code = Slot(record, slot);
      html += "<figure><img src=\"" + name + "\" alt=\"System " + xy + " slot " +
              std::to_string(slot) + "\"><figcaption>" +
              (slot == 0 ? std::string("Centre") : "Orbit " + std::to_string(slot)) + ": " +
              HtmlEscape(SlotKindName(code.empty() ? ' ' : code[0])) + " <code>" +
              HtmlEscape(code) + "</code></figcaption></figure>\n";
    }
    html += "</section>\n";
    if (request.progress) request.progress(static_cast<int>(i) + 2, total);
  }
  html += "</body>\n</html>\n";
  if (!outcome.ok) return outcome;
  std::string reason;
  if (!WriteWholeFile((dir / "index.html").string(), html, reason)) {
    outcome.ok = false;
    outcome.error = "cannot write " + (dir / "index.html").string() + " (" + reason + ")";
    return outcome;
  }
  outcome.files.push_back("index.html");
  return outcome;
}

}  // namespace sw::batch
