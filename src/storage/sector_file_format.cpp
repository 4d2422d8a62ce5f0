#include "storage/sector_file_format.h"

#include <cstddef>

namespace sw {

namespace {

constexpr int kCellCount = kSectorSize * kSectorSize;

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

std::string TemporarySaveName(std::string_view target) {
  // Same directory (or drive) as the target, so that the final rename never crosses devices.
  const std::size_t end = target.find_last_of("/\\:");
  const std::string directory(target.substr(0, end == std::string_view::npos ? 0 : end + 1));
  std::string temporary = directory + "SWSAVE.$$$";
  if (SameNameIgnoringCase(temporary, target)) temporary = directory + "SWSAVE2.$$$";
  return temporary;
}

int WriteSectorFile(Disk& disk, const SectorGrid& grid, std::string_view name) {
  const std::string temporary = TemporarySaveName(name);
  FileId id = 0;
  int code = disk.Create(temporary, id);
  if (code != kDiskOk) {
    disk.Remove(temporary);  // whatever a failed create may have left; usually nothing
    return code;
  }
  for (int k = 0; k < kCellCount && code == kDiskOk; ++k) {
    code = disk.WriteLine(id, grid.cells[k].str());
  }
  const int closeCode = disk.Close(id);
  if (code == kDiskOk) code = closeCode;
  if (code == kDiskOk) code = disk.Rename(temporary, name);
  if (code != kDiskOk) disk.Remove(temporary);
  return code;
}

int ReadSectorFile(Disk& disk, std::string_view name, SectorGrid& grid) {
  FileId id = 0;
  int code = disk.OpenRead(name, id);
  if (code != kDiskOk) return code;
  SectorGrid scratch;  // every cell starts as the empty text
  std::string line;
  for (int k = 0; k < kCellCount && code == kDiskOk; ++k) {
    if (disk.Eof(id)) break;  // a short file: the remaining cells stay empty
    code = disk.ReadLine(id, line, kRecordLength);
    if (code == kDiskOk) scratch.cells[k] = line;
  }
  const int closeCode = disk.Close(id);
  if (code == kDiskOk) code = closeCode;
  if (code == kDiskOk) grid = scratch;
  return code;
}

}  // namespace sw
