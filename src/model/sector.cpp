#include "model/sector.h"

namespace sw {

std::string Slot(const SystemRecord& record, int n) {
  return {record.At(SlotPosition(n)), record.At(SlotPosition(n) + 1)};
}

void SetSlot(SystemRecord& record, int n, std::string_view twoCharacters) {
  record.SetAt(SlotPosition(n), twoCharacters.size() > 0 ? twoCharacters[0] : ' ');
  record.SetAt(SlotPosition(n) + 1, twoCharacters.size() > 1 ? twoCharacters[1] : ' ');
}

std::string_view SlotKindName(char symbol) {
  switch (symbol) {
    case '*':
      return "binary-star";
    case '(':
      return "black-hole";
    case ')':
      return "protostar";
    case '0':
      return "asteroid-belt";
    case '1':
      return "oxygen-world";
    case '2':
      return "exotic-atmosphere-world";
    case '3':
    case '4':
    case '5':
      return "small-world";
    case '6':
    case '7':
      return "gas-giant";
    case '8':
    case '9':
      return "ringed-gas-giant";
    case 'Q':
      return "exotic-ringworld";
    case 'R':
      return "oxygen-ringworld";
    case 'S':
      return "dust-cloud";
    default:
      return symbol >= 'A' && symbol <= 'M' ? "star" : "unknown";
  }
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

int BodyCount(const SystemRecord& record) {
  int count = 0;
  for (int n = 0; n <= kOrbitCount; ++n) {
    if (SlotHoldsBody(record, n)) ++count;
  }
  return count;
}

int CountSystems(const SectorGrid& grid) {
  int count = 0;
  for (const auto& cell : grid.cells) count += IsSystemText(cell) ? 1 : 0;
  return count;
}

}  // namespace sw
