#include "zoom/body_figures.h"

#include <cmath>
#include <cstdint>

#include "model/program_state.h"
#include "zoom/body_report.h"
#include "zoom/crust.h"
#include "zoom/zoom_steps.h"

namespace sw {

namespace {

bool Between(char c, char low, char high) {
  return static_cast<unsigned char>(c) >= static_cast<unsigned char>(low) &&
         static_cast<unsigned char>(c) <= static_cast<unsigned char>(high);
}

// The description of the report's first line, as the symbol gives it.
void Describe(BodyFigures& body) {
  std::string_view text;
  switch (body.symbol) {
    case 'Q':
      text = "Ring world with exotic atmosphere";
      break;
    case 'R':
      text = "Ring world with oxygen atmosphere";
      break;
    case 'S':
      text = "Dust cloud";
      break;
    case '*':
      text = "Binary star";
      break;
    case '(':
      text = "Black hole";
      break;
    case ')':
      text = "Proto-star";
      break;
    case '0':
      text = "Asteroid Belt";
      break;
    case '1':
      text = "Oxygen world";
      break;
    case '2':
      text = "World with exotic atmosphere";
      break;
    case '3':
    case '4':
    case '5':
      text = body.pressure == 0 ? "Small world, No atmosphere" : "Small world, Trace atmosphere";
      break;
    case '6':
    case '7':
      text = "Gas giant";
      break;
    case '8':
    case '9':
      text = "Ringed gas giant";
      break;
    default:
      if (Between(body.symbol, 'A', 'M')) body.description << body.starCode.str() << " type star";
      return;
  }
  body.description << text;
}

// The day's length: drawn for worlds and protostars, from mass and radius for stars and black
// holes; tied to the year in the innermost orbit.
void RollRotation(ProgramState& state, BodyFigures& body) {
  RandomSource& random = state.random;
  const char c = body.symbol;
  double r = 0;
  if (Between(c, '1', '5')) {
    r = 0.75 + 0.5 * random.RandomReal();
  } else if (Between(c, '6', '9')) {
    r = 0.25 + random.RandomReal();
  } else if (Between(c, 'A', 'M') || c == '(') {
    r = 30 * (body.starMass * body.starRadius);
  } else if (c == ')') {
    r = 10 + 10 * random.RandomReal();
  } else {
    return;  // a symbol the program never writes: no rotation to tell
  }
  if (body.slot == 1) {
    const int a = random.RandomInt(4) + 1;
    const int b = random.RandomInt(16) + 1;
    r = a * (body.orbitPeriodDays / b);
  }
  body.rotationDays = r;
  if (body.slot >= 1) body.planetYearDays = body.orbitPeriodDays / r;
}

// Each moon's diameter (a small moon's fraction drawn first) and then its distance.
void PlaceMoons(ProgramState& state, BodyFigures& body) {
  RandomSource& random = state.random;
  for (MoonFigures& moon : body.moons) {
    if (moon.size == 0) {
      moon.diameterKm = random.RandomReal();
      moon.diameterKm += random.RandomInt(1000);
    } else {
      moon.diameterKm = random.RandomInt(1000) + 1000.0 * moon.size;
    }
    moon.distanceKm = random.RandomInt(100) +
                      400000 * MoonDistanceFactors[static_cast<std::size_t>(moon.index)] - 50;
    moon.placed = true;
  }
}

// Both displacements are measured with the first star's radius; the pair's separation is their
// sum.
void WorkOutPair(ProgramState& state, BodyFigures& body) {
  ZoomState& z = state.zoom;
  double sum = 0;
  for (std::size_t s = 0; s < body.pair.size(); ++s) {
    PairStarFigures& star = body.pair[s];
    star.star = z.pairStars[s];
    star.displacementMillionKm = z.pairStars[0].radius * (star.star.displacement / 4.0);
    sum += star.displacementMillionKm;
  }
  z.orbitRadius = sum / 150;
  z.orbitPeriod = std::sqrt(z.orbitRadius * z.orbitRadius * z.orbitRadius /
                            (z.pairStars[0].mass + z.pairStars[1].mass)) *
                  365.25;
  body.pairOrbitAu = z.orbitRadius;
  body.pairPeriodDays = z.orbitPeriod;
}

// The values that the orbit step, the picture and the surveys left for the slot.
void TakeSurveyValues(ProgramState& state, BodyFigures& body) {
  ZoomState& z = state.zoom;
  const CurrentStar& star = state.currentStar;
  if (z.zoomSlot >= 1) {
    body.orbitRadiusAu = OrbitRadiusAu(z);
    body.orbitEccentricity = z.orbitEccentricity;
    body.orbitPeriodDays = z.orbitPeriod;
  }
  body.temperatureK = star.surfaceTemperature;
  body.gravity = z.bodyGravity;
  body.pressure = z.bodyPressure;
  // The report formats the pressure again (a pair's report shows none).
  if (z.slotSymbol != '*') FormatPressureText(z);
  body.gravityText = z.gravityText;
  body.temperatureText = z.temperatureText;
  body.pressureText = z.pressureText;
  body.gases = z.gasPercent;
  body.axialTilt = z.axialTilt;
  body.lifeLevel = z.lifeLevel;
  body.techLevel = z.techLevel;
  body.humanColonies = z.humanColonies;
  body.alienColonies = z.alienColonies;
  body.nativeColonies = z.nativeColonies;
  body.starCode = star.starCode;
  body.starMass = star.mass;
  body.starLuminosity = star.luminosity;
  body.starRadius = star.radius;
  body.ringWidthM = z.ringWidth;
  body.ringSpeedMps = z.ringSpeed;
  body.ringCircumferenceM = z.ringCircumference;
  for (std::size_t i = 0; i < z.moonSize.size(); ++i) {
    if (z.moonSize[i] < 0) continue;
    MoonFigures& moon = body.moons.Add();
    moon.index = static_cast<int>(i);
    moon.size = z.moonSize[i];
    moon.colonies = z.moonColonies[i];
  }
}

}  // namespace

BodyFigures WorkOutBodyFigures(ProgramState& state) {
  BodyFigures body;
  WorkOutBodyFigures(state, body);
  return body;
}

void WorkOutBodyFigures(ProgramState& state, BodyFigures& body) {
  const ZoomState& z = state.zoom;
  // The slot's own seed: the same body always gets the same rotation, moons and crust.
  state.random.seed = static_cast<std::uint32_t>(static_cast<std::int32_t>(z.zoomSeedA) +
                                                 static_cast<std::int32_t>(z.zoomSeedB));
  body.cellX = state.cellX;
  body.cellY = state.cellY;
  body.cellZ = state.cellZ;
  body.slot = z.zoomSlot;
  body.number = z.zoomSlot == 0 ? 0 : z.bodyNumber;
  body.symbol = z.slotSymbol;
  const std::string code = Slot(state.workRecord, z.zoomSlot);
  body.code = {code[0], code[1]};
  body.kind = KindOfSymbol(body.symbol);
  TakeSurveyValues(state, body);
  Describe(body);

  const char c = body.symbol;
  if (c == '*') {
    WorkOutPair(state, body);
    return;
  }
  if (c != '0' && static_cast<unsigned char>(c) < static_cast<unsigned char>('Q')) {
    RollRotation(state, body);
  }
  if (Between(c, '1', '9')) PlaceMoons(state, body);
  if (Between(c, '0', '5') || Between(c, 'Q', 'S')) body.crust = RollCrust(state);
}

}  // namespace sw
