// The pictures of one system as render and the atlas write them, each page drawn by a program
// started at the date going straight to it: system-XY-strip.png (its strip, from the map view),
// system-XY-orbits.png (the orbit map on the date) and system-XY-slot-NN.png (the zoom page of
// the body in slot NN, 00 the centre), at `scale` image pixels per graphics pixel.
#pragma once

#include <string>
#include <vector>

#include "batch/folder_files.h"
#include "batch/sector_operations.h"
#include "model/sector.h"
#include "platform/clock.h"

namespace sw::batch {

struct SystemPictures {
  std::string prefix;      // "system-XY"
  bool strip = false;      // the strip was drawn (every system of the grid has one)
  std::vector<int> slots;  // of the zoom pages, in order
};

// With `paper` also the pictures for paper that the handbook prints (paper_pictures.h): the
// strip, the orbit map and the bodies whose picture helps, each under its name with "-paper".
SystemPictures WriteSystemPictures(const SectorGrid& grid, Cell cell, const DateTime& date,
                                   int scale, FolderFiles& files, bool paper = false);

// "system-XY-slot-NN.png".
std::string SlotPictureName(const std::string& prefix, int slot);
// "system-XY-strip.png", "system-XY-orbits.png".
std::string StripPictureName(const std::string& prefix);
std::string OrbitMapPictureName(const std::string& prefix);
// The name of a picture's paper version: "NAME-paper.png" for "NAME.png".
std::string PaperName(const std::string& name);
// Whether a body's picture tells more than its line in the handbook: a world's surface, a gas
// giant's bands, a ringworld; the pictures of stars, belts and clouds add little on paper.
bool PictureHelps(char symbol);

}  // namespace sw::batch
