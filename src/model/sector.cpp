/*
 * Reads and writes the two-character slots of a system record and answers questions about records
 * and whole sectors. Symbols become kinds and kinds become names in two steps, so callers can stop
 * at either. The tests for a system all rest on IsSystemText, which keeps the grid's count and the
 * single-cell check in agreement.
 */
#include "model/sector.h"

#include <algorithm>

namespace sw {

std::string Slot(const SystemRecord& record, int n) {
  return {record.At(SlotPosition(n)), record.At(SlotPosition(n) + 1)};
}

void SetSlot(SystemRecord& record, int n, std::string_view twoCharacters) {
  // Missing characters are written as blanks, so a one-character text also clears the slot's old
  // second character.
  record.SetAt(SlotPosition(n), twoCharacters.size() > 0 ? twoCharacters[0] : ' ');
  record.SetAt(SlotPosition(n) + 1, twoCharacters.size() > 1 ? twoCharacters[1] : ' ');
}

BodyKind KindOfSymbol(char symbol) {
  switch (symbol) {
    case '*':
      return BodyKind::BinaryStar;
    case '(':
      return BodyKind::BlackHole;
    case ')':
      return BodyKind::Protostar;
    case '0':
      return BodyKind::AsteroidBelt;
    case '1':
      return BodyKind::OxygenWorld;
    case '2':
      return BodyKind::ExoticAtmosphereWorld;
    case '3':
    case '4':
    case '5':
      return BodyKind::SmallWorld;
    case '6':
    case '7':
      return BodyKind::GasGiant;
    case '8':
    case '9':
      return BodyKind::RingedGasGiant;
    case 'Q':
      return BodyKind::ExoticRingworld;
    case 'R':
      return BodyKind::OxygenRingworld;
    case 'S':
      return BodyKind::DustCloud;
    default:
      // Only A to M are stars; Q, R and S have been caught by the cases above.
      return symbol >= 'A' && symbol <= 'M' ? BodyKind::Star : BodyKind::Unknown;
  }
}

std::string_view KindName(BodyKind kind) {
  const auto index = static_cast<std::size_t>(kind);
  // Unknown is index 13, one past the 13 names, so the bound check is what turns it into
  // "unknown".
  return index < BodyKindNames.size() ? BodyKindNames[index] : "unknown";
}

std::string KindWords(std::string_view kindName) {
  std::string words(kindName);
  std::replace(words.begin(), words.end(), '-', ' ');
  return words;
}

bool IsRestricted(const SystemRecord& record) {
  // Slot 17 ends at position 39, so the mark at 40 never overlaps a slot; a shorter record is not
  // restricted.
  return record.size() >= kRecordLength && record.At(kRecordLength) == '*';
}

bool IsSystemText(const SystemRecord& record) {
  // A blank sorts before "!" and the digits after it, so "   " is no system while a record
  // starting with "3" is one.
  return record > SystemRecord("!");
}

bool IsSystemPresent(const SectorGrid& grid, int x, int y) {
  return IsSystemText(grid.At(x, y));
}

int BodyCount(const SystemRecord& record) {
  int count = 0;
  // Slot 0 is included, so a full record counts 18 bodies.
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
