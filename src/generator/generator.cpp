#include "generator/generator.h"

#include <array>
#include <cmath>
#include <string>

#include "console/console.h"
#include "model/program_state.h"
#include "model/sector.h"
#include "model/stars.h"
#include "platform/pc.h"

namespace sw {
namespace {

constexpr int kPlacementDraw = 50;
constexpr int kPlacementThreshold = 40;  // a draw of 40..49 places a system at z = draw - 40
constexpr double kHottestOrbit = 2500;   // K; hotter orbits stay empty

// Chooses the planet type of an occupied orbit of temperature t. Each RandomInt(k) = 0 test is
// one draw, made only when it is reached. In the temperate band a failed first test chooses no
// new type: the orbit keeps the type left by the nearest inner planet.
void ChoosePlanetType(ProgramState& state, double t) {
  RandomSource& random = state.random;
  int& type = state.planetType;
  if (t >= 1200) {
    type = random.RandomInt(3) == 0 ? 0 : random.RandomInt(2) + 3;
  } else if (t >= 325) {
    if (random.RandomInt(3) == 0) {
      type = 2;
    } else if (random.RandomInt(3) == 0) {
      type = random.RandomInt(2) + 3;
    } else {
      type = 0;
    }
  } else if (t >= 250) {
    if (random.RandomInt(3) == 0) type = state.starCount == 1 ? 1 : random.RandomInt(3) + 2;
  } else if (t >= 50) {
    if (random.RandomInt(2) == 0) {
      type = random.RandomInt(5) + 5;
    } else if (random.RandomInt(2) == 0) {
      type = 5;
    } else {
      type = 0;
    }
  } else {
    type = random.RandomInt(3) == 0 ? 5 : 0;
  }
}

// Fills slot 0: a single star (with a companion for rolls 1 to 3) or a binary pair (roll 0).
void ChooseCentre(ProgramState& state, GenerationState& g, GenerationDisplay& display) {
  CurrentStar& star = state.currentStar;
  const int roll = state.random.RandomInt(100);
  if (roll == 0) {
    g.companionOrbit = 0;
    display.ShowBinaryPair(state);
    const int v = state.random.RandomInt(40) + 10;
    g.starIndex = v;
    StarCodeFromIndex(star, g.starIndex);
    LoadStarProperties(star);
    g.totalLuminosity = star.luminosity;
    g.totalMass = star.mass;
    g.starIndex = 100 - v;
    StarCodeFromIndex(star, g.starIndex);
    LoadStarProperties(star);
    g.totalLuminosity = star.luminosity + g.totalLuminosity;
    g.totalMass = star.mass + g.totalMass;
    state.starCount = 2;
    star.starCode = std::string{'*', static_cast<char>(v)};
    return;
  }
  PickStar(state, g);
  g.totalLuminosity = star.luminosity;
  g.totalMass = star.mass;
  display.ShowPrimaryStar(state);
  g.companionOrbit = roll <= 3 ? roll : -10;
}

void GenerateOrbit(ProgramState& state, GenerationState& g, GenerationDisplay& display, int n) {
  g.orbitRadius = g.totalMass * OrbitDistanceFactors[n - 1];
  state.stripX = 17 * n;
  // Drawn for every orbit, even one that stays empty for another reason.
  const int e =
      state.random.RandomInt(static_cast<std::uint16_t>(n / 5 + state.starCount * state.starCount));
  g.orbitTemperature = OrbitTemperature(g.totalLuminosity, g.orbitRadius);
  const bool empty = e != 0 || g.orbitTemperature > kHottestOrbit ||
                     n <= 2 * g.companionOrbit + 1 || n > 18 - state.starCount * state.starCount;
  if (!empty) {
    ChoosePlanetType(state, g.orbitTemperature);
    if (state.planetType == 1 && g.earthLikePlaced) state.planetType = 3;
    if (state.planetType == 1) g.earthLikePlaced = true;
    char symbol = static_cast<char>('0' + state.planetType);
    if (g.orbitTemperature < 50 && symbol == '0') symbol = 'S';
    state.workRecord.Append(std::string{symbol, ' '});
    if (symbol == 'S') {
      display.ShowDustCloud(state);
    } else {
      display.ShowPlanet(state);
    }
  } else if (n == g.companionOrbit) {
    PickStar(state, g);
    display.ShowCompanionStar(state);
    state.workRecord.Append(state.currentStar.starCode.str());
    g.totalLuminosity = g.totalLuminosity + state.currentStar.luminosity / n;
  } else {
    state.workRecord.Append("  ");
  }
}

}  // namespace

void StarCodeFromIndex(CurrentStar& star, int starIndex) {
  const std::string_view code = StarCodeOfIndex(starIndex);
  if (!code.empty()) star.starCode = code;
}

double OrbitTemperature(double luminosity, double radius) {
  return 374.5 * std::exp(std::log(luminosity) / 4) / std::sqrt(radius);
}

void PickStar(ProgramState& state, GenerationState& g) {
  g.starIndex =
      state.random.RandomInt(static_cast<std::uint16_t>(100 - g.lastStarIndex)) + g.lastStarIndex;
  g.lastStarIndex = g.starIndex;
  StarCodeFromIndex(state.currentStar, g.starIndex);
  LoadStarProperties(state.currentStar);
  ++state.starCount;
}

void PlaceSystems(ProgramState& state, GenerationDisplay& display) {
  state.systemCount = 0;
  for (int x = 0; x < kSectorSize; ++x) {
    for (int y = 0; y < kSectorSize; ++y) {
      state.cellX = x;
      state.cellY = y;
      SystemRecord& cell = state.grid.At(x, y);
      cell = "   ";
      const int z = state.random.RandomInt(kPlacementDraw) - kPlacementThreshold;
      state.cellZ = z;
      if (z >= 0) {
        display.ShowPlacedSystem(state);
        cell = std::string{static_cast<char>('0' + x), static_cast<char>('0' + y),
                           static_cast<char>('0' + z)};
        ++state.systemCount;
      }
    }
  }
  GetKey(state);  // the user looks at the placed markers
}

void GenerateSystem(ProgramState& state, GenerationDisplay& display) {
  display.BeginStrip(state);
  // The new record grows from the cell's coordinate digits alone: a cell that already holds a
  // whole record (a loaded sector passed through generation) is rebuilt, not appended to.
  state.workRecord = state.grid.At(state.cellX, state.cellY).str().substr(0, 3);

  GenerationState g;
  g.earthLikePlaced = false;
  g.lastStarIndex = 0;
  g.totalMass = 0;
  state.starCount = 0;
  state.planetType = 3;  // a temperate orbit with no inner planet takes an airless world

  ChooseCentre(state, g, display);
  DrawDigitGlyph(state, 2, 24, state.cellX, 1);
  DrawDigitGlyph(state, 7, 24, state.cellY, 3);
  DrawDigitGlyph(state, 12, 24, state.cellZ, 2);
  state.workRecord.Append(state.currentStar.starCode.str());

  for (int n = 1; n <= kOrbitCount; ++n) GenerateOrbit(state, g, display, n);

  state.grid.At(state.cellX, state.cellY) = state.workRecord;
}

}  // namespace sw
