// What the printed report of a body shows, worked out before a line of it is printed: the survey
// values that the zoom's steps left for the body, and the figures that the report draws itself
// (the rotation, the moons' distances and diameters, the crust) or works out (a binary pair's
// displacements and orbit). The printed report is written from these figures alone, and other
// readers (the batch reports) take the same figures.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "model/sector.h"
#include "model/zoom_state.h"
#include "platform/format.h"

namespace sw {

struct ProgramState;

// A moon of the body, in index order.
struct MoonFigures {
  int index = 0;                             // 0..20: its place, which sets its distance
  int size = 0;                              // 0 a small moon, k about k thousand km
  std::array<int, kColonyKinds> colonies{};  // human, alien, native: above 0 when present
  // Drawn by the report, for the worlds "1" to "9" only.
  bool placed = false;
  double distanceKm = 0, diameterKm = 0;
};

// The moons of a body, at most kMoonCount, kept in place: only the moons there are ever made or
// copied (every body works out its figures, and most have few moons or none).
class MoonList {
 public:
  MoonList() {}  // NOLINT: a defaulted constructor would make every place
  MoonList(const MoonList& other) { *this = other; }
  MoonList& operator=(const MoonList& other) {
    count_ = other.count_;
    for (std::size_t i = 0; i < count_; ++i) new (&places_[i].moon) MoonFigures(other[i]);
    return *this;
  }

  MoonFigures& Add() { return *new (&places_[count_++].moon) MoonFigures(); }
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  const MoonFigures& operator[](std::size_t i) const { return places_[i].moon; }
  MoonFigures& operator[](std::size_t i) { return places_[i].moon; }
  const MoonFigures* begin() const { return &places_[0].moon; }
  const MoonFigures* end() const { return begin() + count_; }
  MoonFigures* begin() { return &places_[0].moon; }
  MoonFigures* end() { return begin() + count_; }

 private:
  union Place {
    Place() {}  // NOLINT: a place holds no moon until Add makes one
    MoonFigures moon;
  };
  std::array<Place, kMoonCount> places_;
  std::size_t count_ = 0;
};

// One star of a binary pair with its displacement from the pair's centre.
struct PairStarFigures {
  PairStar star;
  double displacementMillionKm = 0;
};

// The crust's six percentages, adding up to 100, in the order of CrustElementNames.
struct CrustFigures {
  std::array<int, 6> percent{};
};

struct BodyFigures {
  // Every member starts itself; a defaulted constructor would have emplace_back clear the whole
  // object first, the moons' places too.
  BodyFigures() {}  // NOLINT: see above

  // Where the body is: the cell, its slot and its number in the report ("[n]", 0 for the centre).
  int cellX = 0, cellY = 0, cellZ = 0;
  int slot = 0;
  int number = 0;
  char symbol = ' ';                   // the slot's first character
  std::array<char, 2> code{' ', ' '};  // the slot's two characters
  BodyKind kind = BodyKind::Unknown;
  // The report's first line after "System XYZ ... - "; empty for a symbol the program never
  // writes, which prints no description and no line end.
  LineText<40> description;

  // The orbit (slots 1 to 17; 0 for the centre). For a ringworld the period is one rotation.
  double orbitRadiusAu = 0, orbitEccentricity = 0, orbitPeriodDays = 0;

  // The survey values.
  double temperatureK = 0;  // the body's; for a star slot the star's surface temperature
  double gravity = 0, pressure = 0;
  std::string gravityText;
  BoundedText<8> temperatureText;
  BoundedText<5> pressureText;
  std::array<int, kGasCount> gases{};  // percent, in the order of GasNames
  int axialTilt = 0, lifeLevel = 0, techLevel = 0;
  int humanColonies = 0, alienColonies = 0, nativeColonies = 0;

  // The current star: a star slot's own figures (also those of a black hole or a protostar).
  BoundedText<2> starCode;
  double starMass = 0, starLuminosity = 0, starRadius = 0;

  // A ringworld's figures.
  double ringWidthM = 0, ringSpeedMps = 0, ringCircumferenceM = 0;

  // Drawn by the report.
  std::optional<double> rotationDays;    // stars, black holes, protostars and worlds "1" to "9"
  std::optional<double> planetYearDays;  // the same, in orbits
  MoonList moons;
  std::optional<CrustFigures> crust;  // belts, worlds "1" to "5", ringworlds and dust clouds

  // A binary pair ("*"): its two stars, their separation and the days the pair takes to rotate.
  std::array<PairStarFigures, 2> pair{};
  double pairOrbitAu = 0, pairPeriodDays = 0;

  std::string_view Code() const { return std::string_view(code.data(), code.size()); }
};

// The figures of the body in the zoom's current slot. Reseeds the random source with the slot's
// seed, as the printed report does, and draws what the report draws in its order: the rotation,
// each moon's diameter and distance, the crust. For a binary pair it leaves the pair's orbit in
// orbitRadius and orbitPeriod, as printing its report does.
BodyFigures WorkOutBodyFigures(ProgramState& state);
// The same into `body`, made afresh for it.
void WorkOutBodyFigures(ProgramState& state, BodyFigures& body);

}  // namespace sw
