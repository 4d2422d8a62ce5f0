#include "zoom/body_report.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "console/printer_output.h"
#include "model/program_state.h"
#include "platform/format.h"
#include "zoom/crust.h"
#include "zoom/panels.h"
#include "zoom/zoom_printing.h"
#include "zoom/zoom_steps.h"

namespace sw {

namespace {

bool Between(char c, char low, char high) {
  return static_cast<unsigned char>(c) >= static_cast<unsigned char>(low) &&
         static_cast<unsigned char>(c) <= static_cast<unsigned char>(high);
}
// Symbols whose code comes before "Q": the centres, the worlds and the stars.
bool BeforeRingworlds(char c) {
  return static_cast<unsigned char>(c) < static_cast<unsigned char>('Q');
}

void Line(ProgramState& state, std::string_view text) {
  PrintText(state, true, text);
}

// A printed line put together in place: PrintText keeps 255 characters of it.
using Text = LineText<255>;

void PrintDescription(ProgramState& state) {
  const char c = state.zoom.slotSymbol;
  std::string_view text;
  Text star;
  switch (c) {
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
      text = state.zoom.bodyPressure == 0 ? "Small world, No atmosphere"
                                          : "Small world, Trace atmosphere";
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
      if (Between(c, 'A', 'M')) {
        text = star << state.currentStar.starCode.str() << " type star";
        break;
      }
      return;  // nothing, not even the line end
  }
  Line(state, text);
}

void PrintLifeAndColonies(ProgramState& state) {
  const ZoomState& z = state.zoom;
  if (z.lifeLevel >= 1 && z.lifeLevel <= 3) {
    Line(state, "* Primitive native life-forms");
  } else if (z.lifeLevel >= 4 && z.lifeLevel <= 6) {
    Line(state, "* Complex native life-forms");
  } else if (z.lifeLevel >= 7 && z.lifeLevel <= 20) {
    Line(state, "* Intelligent native life-forms");
  }
  if (z.lifeLevel > 6) {
    const int t = z.techLevel;
    if (t == 0) {
      Line(state, "* No native technology");
    } else if (t >= 1 && t <= 5) {
      Line(state, "* Native technology pre-industrial");
    } else if (t >= 6 && t <= 9) {
      Line(state, "* Native technology industrial, pre space-flight");
    } else if (t == 10 || t == 11) {
      Line(state, "* Native technology includes space flight");
    } else if (t >= 12 && t <= 20) {
      Line(state, "* Native technology includes interstellar travel");
    }
  }
  if (z.humanColonies > 0)
    Line(state, Text() << "* Human colonies: " << IntNumber{z.humanColonies});
  if (z.alienColonies > 0)
    Line(state, Text() << "* Alien colonies: " << IntNumber{z.alienColonies});
}

void PrintRingworldFigures(ProgramState& state) {
  const ZoomState& z = state.zoom;
  const double area = z.ringCircumference * z.ringWidth;
  Line(state,
       Text() << "Orbital Velocity = " << FixedNumber{z.ringSpeed, 20, 0} << " Metres/second");
  Line(state, Text() << "Ringworld circumference = " << FixedNumber{z.ringCircumference, 20, 0}
                     << " metres");
  Line(state,
       Text() << "        Ringworld width = " << FixedNumber{z.ringWidth, 20, 0} << " metres");
  Line(state,
       Text() << " Ringworld surface area = " << FixedNumber{area, 20, 0} << " Sq. Metres, ");
  Line(state, Text() << "                        = " << FixedNumber{area / 1e12, 10, 0}
                     << " million square Km.");
  Line(state,
       Text() << "1 rotation = " << FixedNumber{z.orbitPeriod, 4, 2} << " days [Earth days]");
}

void PrintOrbit(ProgramState& state) {
  const ZoomState& z = state.zoom;
  const char c = z.slotSymbol;
  if (c == '0') PrintText(state, false, "Average ");
  if (!IsRingworldSymbol(c)) {
    Line(state, Text() << "Orbital eccentricity " << FixedNumber{z.orbitEccentricity, 5, 4});
  }
  if (c == '0') PrintText(state, false, "Average ");
  Line(state, Text() << "Mean orbital radius " << FixedNumber{OrbitRadiusAu(z), 6, 2} << " AU");
  PrintLifeAndColonies(state);
  if (IsRingworldSymbol(c)) {
    PrintRingworldFigures(state);
  } else {
    Line(state, Text() << "Year = " << FixedNumber{z.orbitPeriod, 6, 2} << " days [Earth days]");
  }
}

// The day's length: drawn for worlds and protostars, from mass and radius for stars and black
// holes; tied to the year in the innermost orbit.
void PrintRotation(ProgramState& state) {
  const ZoomState& z = state.zoom;
  const CurrentStar& star = state.currentStar;
  RandomSource& random = state.random;
  const char c = z.slotSymbol;
  double r = 0;
  if (Between(c, '1', '5')) {
    r = 0.75 + 0.5 * random.RandomReal();
  } else if (Between(c, '6', '9')) {
    r = 0.25 + random.RandomReal();
  } else if (Between(c, 'A', 'M') || c == '(') {
    r = 30 * (star.mass * star.radius);
  } else if (c == ')') {
    r = 10 + 10 * random.RandomReal();
  } else {
    return;  // a symbol the program never writes: no rotation to tell
  }
  if (z.zoomSlot == 1) {
    const int a = random.RandomInt(4) + 1;
    const int b = random.RandomInt(16) + 1;
    r = a * (z.orbitPeriod / b);
  }
  Line(state, Text() << "Rotation period = " << FixedNumber{r, 8, 4} << " Days [Earth days]");
  if (z.zoomSlot >= 1) {
    Line(state,
         Text() << "Planet year = " << FixedNumber{z.orbitPeriod / r, 8, 3} << " planet days");
  }
}

void PrintMoons(ProgramState& state) {
  const ZoomState& z = state.zoom;
  RandomSource& random = state.random;
  static constexpr const char* kColonyLines[kColonyKinds] = {"* Human colony", "* Alien colony",
                                                             "* Native colony"};
  for (std::size_t i = 0; i < z.moonSize.size(); ++i) {
    const int size = z.moonSize[i];
    if (size < 0) continue;
    double diameter = 0;
    if (size == 0) {
      diameter = random.RandomReal();
      diameter += random.RandomInt(1000);
    } else {
      diameter = random.RandomInt(1000) + 1000.0 * size;
    }
    const double distance = random.RandomInt(100) + 400000 * MoonDistanceFactors[i] - 50;
    Line(state, "");
    Line(state, Text() << "Moon at " << FixedNumber{distance, 8, 0} << " Km, Diameter "
                       << FixedNumber{diameter, 5, 0} << " Km");
    for (int kind = 0; kind < kColonyKinds; ++kind) {
      if (z.moonColonies[i][static_cast<std::size_t>(kind)] > 0) Line(state, kColonyLines[kind]);
    }
  }
}

void PrintPair(ProgramState& state) {
  ZoomState& z = state.zoom;
  const PairStar& first = z.pairStars[0];
  double sum = 0;
  for (int s = 0; s <= 1; ++s) {
    const PairStar& star = z.pairStars[static_cast<std::size_t>(s)];
    Line(state, Text() << "Star " << IntNumber{s} << " type " << star.code.str());
    Line(state, Text() << "Hydrogen " << IntNumber{star.hydrogenShare} << " %");
    Line(state, Text() << "Helium " << IntNumber{star.heliumShare} << " %");
    Line(state, Text() << "    Gravity = " << FixedNumber{star.gravity, 5, 0});
    Line(state, Text() << "       Mass = " << FixedNumber{star.mass, 6, 3} << " [Sol = 1]");
    Line(state, Text() << " Luminosity = " << FixedNumber{star.luminosity, 7, 3});
    Line(state, Text() << "   Diameter = " << FixedNumber{1392000 * star.radius, 10, 0} << " Km");
    Line(state, Text() << "Temperature = " << FixedNumber{star.temperature, 6, 0} << " degrees K");
    // Both displacements are measured with the first star's radius.
    const double d = first.radius * (star.displacement / 4.0);
    Line(state,
         Text() << "Displacement from orbital centre = " << FixedNumber{d, 4, 0} << " Million Km");
    sum += d;
    Line(state, "");
  }
  z.orbitRadius = sum / 150;
  z.orbitPeriod = std::sqrt(z.orbitRadius * z.orbitRadius * z.orbitRadius /
                            (z.pairStars[0].mass + z.pairStars[1].mass)) *
                  365.25;
  Line(state,
       Text() << "Pair rotate in " << FixedNumber{z.orbitPeriod, 6, 2} << " days [Earth days]");
  Line(state, "");
}

void PrintBodyDetails(ProgramState& state) {
  ZoomState& z = state.zoom;
  const CurrentStar& star = state.currentStar;
  const char c = z.slotSymbol;

  for (std::size_t i = 0; i < z.gasPercent.size(); ++i) {
    if (z.gasPercent[i] > 0) {
      Line(state, Text() << RightAligned(GasNames[i], 15) << IntNumber{z.gasPercent[i], 3} << " %");
    }
  }
  FormatPressureText(z);
  if (Between(c, '1', '9') || IsRingworldSymbol(c)) {
    Line(state, Text() << "Pressure: " << z.pressureText.str() << " <Earth = 1>");
  }
  Line(state, Text() << "Gravity = " << z.gravityText << (c == '0' ? " <Average>" : ""));
  if (c == '(') {
    Line(state, "Temperature unknown");
  } else {
    Line(state, Text() << "Av. Temperature " << z.temperatureText.str() << " degrees K");
  }
  if (Between(c, 'A', 'M')) {
    Line(state, Text() << "Mass = " << FixedNumber{star.mass, 6, 3} << " [Sol = 1.0]");
    Line(state, Text() << "Luminosity = " << FixedNumber{star.luminosity, 9, 4} << " [Sol = 1.0]");
    Line(state, Text() << "Diameter = " << FixedNumber{1392000 * star.radius, 10, 0} << " Km");
  }
  if (c != '0' && BeforeRingworlds(c)) {
    Line(state,
         Text() << "Axial tilt " << IntNumber{z.axialTilt} << " degrees [to plane of ecliptic]");
  }
  if (z.zoomSlot >= 1) PrintOrbit(state);
  if (c != '0' && BeforeRingworlds(c)) PrintRotation(state);
  if (Between(c, '1', '9')) PrintMoons(state);
  if (Between(c, '0', '5') || Between(c, 'Q', 'S')) PrintCrustComposition(state);
}

}  // namespace

void PrintBodyReport(ProgramState& state) {
  ZoomState& z = state.zoom;
  // The slot's own seed: the same body always gets the same rotation, moons and crust.
  state.random.seed = static_cast<std::uint32_t>(static_cast<std::int32_t>(z.zoomSeedA) +
                                                 static_cast<std::int32_t>(z.zoomSeedB));

  Text header;
  header << "System " << IntNumber{state.cellX} << IntNumber{state.cellY} << IntNumber{state.cellZ}
         << " ";
  if (z.zoomSlot == 0) {
    header << "Primary - ";
  } else {
    header << "[" << IntNumber{z.bodyNumber} << "] - ";
  }
  PrintText(state, false, header);
  PrintDescription(state);

  if (z.slotSymbol == '*') {
    PrintPair(state);
  } else {
    PrintBodyDetails(state);
  }
  static const std::string kRule = "  " + std::string(70, '=') + "\n\r";
  PrintText(state, true, kRule);
}

}  // namespace sw
