// The shipped sample sector, read as the batch commands read it, for the campaign tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "model/sector.h"
#include "platform/disk.h"
#include "storage/sector_file_format.h"

namespace sw::campaign::testing {

inline SectorGrid SampleGrid() {
  Disk disk;
  SectorGrid grid;
  EXPECT_EQ(ReadSectorFile(disk, std::string(STELLWRIGHT_SOURCE_DATA_DIR) + "/SAMPLE.SEC", grid),
            kDiskOk);
  return grid;
}

}  // namespace sw::campaign::testing
