// The brief analysis of the sector: its counters and the small text chart that ends it.
#pragma once

#include <array>
#include <string>

namespace sw {

struct ProgramState;

struct SectorAnalysis {
  // One text of 20 characters per y: characters 2x+1 and 2x+2 describe cell (x, y), "* " for a
  // system and two spaces for an empty cell, before the analysis marks them.
  std::array<std::string, 10> SectorChartRows;

  int systems = 0;
  int closeBinaries = 0;
  int blackHoles = 0;
  int protostars = 0;
  int oxygenWorlds = 0;
  int airlessWorlds = 0;
  int toxicWorlds = 0;
  int gasGiants = 0;
  int asteroidBelts = 0;
  int secondaryStars = 0;
  int dustClouds = 0;
};

// Rebuilds the chart rows from the sector; leaves cellX and cellY at 9.
void RebuildSectorChartRows(ProgramState& state, SectorAnalysis& analysis);
// Writes the chart and its legend in the text window of columns 55 to 80, rows 1 to 19.
void ShowSectorChart(ProgramState& state, const SectorAnalysis& analysis);
// The analysis of every system into `analysis`, with the per-system lines and the summary, and
// the chart; no key wait.
void AnalyseSector(ProgramState& state, SectorAnalysis& analysis);

}  // namespace sw
