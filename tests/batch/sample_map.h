// The sample sector as its maps take it, for the tests of the labelled chart and the poster.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch/atlas.h"
#include "batch/sector_map.h"
#include "batch_fixture.h"
#include "storage/sector_file_format.h"

namespace sw::batch::testing {

inline SectorGrid SampleGrid() {
  SectorGrid grid;
  Disk disk;
  EXPECT_EQ(ReadSectorFile(disk, SampleSector(), grid), 0);
  return grid;
}

// The grid's systems with the routes within `jump`, by their location codes.
inline SectorMap MapWithRoutes(const SectorGrid& grid, double jump, std::string title) {
  SectorMap map = SectorMapOf(grid, std::move(title));
  map.jump = jump;
  const auto code = [&](Cell cell) {
    for (const MapSystem& s : map.systems) {
      if (s.x == cell.x && s.y == cell.y) return s.code;
    }
    return std::string();
  };
  for (const Route& route : RoutesWithin(grid, jump)) {
    map.routes.push_back({code(route.from), code(route.to), route.lightYears});
  }
  return map;
}

}  // namespace sw::batch::testing
