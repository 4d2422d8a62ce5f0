/*
 * Draws one system's strip, orbit map and zoom pages and hands each to the FolderFiles under a
 * name built from the cell's digits. WriteSystemPictures takes the three kinds in that order and
 * returns the prefix, whether there was a strip, and the slots; from these the name functions give
 * the same file names again.
 */
#include "batch/system_pictures.h"

#include "batch/paper_pictures.h"
#include "batch/render_pages.h"

namespace sw::batch {

std::string SlotPictureName(const std::string& prefix, int slot) {
  return prefix + "-slot-" + TwoDigits(slot) + ".png";
}

std::string StripPictureName(const std::string& prefix) {
  return prefix + "-strip.png";
}

std::string OrbitMapPictureName(const std::string& prefix) {
  return prefix + "-orbits.png";
}

std::string PaperName(const std::string& name) {
  // Cuts the last four characters unseen, so the name must end in ".png": "system-04-strip.png"
  // becomes "system-04-strip-paper.png".
  return name.substr(0, name.size() - 4) + "-paper.png";
}

bool PictureHelps(char symbol) {
  return (symbol >= '1' && symbol <= '9') || symbol == 'Q' || symbol == 'R';
}

SystemPictures WriteSystemPictures(const SectorGrid& grid, Cell cell, const DateTime& date,
                                   int scale, FolderFiles& files, bool paper) {
  SystemPictures pictures;
  pictures.prefix = "system-" + Digits(cell);
  // The strip from a map view that goes straight to the cell: the dust clouds of every strip
  // drawn on the way would take their specks from the random source first.
  const std::vector<PaletteImage> strip = MapViewPages(grid, {cell}, date);
  if (!strip.empty()) {
    const std::string name = StripPictureName(pictures.prefix);
    files.Picture(name, TopRows(ScaleScreen(strip.front(), scale), kStripRows, scale));
    // The paper picture is made from the unscaled page, so `scale` does not change it.
    if (paper) files.Picture(PaperName(name), PaperPicture(strip.front(), kStripArea, kPaperScale));
    pictures.strip = true;
  }
  const PaletteImage orbits = OrbitMapPage(grid, cell, date);
  files.Picture(OrbitMapPictureName(pictures.prefix), ScaleScreen(orbits, scale));
  if (paper) {
    files.Picture(PaperName(OrbitMapPictureName(pictures.prefix)),
                  PaperPicture(orbits, kOrbitMapArea, kPaperScale));
  }
  const SystemRecord& record = grid.At(cell.x, cell.y);
  for (const auto& [slot, page] : ZoomPages(grid, cell, date)) {
    const std::string name = SlotPictureName(pictures.prefix, slot);
    files.Picture(name, ScaleScreen(page, scale));
    if (paper && PictureHelps(SlotKind(record, slot))) {
      files.Picture(PaperName(name), PaperPicture(page, kBodyPictureArea, kPaperScale));
    }
    // The slot of each zoom page is kept, also when its body gets no paper picture.
    pictures.slots.push_back(slot);
  }
  return pictures;
}

}  // namespace sw::batch
