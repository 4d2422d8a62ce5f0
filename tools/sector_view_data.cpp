// sector_view_data FILE.SEC [--jump LY] [--focus XYZ] [--title TEXT] [--links]
// Prints the 3-D view's data of a sector file (docs/sector-view.md), as the atlas puts it in its
// pages: for the view's browser test and its benchmark. --links gives each system the atlas's
// page name, system-XY.html.
#include <cstdlib>
#include <iostream>
#include <string>

#include "platform/disk.h"
#include "storage/sector_file_format.h"
#include "view3d/view_data.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: sector_view_data FILE.SEC [--jump LY] [--focus XYZ] [--title TEXT] "
                 "[--links]\n";
    return 2;
  }
  const std::string file = argv[1];
  double jump = 2.0;
  std::string focus, title = file;
  bool links = false;
  for (int k = 2; k < argc; ++k) {
    const std::string arg = argv[k];
    if (arg == "--jump" && k + 1 < argc) {
      jump = std::atof(argv[++k]);
    } else if (arg == "--focus" && k + 1 < argc) {
      focus = argv[++k];
    } else if (arg == "--title" && k + 1 < argc) {
      title = argv[++k];
    } else if (arg == "--links") {
      links = true;
    } else {
      std::cerr << "sector_view_data: unknown argument " << arg << "\n";
      return 2;
    }
  }
  sw::Disk disk;
  sw::SectorGrid grid;
  if (sw::ReadSectorFile(disk, file, grid) != sw::kDiskOk) {
    std::cerr << "sector_view_data: cannot read " << file << "\n";
    return 1;
  }
  sw::view3d::ViewData data = sw::view3d::SectorViewData(grid, jump, title);
  if (links) {
    for (sw::view3d::ViewSystem& s : data.systems)
      s.link = "system-" + s.code.substr(0, 2) + ".html";
  }
  if (!focus.empty()) data = sw::view3d::NeighbourhoodViewData(data, focus);
  std::cout << sw::view3d::ViewDataJson(data) << "\n";
  return 0;
}
