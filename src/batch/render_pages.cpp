#include "batch/render_pages.h"

#include <algorithm>
#include <filesystem>

#include "batch/batch_machine.h"
#include "batch/body_survey.h"
#include "files/whole_file.h"
#include "generator/generator.h"
#include "hosttools/png_file.h"
#include "platform/keyboard.h"
#include "sectorview/sector_view.h"
#include "zoom/zoom.h"

namespace sw::batch {

namespace {

// The selection by coordinates: C, then the two digits and Enter.
void QueueCoordinates(BatchHost& host, Cell cell) {
  host.Queue("C");
  host.Queue(Digits(cell) + "\r");
}

}  // namespace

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
  machine.host.SetResponder([&page](Pc& pc, bool waiting) {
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
  std::size_t next = 0;
  // The first key the view waits for answers "Press a key to start", before the chart is drawn
  // and the cursor put at 00: the current cell then is the one loading left (99), not the
  // cursor's, and the screen still shows the instructions.
  bool started = false;
  machine.host.SetResponder([&](Pc& pc, bool waiting) {
    if (!waiting) return;
    if (!started) {
      started = true;  // a space starts the view
      return;
    }
    while (next < targets.size() && targets[next].x == state.cellX &&
           targets[next].y == state.cellY) {
      pages.push_back(RenderScreenPalette(pc));
      ++next;
    }
    if (next == targets.size()) {
      machine.host.Queue("\r");
      return;
    }
    const Cell t = targets[next];
    char code = kExtendedDown;
    if (t.x > state.cellX) {
      code = kExtendedRight;
    } else if (t.x < state.cellX) {
      code = kExtendedLeft;
    } else if (t.y < state.cellY) {
      code = kExtendedUp;
    }
    machine.host.Queue(std::string{static_cast<char>(kKeyEsc), code});
  });
  ViewSector(state);
  return pages;
}

std::vector<std::pair<int, PaletteImage>> ZoomPages(const SectorGrid& grid, Cell cell,
                                                    const DateTime& start) {
  BatchMachine machine(start);
  machine.LoadGrid(grid);
  ProgramState& state = *machine.state;
  std::vector<std::pair<int, PaletteImage>> pages;
  machine.host.SetResponder([&](Pc& pc, bool waiting) {
    if (waiting && pc.console.IsGraphics())
      pages.emplace_back(state.zoom.zoomSlot, RenderScreenPalette(pc));
  });
  QueueCoordinates(machine.host, cell);
  ZoomSystem(state, ZoomEntry::SelectSystem);
  return pages;
}

PaletteImage OrbitMapPage(const SectorGrid& grid, Cell cell, const DateTime& start) {
  BatchMachine machine(start);
  machine.LoadGrid(grid);
  PaletteImage page;
  machine.host.SetResponder([&page](Pc& pc, bool waiting) {
    if (waiting && pc.console.IsGraphics()) page = RenderScreenPalette(pc);
  });
  QueueCoordinates(machine.host, cell);
  PlanetariumView(*machine.state, ZoomEntry::SelectSystem);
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
              HtmlEscape(KindOfSymbol(code.empty() ? ' ' : code[0])) + " <code>" +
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
