#include "batch/system_pictures.h"

#include "batch/render_pages.h"

namespace sw::batch {

std::string SlotPictureName(const std::string& prefix, int slot) {
  return prefix + "-slot-" + TwoDigits(slot) + ".png";
}

SystemPictures WriteSystemPictures(const SectorGrid& grid, Cell cell, const DateTime& date,
                                   int scale, FolderFiles& files) {
  SystemPictures pictures;
  pictures.prefix = "system-" + Digits(cell);
  // The strip from a map view that goes straight to the cell: the dust clouds of every strip
  // drawn on the way would take their specks from the random source first.
  const std::vector<PaletteImage> strip = MapViewPages(grid, {cell}, date);
  if (!strip.empty()) {
    files.Picture(pictures.prefix + "-strip.png",
                  TopRows(ScaleScreen(strip.front(), scale), kStripRows, scale));
    pictures.strip = true;
  }
  files.Picture(pictures.prefix + "-orbits.png",
                ScaleScreen(OrbitMapPage(grid, cell, date), scale));
  for (const auto& [slot, page] : ZoomPages(grid, cell, date)) {
    files.Picture(SlotPictureName(pictures.prefix, slot), ScaleScreen(page, scale));
    pictures.slots.push_back(slot);
  }
  return pictures;
}

}  // namespace sw::batch
