/*
 * Renders a sector's screens to palette images and makes the short texts that go with them. Each
 * page function builds its own BatchMachine, loads the grid and runs one of the program's views on
 * the machine's state. Most pages are caught by a watcher set before the view runs; the map view
 * is instead rendered directly after each cursor move.
 */
#include "batch/render_pages.h"

#include <algorithm>
#include <filesystem>

#include "batch/batch_machine.h"
#include "batch/body_survey.h"
#include "batch/sector_map.h"
#include "files/whole_file.h"
#include "generator/generator.h"
#include "hosttools/png_file.h"
#include "sectorview/sector_view.h"
#include "zoom/zoom.h"

namespace sw::batch {

// Both coordinates must be 0 to 9, as each becomes one character: {3, 8} gives "38".
std::string Digits(Cell cell) {
  return std::string{static_cast<char>('0' + cell.x), static_cast<char>('0' + cell.y)};
}

std::string HtmlEscape(std::string_view text) {
  std::string out;
  for (const char ch : text) {
    if (const char* entity = MarkupEntity(ch)) {
      out += entity;
    } else {
      // Never a control character, which HTML does not hold: the character the screen shows.
      AppendCp437(out, static_cast<std::uint8_t>(ch));
    }
  }
  return out;
}

// Holds for 0 to 99: 7 gives "07", but 100 would start with ':', the character after '9'.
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
  // Each wait overwrites the page, so the last one is returned; without a wait the image stays
  // empty.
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
    // Pages carry no cell, so a caller must pair them with the present cells in order; a cell
    // given twice yields two pages.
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
    // Waits in text mode add no page. The slot is read at the wait itself, while it still belongs
    // to the screen being rendered.
    if (waiting && pc.console.IsGraphics())
      pages.emplace_back(state.zoom.zoomSlot, RenderScreenPalette(pc));
  });
  // Set before the call, since ZoomSystem is passed no coordinates.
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
    // The last graphics wait wins; a later text screen cannot replace it.
    if (waiting && pc.console.IsGraphics()) page = RenderScreenPalette(pc);
  });
  machine.state->cellX = cell.x;
  machine.state->cellY = cell.y;
  PlanetariumView(*machine.state, ZoomEntry::CurrentCell);
  return page;
}

}  // namespace sw::batch
