/*
 * Turns one body's finished BodyFigures into the lines of its report and sends them to a
 * ReportOutput. WriteBodyReport puts out the header, then the pair section for symbol '*' or the
 * detail section for other symbols, then a closing rule. The section writers read the figures and
 * draw nothing random, so the order of their calls is simply the order on paper. PrintBodyReport
 * joins the ends: it has the figures worked out from the program state, then writes them to the
 * printer.
 */
#include "zoom/body_report.h"

#include <string>

#include "console/printer_output.h"
#include "model/program_state.h"
#include "platform/format.h"
#include "zoom/crust.h"
#include "zoom/panels.h"
#include "zoom/zoom_printing.h"

namespace sw {

namespace {

bool Between(char c, char low, char high) {
  return static_cast<unsigned char>(c) >= static_cast<unsigned char>(low) &&
         static_cast<unsigned char>(c) <= static_cast<unsigned char>(high);
}
// Symbols whose code comes before "Q": the centres, the worlds and the stars.
bool BeforeRingworlds(char c) {
  // The casts matter where char is signed: a code above 127 would turn negative there and count as
  // coming before 'Q'.
  return static_cast<unsigned char>(c) < static_cast<unsigned char>('Q');
}

// The three cell numbers run together without separators: cell 3, 4, 5 with body number 2 opens
// the line as "System 345 [2] - ".
void WriteHeader(const BodyFigures& b, ReportOutput& out) {
  ReportText header;
  header << "System " << IntNumber{b.cellX} << IntNumber{b.cellY} << IntNumber{b.cellZ} << " ";
  if (b.slot == 0) {
    header << "Primary - ";
  } else {
    header << "[" << IntNumber{b.number} << "] - ";
  }
  // No line end yet: the description completes this line and brings the CR LF with it.
  out.Print(header, false);
  // A symbol the program never writes has no description, not even its line end.
  if (!b.description.View().empty()) out.Line(b.description);
}

void WriteLifeAndColonies(const BodyFigures& b, ReportOutput& out) {
  if (b.lifeLevel >= 1 && b.lifeLevel <= 3) {
    out.Line("* Primitive native life-forms");
  } else if (b.lifeLevel >= 4 && b.lifeLevel <= 6) {
    out.Line("* Complex native life-forms");
  } else if (b.lifeLevel >= 7 && b.lifeLevel <= 20) {
    out.Line("* Intelligent native life-forms");
  }
  // Technology is reported above life level 6 alone: life 5 with technology 3 prints just the
  // "Complex" line, while life 8 with technology 10 prints "Intelligent" and "includes space
  // flight".
  if (b.lifeLevel > 6) {
    const int t = b.techLevel;
    if (t == 0) {
      out.Line("* No native technology");
    } else if (t >= 1 && t <= 5) {
      out.Line("* Native technology pre-industrial");
    } else if (t >= 6 && t <= 9) {
      out.Line("* Native technology industrial, pre space-flight");
    } else if (t == 10 || t == 11) {
      out.Line("* Native technology includes space flight");
    } else if (t >= 12 && t <= 20) {
      out.Line("* Native technology includes interstellar travel");
    }
  }
  if (b.humanColonies > 0)
    out.Line(ReportText() << "* Human colonies: " << IntNumber{b.humanColonies});
  if (b.alienColonies > 0)
    out.Line(ReportText() << "* Alien colonies: " << IntNumber{b.alienColonies});
}

void WriteRingworldFigures(const BodyFigures& b, ReportOutput& out) {
  const double area = b.ringCircumferenceM * b.ringWidthM;
  out.Line(ReportText() << "Orbital Velocity = " << FixedNumber{b.ringSpeedMps, 20, 0}
                        << " Metres/second");
  out.Line(ReportText() << "Ringworld circumference = " << FixedNumber{b.ringCircumferenceM, 20, 0}
                        << " metres");
  out.Line(ReportText() << "        Ringworld width = " << FixedNumber{b.ringWidthM, 20, 0}
                        << " metres");
  out.Line(ReportText() << " Ringworld surface area = " << FixedNumber{area, 20, 0}
                        << " Sq. Metres, ");
  // A million square km is 1e12 square metres, so a ring of 1e12 m by 1e9 m, or 1e21, comes to
  // 1000000000 here.
  out.Line(ReportText() << "                        = " << FixedNumber{area / 1e12, 10, 0}
                        << " million square Km.");
  out.Line(ReportText() << "1 rotation = " << FixedNumber{b.orbitPeriodDays, 4, 2}
                        << " days [Earth days]");
}

void WriteOrbit(const BodyFigures& b, ReportOutput& out) {
  const char c = b.symbol;
  // The prefix has no line end, so the next text follows it on the same line. This needs '0' not
  // to be a ringworld symbol, since those skip the eccentricity line.
  if (c == '0') out.Print("Average ", false);
  if (!IsRingworldSymbol(c)) {
    out.Line(ReportText() << "Orbital eccentricity " << FixedNumber{b.orbitEccentricity, 5, 4});
  }
  if (c == '0') out.Print("Average ", false);
  out.Line(ReportText() << "Mean orbital radius " << FixedNumber{b.orbitRadiusAu, 6, 2} << " AU");
  // This is the sole call, and WriteOrbit runs for slots from 1 up, so a body in slot 0 gets no
  // life or colony lines.
  WriteLifeAndColonies(b, out);
  if (IsRingworldSymbol(c)) {
    WriteRingworldFigures(b, out);
  } else {
    out.Line(ReportText() << "Year = " << FixedNumber{b.orbitPeriodDays, 6, 2}
                          << " days [Earth days]");
  }
}

void WriteRotation(const BodyFigures& b, ReportOutput& out) {
  // Without a rotation the section ends here, so a planet year on its own is not printed either.
  if (!b.rotationDays) return;
  out.Line(ReportText() << "Rotation period = " << FixedNumber{*b.rotationDays, 8, 4}
                        << " Days [Earth days]");
  if (b.planetYearDays) {
    out.Line(ReportText() << "Planet year = " << FixedNumber{*b.planetYearDays, 8, 3}
                          << " planet days");
  }
}

void WriteMoons(const BodyFigures& b, ReportOutput& out) {
  static constexpr std::string_view kColonyLines[kColonyKinds] = {
      "* Human colony", "* Alien colony", "* Native colony"};
  for (const MoonFigures& moon : b.moons) {
    // An unplaced moon has no drawn distance or diameter, and printing it would show zeros for
    // both.
    if (!moon.placed) continue;
    out.Line("");
    out.Line(ReportText() << "Moon at " << FixedNumber{moon.distanceKm, 8, 0} << " Km, Diameter "
                          << FixedNumber{moon.diameterKm, 5, 0} << " Km");
    for (std::size_t kind = 0; kind < moon.colonies.size(); ++kind) {
      // A count above 0 gives one line, whatever the count; kColonyLines must keep the index order
      // of colonies.
      if (moon.colonies[kind] > 0) out.Line(kColonyLines[kind]);
    }
  }
}

void WritePair(const BodyFigures& b, ReportOutput& out) {
  for (std::size_t s = 0; s < b.pair.size(); ++s) {
    const PairStar& star = b.pair[s].star;
    out.Line(ReportText() << "Star " << IntNumber{static_cast<long long>(s)} << " type "
                          << star.code.str());
    out.Line(ReportText() << "Hydrogen " << IntNumber{star.hydrogenShare} << " %");
    out.Line(ReportText() << "Helium " << IntNumber{star.heliumShare} << " %");
    out.Line(ReportText() << "    Gravity = " << FixedNumber{star.gravity, 5, 0});
    out.Line(ReportText() << "       Mass = " << FixedNumber{star.mass, 6, 3} << " [Sol = 1]");
    out.Line(ReportText() << " Luminosity = " << FixedNumber{star.luminosity, 7, 3});
    // The radius is in units of the Sun's, whose diameter is 1392000 km: a radius of 0.5 gives
    // 696000.
    out.Line(ReportText() << "   Diameter = " << FixedNumber{1392000 * star.radius, 10, 0}
                          << " Km");
    out.Line(ReportText() << "Temperature = " << FixedNumber{star.temperature, 6, 0}
                          << " degrees K");
    out.Line(ReportText() << "Displacement from orbital centre = "
                          << FixedNumber{b.pair[s].displacementMillionKm, 4, 0} << " Million Km");
    out.Line("");
  }
  out.Line(ReportText() << "Pair rotate in " << FixedNumber{b.pairPeriodDays, 6, 2}
                        << " days [Earth days]");
  out.Line("");
}

void WriteBodyDetails(const BodyFigures& b, ReportOutput& out) {
  const char c = b.symbol;
  // One index walks gases and GasNames, so their orders must agree and kGasCount must not exceed
  // the nine names.
  for (std::size_t i = 0; i < b.gases.size(); ++i) {
    if (b.gases[i] > 0) {
      out.Line(ReportText() << RightAligned(GasNames[i], 15) << IntNumber{b.gases[i], 3} << " %");
    }
  }
  if (Between(c, '1', '9') || IsRingworldSymbol(c)) {
    out.Line(ReportText() << "Pressure: " << b.pressureText.str() << " <Earth = 1>");
  }
  out.Line(ReportText() << "Gravity = " << b.gravityText << (c == '0' ? " <Average>" : ""));
  if (c == '(') {
    out.Line("Temperature unknown");
  } else {
    out.Line(ReportText() << "Av. Temperature " << b.temperatureText.str() << " degrees K");
  }
  if (Between(c, 'A', 'M')) {
    out.Line(ReportText() << "Mass = " << FixedNumber{b.starMass, 6, 3} << " [Sol = 1.0]");
    out.Line(ReportText() << "Luminosity = " << FixedNumber{b.starLuminosity, 9, 4}
                          << " [Sol = 1.0]");
    out.Line(ReportText() << "Diameter = " << FixedNumber{1392000 * b.starRadius, 10, 0} << " Km");
  }
  if (c != '0' && BeforeRingworlds(c)) {
    out.Line(ReportText() << "Axial tilt " << IntNumber{b.axialTilt}
                          << " degrees [to plane of ecliptic]");
  }
  if (b.slot >= 1) WriteOrbit(b, out);
  WriteRotation(b, out);
  WriteMoons(b, out);
  if (b.crust) WriteCrustComposition(*b.crust, c, out);
}

}  // namespace

void PrinterReportOutput::Print(std::string_view text, bool lineEnd) {
  PrintText(state_, lineEnd, text);
}

void WriteBodyReport(const BodyFigures& body, ReportOutput& out) {
  WriteHeader(body, out);
  if (body.symbol == '*') {
    WritePair(body, out);
  } else {
    WriteBodyDetails(body, out);
  }
  // Built once, on the first call. The text carries its own line feed and carriage return and Line
  // adds CR LF, so a blank line follows the rule on paper.
  static const std::string kRule = "  " + std::string(70, '=') + "\n\r";
  out.Line(kRule);
}

void PrintBodyReport(ProgramState& state) {
  PrinterReportOutput printer(state);
  // Working out the figures reseeds and advances state.random, so printing a report also affects
  // later draws from it.
  WriteBodyReport(WorkOutBodyFigures(state), printer);
}

}  // namespace sw
