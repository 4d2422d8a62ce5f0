/*
 * Turns a path into a checked sector grid, and a typed location into a cell of that grid.
 * ReadSector does the reading for both SectorReader and LoadSectorFile. It throws its own Failures
 * before it adds a warning, so a file refused here leaves the caller's list as it was. ParseSystem
 * needs a grid that is already loaded, since it tests the location against the records.
 */
#include "batch/sector_input.h"

#include <filesystem>
#include <ostream>

#include "batch/command.h"
#include "hosttools/data_directories.h"
#include "hosttools/exit_codes.h"
#include "storage/sector_file_check.h"
#include "storage/sector_file_format.h"

namespace sw::batch {

namespace {

std::string DiskMessage(int code) {
  switch (code) {
    case kDiskFileNotFound:
      return "no such file";
    case kDiskPathNotFound:
      return "no such folder";
    case kDiskAccessDenied:
      return "access denied";
    case kDiskReadFault:
      return "read error";
    case kDiskWriteFault:
      return "write error";
    default:
      return "error " + std::to_string(code);
  }
}

}  // namespace

SectorReader::SectorReader(const std::vector<std::string>& dataDirectories) {
  disk_.SetDataDirectories(dataDirectories);
}

SectorGrid ReadSector(Disk& disk, const std::string& path, std::vector<std::string>& warnings) {
  std::error_code ec;
  // With the error code this overload does not throw: a path that does not exist here gives false
  // and goes on to the disk, which has its own way of looking for it.
  if (std::filesystem::is_directory(path, ec)) {
    throw Failure{kExitError, path + " is a folder, not a sector file"};
  }
  SectorGrid grid;
  const int code = ReadSectorFile(disk, path, grid);
  if (code != kDiskOk) {
    // Why the disk failed: its own words when it has them.
    const std::string why = disk.LastFailure().empty() ? DiskMessage(code) : disk.LastFailure();
    throw Failure{kExitError, "cannot read the sector file " + path + " (" + why + ")"};
  }
  const SectorLinesCheck check = CheckSectorLines(grid);
  if (check.records == 0) {
    throw Failure{kExitError, path + ": not a sector file: no line is a system record"};
  }
  for (std::string& line : DescribeSectorLineProblems(path, check)) {
    warnings.push_back(std::move(line));
  }
  return grid;
}

SectorGrid LoadSectorFile(const std::string& path, std::ostream& err) {
  std::vector<std::string> warnings;
  const SectorGrid grid = SectorReader(DefaultDataDirectories()).Load(path, warnings);
  Warn(err, warnings);
  return grid;
}

void Warn(std::ostream& err, const std::vector<std::string>& warnings) {
  for (const std::string& line : warnings) err << "stellwright: warning: " << line << '\n';
}

Cell ParseSystem(const std::string& text, const SectorGrid& grid, const std::string& file) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  // The length is tested first, so text[0] and text[1] exist when they are read, and text[2] is
  // read only when there are three characters.
  if ((text.size() != 2 && text.size() != 3) || !digit(text[0]) || !digit(text[1]) ||
      (text.size() == 3 && !digit(text[2]))) {
    throw Failure{
        kExitUsage,
        "--system: expected two digits XY (or the location code XYZ), got \"" + text + "\""};
  }
  const Cell cell{text[0] - '0', text[1] - '0'};
  // A well-formed location without a system is an ordinary error; only malformed text counts as
  // wrong usage.
  if (!IsSystemPresent(grid, cell.x, cell.y)) {
    throw Failure{kExitError, "no system at " + text.substr(0, 2) + " in " + file};
  }
  // The z stays a character, to be compared with the typed one: where it is '3', "04" and "043"
  // pass and "045" fails.
  const char z = grid.At(cell.x, cell.y).At(3);
  if (text.size() == 3 && text[2] != z) {
    throw Failure{kExitError, "the system at " + text.substr(0, 2) + " in " + file + " lies at z " +
                                  std::string(1, z) + ", not " + text.substr(2)};
  }
  return cell;
}

}  // namespace sw::batch
