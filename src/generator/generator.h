// The sector generator: placing systems and generating each placed system.
#pragma once

#include <string_view>

namespace sw {

struct ProgramState;
struct CurrentStar;

// The working values of the system being generated. Every one of them is set afresh for each
// system, so a system depends only on the draws made while it is built.
struct GenerationState {
  int starIndex = 0;            // type index (0..99) of the star being chosen
  int lastStarIndex = 0;        // the next star of the same system is not hotter than this
  int companionOrbit = -10;     // -10 a single star, 0 a binary pair, 1..3 a companion's orbit
  double totalLuminosity = 0;   // the light that heats the orbits (Sol = 1)
  double totalMass = 0;         // the mass that sets the orbit distances (Sol = 1)
  double orbitRadius = 0;       // AU
  double orbitTemperature = 0;  // K
  bool earthLikePlaced = false;
};

// What a generation shows while it works: the marker of each placed system and the symbols of
// each new system's strip. The generator calls these at fixed points between its own draws from
// the random source; a dust cloud's symbol draws from it too, so the calls and their order are
// part of the sequence that makes a sector. The sector view draws them (ChartDisplay).
class GenerationDisplay {
 public:
  virtual void ShowPlacedSystem(ProgramState& state) = 0;   // cell (cellX, cellY) at height cellZ
  virtual void BeginStrip(ProgramState& state) = 0;         // the strip of the current cell
  virtual void ShowBinaryPair(ProgramState& state) = 0;     // slot 0
  virtual void ShowPrimaryStar(ProgramState& state) = 0;    // slot 0
  virtual void ShowCompanionStar(ProgramState& state) = 0;  // the orbit slot at stripX
  virtual void ShowPlanet(ProgramState& state) = 0;         // the orbit slot at stripX
  virtual void ShowDustCloud(ProgramState& state) = 0;      // the orbit slot at stripX

 protected:
  ~GenerationDisplay() = default;
};

// Places the systems of a new sector: one draw per cell, about one cell in five occupied.
void PlaceSystems(ProgramState& state, GenerationDisplay& display);
// Builds a new record for the current cell from its three coordinate digits, and stores it.
void GenerateSystem(ProgramState& state, GenerationDisplay& display);

// Chooses one star not hotter than the last one of the system, loads its properties and counts
// it in starCount.
void PickStar(ProgramState& state, GenerationState& generation);
// Sets the star code of a type index 0..99 (0-2 "B0" ... 98-99 "M9"); any other index leaves
// the code unchanged.
void StarCodeFromIndex(CurrentStar& star, int starIndex);
// The temperature in K of an orbit at radius AU around stars of the given total luminosity.
double OrbitTemperature(double luminosity, double radius);

}  // namespace sw
