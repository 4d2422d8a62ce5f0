#include "storage/sector_file_format.h"

#include <cstddef>

namespace sw {

namespace {

constexpr int kCellCount = kSectorSize * kSectorSize;

}  // namespace

int WriteSectorFile(Disk& disk, const SectorGrid& grid, std::string_view name) {
  // The disk writes the file beside its name first and puts it in place only when it is
  // complete, so a failure leaves an earlier file untouched.
  FileId id = 0;
  int code = disk.Create(name, id);
  if (code != kDiskOk) return code;
  for (int k = 0; k < kCellCount && code == kDiskOk; ++k) {
    code = disk.WriteLine(id, grid.cells[k].str());
  }
  const int closeCode = disk.Close(id);
  return code == kDiskOk ? closeCode : code;
}

std::string SectorFileText(const SectorGrid& grid) {
  std::string text;
  text.reserve(kCellCount * 8);
  for (const SystemRecord& record : grid.cells) {
    text += record.str();
    text += "\r\n";
  }
  return text;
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
