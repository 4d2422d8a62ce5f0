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

// The grid's systems with the routes within `jump`.
inline SectorMap MapWithRoutes(const SectorGrid& grid, double jump, std::string title) {
  return view3d::SectorViewData(grid, jump, std::move(title));
}

}  // namespace sw::batch::testing
