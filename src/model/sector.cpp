#include "model/sector.h"

namespace sw {

std::string Slot(const SystemRecord& record, int n) {
  return {record.At(SlotPosition(n)), record.At(SlotPosition(n) + 1)};
}

void SetSlot(SystemRecord& record, int n, std::string_view twoCharacters) {
  record.SetAt(SlotPosition(n), twoCharacters.size() > 0 ? twoCharacters[0] : ' ');
  record.SetAt(SlotPosition(n) + 1, twoCharacters.size() > 1 ? twoCharacters[1] : ' ');
}

bool IsRestricted(const SystemRecord& record) {
  return record.size() >= kRecordLength && record.At(kRecordLength) == '*';
}

bool IsSystemText(const SystemRecord& record) {
  return record > SystemRecord("!");
}

bool IsSystemPresent(const SectorGrid& grid, int x, int y) {
  return IsSystemText(grid.At(x, y));
}

int CountSystems(const SectorGrid& grid) {
  int count = 0;
  for (const auto& cell : grid.cells) count += IsSystemText(cell) ? 1 : 0;
  return count;
}

}  // namespace sw
