// The sector files the batch commands are given, read as the load menu finds them (the shipped
// ones too), and the systems named in them. What cannot be read or found is a Failure that names
// the file and says what is wrong.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "batch/sector_operations.h"
#include "model/sector.h"
#include "platform/disk.h"

namespace sw::batch {

// The sector file at `path` read through the disk, which looks for it as the load menu does. A
// file that holds no system record is a Failure; the lines the program would misread are
// described, a warning each, at the end of `warnings`.
SectorGrid ReadSector(Disk& disk, const std::string& path, std::vector<std::string>& warnings);

// Reads sector files through a disk of its own: one reader a thread. The data folders are looked
// up once by the command and given to each of its readers.
class SectorReader {
 public:
  explicit SectorReader(const std::vector<std::string>& dataDirectories);
  SectorReader(const SectorReader&) = delete;
  SectorReader& operator=(const SectorReader&) = delete;

  SectorGrid Load(const std::string& path, std::vector<std::string>& warnings) {
    return ReadSector(disk_, path, warnings);
  }
  // The path the file is read from ("" when there is none).
  std::string Locate(const std::string& path) const { return disk_.Locate(path); }

 private:
  Disk disk_;
};

// One sector file, for the commands that read one; its warnings on `err`.
SectorGrid LoadSectorFile(const std::string& path, std::ostream& err);
// The warnings as the commands give them: "stellwright: warning: " and the line.
void Warn(std::ostream& err, const std::vector<std::string>& warnings);

// The cell of "XY" (or the location code "XYZ"), which must hold a system of the grid read from
// `file`.
Cell ParseSystem(const std::string& text, const SectorGrid& grid, const std::string& file);

}  // namespace sw::batch
