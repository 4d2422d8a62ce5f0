/*
 * Rolls the air, life, technology and colonies of a world into state.zoom and may raise
 * currentStar.surfaceTemperature in place, so a second call would build on the raised value. The
 * life level decides whether a tech level is rolled, and the tech level sets the natives and
 * limits the other colonies, so the steps must keep this order. Slot symbols R and Q overrule the
 * life and tech rolls.
 */
#include "pictures/surveys.h"

#include <cstdint>

#include "model/program_state.h"

namespace sw {

namespace {

// Gas indices of GasNames.
constexpr int kOxygen = 2, kNitrogen = 3, kHalogens = 4, kArgon = 5, kCarbonDioxide = 6,
              kWaterVapour = 7, kMethane = 8;

// RandomInt's bound from a count that is never negative in a sound survey.
std::uint16_t Bound(int n) {
  return static_cast<std::uint16_t>(n < 0 ? 0 : n);
}

}  // namespace

void SurveyOxygenWorld(ProgramState& state) {
  ZoomState& z = state.zoom;
  RandomSource& random = state.random;
  double& temperature = state.currentStar.surfaceTemperature;

  z.axialTilt = random.RandomInt(8);
  z.axialTilt += random.RandomInt(8);

  auto& gas = z.gasPercent;
  gas[kOxygen] = random.RandomInt(10) + 5;
  gas[kWaterVapour] = random.RandomInt(3);
  gas[kCarbonDioxide] = random.RandomInt(5);
  gas[kArgon] = random.RandomInt(10);
  // Nitrogen takes the rest so that these shares sum to 100; the other four reach 14 + 2 + 4 + 9 =
  // 29 at most, which leaves at least 71.
  gas[kNitrogen] = 100 - (gas[kOxygen] + gas[kWaterVapour] + gas[kCarbonDioxide] + gas[kArgon]);

  z.bodyGravity = 0.75 + random.RandomReal();
  z.bodyPressure = z.bodyGravity * z.bodyGravity;
  temperature = 10 * z.bodyPressure + temperature;

  z.lifeLevel = random.RandomInt(5);
  z.lifeLevel += random.RandomInt(6) + 1;
  if (z.slotSymbol == 'R') z.lifeLevel = 10;
  // A life level of 6 or less leaves techLevel as it was on entry; level 10 rolls 0 to 9 plus 0 to
  // 3.
  if (z.lifeLevel > 6) {
    z.techLevel = random.RandomInt(10);
    z.techLevel += random.RandomInt(Bound(z.lifeLevel - 6));
  }
  if (z.slotSymbol == 'R') z.techLevel = random.RandomInt(9) + 9;
  if (z.techLevel > 0) {
    const int x = random.RandomInt(Bound(z.techLevel));
    z.nativeColonies = static_cast<std::uint8_t>(z.techLevel + x);
  }
  AddColonies(state, 5);
}

void SurveyPoisonWorld(ProgramState& state) {
  ZoomState& z = state.zoom;
  RandomSource& random = state.random;
  double& temperature = state.currentStar.surfaceTemperature;
  auto& gas = z.gasPercent;

  z.axialTilt = random.RandomInt(25);
  if (temperature > 250) {
    gas[kMethane] = random.RandomInt(40);
    gas[kCarbonDioxide] = random.RandomInt(10);
    gas[kArgon] = random.RandomInt(20);
    gas[kHalogens] = random.RandomInt(5);
    gas[kNitrogen] = 100 - (gas[kMethane] + gas[kCarbonDioxide] + gas[kArgon] + gas[kHalogens]);
    z.bodyPressure = 50 * (z.bodyGravity * z.bodyGravity);
    temperature = z.bodyPressure + temperature;
  } else {
    gas[kHalogens] = random.RandomInt(30) + 50;
    // Halogens at 70 allow argon 0 to 29, so nitrogen keeps at least 1.
    gas[kArgon] = random.RandomInt(Bound(100 - gas[kHalogens]));
    gas[kNitrogen] = 100 - (gas[kHalogens] + gas[kArgon]);
    z.bodyPressure = z.bodyGravity * z.bodyGravity;
  }

  // Only draws 0 to 3 out of 500 leave a level above 6.
  z.lifeLevel = 10 - random.RandomInt(500);
  if (z.slotSymbol == 'Q') z.lifeLevel = 10;
  if (z.lifeLevel > 6) {
    z.techLevel = random.RandomInt(10);
    z.techLevel += random.RandomInt(Bound(z.lifeLevel - 6));
  }
  if (z.slotSymbol == 'Q') z.techLevel = random.RandomInt(9) + 9;
  if (z.techLevel > 0) z.nativeColonies = static_cast<std::uint8_t>(z.techLevel);
  // Tests the temperature after the hot branch has raised it.
  if (temperature > 100 && temperature < 1000) AddColonies(state, 2);
}

void AddColonies(ProgramState& state, int odds) {
  ZoomState& z = state.zoom;
  for (std::uint8_t* colonies : {&z.humanColonies, &z.alienColonies}) {
    // This draw is made even when the next line replaces it, so the random sequence moves on
    // either way.
    int count = state.random.RandomInt(Bound(odds));
    if (z.techLevel > 5) count = state.random.RandomInt(2);
    *colonies = static_cast<std::uint8_t>(count);
  }
}

}  // namespace sw
