// A system as a record of at most 40 characters, and the sector as 10 x 10 such records.
//
// Record layout (positions from 1): 1-3 the x, y and z digits; 4-5 slot 0, what sits at the
// centre; slot n (1..17) at positions 2n+4 and 2n+5; position 40 "*" for a restricted system.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/bounded_text.h"

namespace sw {

inline constexpr int kSectorSize = 10;
inline constexpr int kOrbitCount = 17;
inline constexpr int kRecordLength = 40;

// The position (from 1) in a record of the first of slot n's two characters (slot 0 the centre).
constexpr int SlotPosition(int n) {
  return 2 * n + 4;
}

using SystemRecord = BoundedText<kRecordLength>;

// The two characters of slot n (0 = the centre, 1..17 the orbits); spaces beyond the record.
std::string Slot(const SystemRecord& record, int n);
// The first character of slot n: what kind of thing the slot holds.
inline char SlotKind(const SystemRecord& record, int n) {
  return record.At(static_cast<std::size_t>(SlotPosition(n)));
}
void SetSlot(SystemRecord& record, int n, std::string_view twoCharacters);
// Whether slot n holds something: it lies within the record and its first character is no blank.
// These are the bodies the zoom goes through and the reports describe.
inline bool SlotHoldsBody(const SystemRecord& record, int n) {
  const auto position = static_cast<std::size_t>(SlotPosition(n));
  return record.size() >= position && record.At(position) != ' ';
}
// What a slot's symbol stands for: the kinds of body that the reports name.
enum class BodyKind : std::uint8_t {
  Star,
  BinaryStar,
  BlackHole,
  Protostar,
  AsteroidBelt,
  OxygenWorld,
  ExoticAtmosphereWorld,
  SmallWorld,
  GasGiant,
  RingedGasGiant,
  ExoticRingworld,
  OxygenRingworld,
  DustCloud,
  Unknown,  // a character the program never writes there
};
// The kinds' names in the words of the reports, in the order of BodyKind (Unknown left out).
inline constexpr std::array<std::string_view, 13> BodyKindNames{"star",
                                                                "binary-star",
                                                                "black-hole",
                                                                "protostar",
                                                                "asteroid-belt",
                                                                "oxygen-world",
                                                                "exotic-atmosphere-world",
                                                                "small-world",
                                                                "gas-giant",
                                                                "ringed-gas-giant",
                                                                "exotic-ringworld",
                                                                "oxygen-ringworld",
                                                                "dust-cloud"};
BodyKind KindOfSymbol(char symbol);
// The kind's name; "unknown" for Unknown.
std::string_view KindName(BodyKind kind);
// What a slot whose first character is `symbol` holds, in the words of the reports.
inline std::string_view SlotKindName(char symbol) {
  return KindName(KindOfSymbol(symbol));
}
// A kind's name as the pages write it in a sentence: "gas giant" for "gas-giant".
std::string KindWords(std::string_view kindName);
bool IsRestricted(const SystemRecord& record);
// The z of a system: the digit at position 3, as a number; 0 for anything else (an empty cell).
inline int RecordZ(const SystemRecord& record) {
  const char z = record.At(3);
  return z >= '0' && z <= '9' ? z - '0' : 0;
}
// The occupied slots of a record (its centre and its orbits): the bodies the zoom describes.
int BodyCount(const SystemRecord& record);

// A cell of the grid: x and y, 0 to 9.
struct Cell {
  int x = 0, y = 0;
  bool operator==(const Cell&) const = default;
};

// Cells (x, y), x the major index: the ten records of one x are consecutive.
struct SectorGrid {
  std::array<SystemRecord, kSectorSize * kSectorSize> cells;

  SystemRecord& At(int x, int y) { return cells[x * kSectorSize + y]; }
  const SystemRecord& At(int x, int y) const { return cells[x * kSectorSize + y]; }
};

// A cell holds a system exactly when its text compares greater than "!".
bool IsSystemPresent(const SectorGrid& grid, int x, int y);
bool IsSystemText(const SystemRecord& record);
// The number of cells holding a system.
int CountSystems(const SectorGrid& grid);

}  // namespace sw
