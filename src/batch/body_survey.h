// Every body of a system with its values, for the JSON report: the zoom screen's steps run one
// slot at a time, as the data menu's printed details run them, with the values taken from the
// zoom state after each body's picture has rolled them and the figures that only the printed
// report works out (rotation, moons, crust) read back from that body's printed lines.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "batch/sector_operations.h"
#include "model/sector.h"
#include "model/zoom_state.h"

namespace sw::batch {

class BatchMachine;

struct MoonValues {
  int index = 0;  // 0..20: its place, which sets its distance
  int size = 0;
  std::optional<double> distanceKm, diameterKm;
  std::array<int, kColonyKinds> colonies{};  // human, alien, native
};

struct PairStarValues {
  std::string code;
  double luminosity = 0, temperature = 0, mass = 0, radius = 0, gravity = 0;
  int hydrogen = 0, helium = 0;
  std::optional<double> displacementMillionKm;
};

struct BodyValues {
  int slot = 0;             // 0 the centre, 1..17 the orbit
  int number = 0;           // the body's number in the printed report (0 for the centre)
  char symbol = ' ';        // the slot's first character
  std::string code;         // the slot's two characters
  std::string kind;         // a word for the symbol: "star", "gas-giant", ...
  std::string description;  // the printed report's first line, after "System XYZ ... - "

  // Orbit (slots 1..17).
  double orbitRadiusAu = 0, orbitEccentricity = 0, orbitPeriodDays = 0;
  // Survey values.
  double temperatureK = 0;
  double gravity = 0, pressure = 0;
  std::string gravityText, temperatureText, pressureText;
  std::array<int, kGasCount> gases{};
  int axialTilt = 0, lifeLevel = 0, techLevel = 0;
  int humanColonies = 0, alienColonies = 0, nativeColonies = 0;
  std::vector<MoonValues> moons;
  // A star's figures (stars of the orbits and the centre).
  std::optional<double> starMass, starLuminosity, starRadius;
  // A ringworld's figures.
  double ringWidthM = 0, ringSpeedMps = 0, ringCircumferenceM = 0;
  // A binary pair.
  std::vector<PairStarValues> pair;
  std::optional<double> pairOrbitAu, pairPeriodDays;
  // From the printed lines.
  std::optional<double> rotationDays, planetYearDays;
  std::vector<std::pair<std::string, int>> crust;  // element, percent
  std::string crustNote;

  std::vector<std::string> printed;  // the body's printed report, line by line
};

struct SystemValues {
  int x = 0, y = 0, z = 0;
  std::string record;
  bool restricted = false;
  std::vector<BodyValues> bodies;
};

// AsPrinted draws what the printed details draw meanwhile (the chart, the markers, a strip for
// each body); DataOnly runs the same steps with the drawing switched off, which gives the same
// values and lines much faster (what is printed never depends on the pixels).
enum class SurveyDrawing { AsPrinted, DataOnly };

// The values of every body of the systems in the given cells of the sector in memory (cells
// without a system give none), in the order given. The printer's output is kept in memory.
std::vector<SystemValues> SurveySystems(BatchMachine& machine, const std::vector<Cell>& cells,
                                        SurveyDrawing drawing = SurveyDrawing::DataOnly);

// What a slot symbol stands for, as a word for tools.
std::string KindOfSymbol(char symbol);

}  // namespace sw::batch
