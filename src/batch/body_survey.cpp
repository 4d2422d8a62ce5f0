#include "batch/body_survey.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "batch/batch_machine.h"
#include "console/console.h"
#include "model/program_state.h"
#include "model/stars.h"
#include "platform/graphics.h"
#include "sectorview/sector_view.h"
#include "zoom/crust.h"
#include "zoom/zoom.h"
#include "zoom/zoom_printing.h"

namespace sw::batch {

namespace {

struct BodySpan {
  std::size_t system = 0, body = 0;
  std::uint64_t begin = 0, end = 0;  // printer bytes
};

bool StartsWith(const std::string& text, std::string_view prefix) {
  // The first characters tell most lines apart before any comparison is made.
  return !text.empty() && text[0] == prefix[0] && text.compare(0, prefix.size(), prefix) == 0;
}

// The number that follows `label` in the line, if the line holds it.
std::optional<double> NumberAfter(const std::string& line, std::string_view label) {
  const std::size_t at = line.find(label);
  if (at == std::string::npos) return std::nullopt;
  const char* begin = line.c_str() + at + label.size();
  char* end = nullptr;
  const double value = std::strtod(begin, &end);
  if (end == begin) return std::nullopt;
  return value;
}

// "   Name NNN %": the name and the percent of a gas or crust line.
bool ShareLine(const std::string& line, std::string& name, int& percent) {
  if (line.size() < 19 || line.compare(line.size() - 2, 2, " %") != 0) return false;
  const std::string number = line.substr(line.size() - 5, 3);
  char* end = nullptr;
  percent = static_cast<int>(std::strtol(number.c_str(), &end, 10));
  if (end == number.c_str()) return false;
  const std::string head = line.substr(0, line.size() - 5);
  const std::size_t first = head.find_first_not_of(' ');
  if (first == std::string::npos) return false;
  name = head.substr(first);
  return true;
}

// The figures that only the printed report works out, read back from its lines.
void ReadPrintedFigures(BodyValues& body) {
  const std::vector<std::string>& lines = body.printed;
  if (!lines.empty()) {
    const std::size_t dash = lines[0].find(" - ");
    if (dash != std::string::npos) body.description = lines[0].substr(dash + 3);
  }
  std::size_t moon = 0, pairStar = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (StartsWith(line, "Rotation period = ")) body.rotationDays = NumberAfter(line, "= ");
    if (StartsWith(line, "Planet year = ")) body.planetYearDays = NumberAfter(line, "= ");
    if (StartsWith(line, "Moon at ") && moon < body.moons.size()) {
      body.moons[moon].distanceKm = NumberAfter(line, "Moon at ");
      body.moons[moon].diameterKm = NumberAfter(line, "Diameter ");
      ++moon;
    }
    if (StartsWith(line, "Displacement from orbital centre = ") && pairStar < body.pair.size()) {
      body.pair[pairStar++].displacementMillionKm = NumberAfter(line, "= ");
    }
    // The crust's six lines stand right before its closing note.
    if (line.size() >= 31 && line[0] == 'A' &&
        (line == "AVERAGE - LOCAL VALUES MAY VARY" ||
         line == "ACCESSIBLE MINERALS ARE MICROSCOPIC PROPORTION OF MASS") &&
        i >= CrustElementNames.size()) {
      body.crustNote = line;
      body.crust.clear();
      for (std::size_t j = i - CrustElementNames.size(); j < i; ++j) {
        std::string name;
        int percent = 0;
        if (ShareLine(lines[j], name, percent)) body.crust.emplace_back(name, percent);
      }
    }
  }
}

bool IsStar(char symbol) {
  return symbol >= 'A' && symbol <= 'M';
}

// The values the picture and the orbit step left for the current slot.
BodyValues TakeValues(const ProgramState& state) {
  const ZoomState& z = state.zoom;
  const CurrentStar& star = state.currentStar;
  BodyValues body;
  body.slot = z.zoomSlot;
  body.number = z.zoomSlot == 0 ? 0 : z.bodyNumber;
  body.symbol = z.slotSymbol;
  body.code = Slot(state.workRecord, z.zoomSlot);
  body.kind = KindOfSymbol(z.slotSymbol);
  if (z.zoomSlot >= 1) {
    body.orbitRadiusAu = OrbitRadiusAu(z);
    body.orbitEccentricity = z.orbitEccentricity;
    body.orbitPeriodDays = z.orbitPeriod;
  }
  body.temperatureK = star.surfaceTemperature;
  body.gravity = z.bodyGravity;
  body.pressure = z.bodyPressure;
  body.gravityText = z.gravityText;
  body.temperatureText = z.temperatureText.str();
  body.pressureText = z.pressureText.str();
  body.gases = z.gasPercent;
  body.axialTilt = z.axialTilt;
  body.lifeLevel = z.lifeLevel;
  body.techLevel = z.techLevel;
  body.humanColonies = z.humanColonies;
  body.alienColonies = z.alienColonies;
  body.nativeColonies = z.nativeColonies;
  for (std::size_t i = 0; i < z.moonSize.size(); ++i) {
    if (z.moonSize[i] < 0) continue;
    MoonValues moon;
    moon.index = static_cast<int>(i);
    moon.size = z.moonSize[i];
    moon.colonies = z.moonColonies[i];
    body.moons.push_back(moon);
  }
  if (IsStar(z.slotSymbol) || z.slotSymbol == '(' || z.slotSymbol == ')') {
    body.starMass = star.mass;
    body.starLuminosity = star.luminosity;
    body.starRadius = star.radius;
  }
  if (IsRingworldSymbol(z.slotSymbol)) {
    body.ringWidthM = z.ringWidth;
    body.ringSpeedMps = z.ringSpeed;
    body.ringCircumferenceM = z.ringCircumference;
  }
  if (z.slotSymbol == '*') {
    for (const PairStar& s : z.pairStars) {
      PairStarValues p;
      p.code = s.code.str();
      p.luminosity = s.luminosity;
      p.temperature = s.temperature;
      p.mass = s.mass;
      p.radius = s.radius;
      p.gravity = s.gravity;
      p.hydrogen = s.hydrogenShare;
      p.helium = s.heliumShare;
      body.pair.push_back(p);
    }
  }
  return body;
}

// The zoom screen on the current cell as the data menu's printed details run it (ReportMode
// Printed, the cell chosen beforehand), taking each body's values as it is printed.
void SurveyCurrentCell(ProgramState& state, SystemValues& system, std::size_t systemIndex,
                       std::vector<BodySpan>& spans) {
  const Printer& printer = state.pc.printer;
  ZoomSystem(state, ZoomEntry::CurrentCell, [&](ProgramState& s) {
    BodyValues body = TakeValues(s);
    const std::uint64_t begin = printer.BytesWritten();
    PrintBodyReport(s);
    if (s.zoom.slotSymbol == '*') {
      body.pairOrbitAu = s.zoom.orbitRadius;  // the pair's figures are worked out as it is printed
      body.pairPeriodDays = s.zoom.orbitPeriod;
    }
    spans.push_back({systemIndex, system.bodies.size(), begin, printer.BytesWritten()});
    system.bodies.push_back(std::move(body));
  });
}

}  // namespace

std::string KindOfSymbol(char symbol) {
  switch (symbol) {
    case '*':
      return "binary-star";
    case '(':
      return "black-hole";
    case ')':
      return "protostar";
    case '0':
      return "asteroid-belt";
    case '1':
      return "oxygen-world";
    case '2':
      return "exotic-atmosphere-world";
    case '3':
    case '4':
    case '5':
      return "small-world";
    case '6':
    case '7':
      return "gas-giant";
    case '8':
    case '9':
      return "ringed-gas-giant";
    case 'Q':
      return "exotic-ringworld";
    case 'R':
      return "oxygen-ringworld";
    case 'S':
      return "dust-cloud";
    default:
      return IsStar(symbol) ? "star" : "unknown";
  }
}

std::vector<SystemValues> SurveySystems(BatchMachine& machine, const std::vector<Cell>& cells,
                                        SurveyDrawing drawing) {
  const DrawingSwitch drawingSwitch(machine, drawing == SurveyDrawing::DataOnly);
  ProgramState& state = *machine.state;
  Printer& printer = machine.pc->printer;
  printer.TakeCaptured(machine.printerBytes);  // the store starts empty, with room kept
  printer.CaptureInMemory(true);
  const std::uint64_t start = printer.BytesWritten();

  // The data menu's screen and mode, and the chart that the printed details draw first.
  ShowScreenHeader(state);
  state.ReportMode = ReportKind::Printed;
  EnterGraphicsScreen(state);
  state.pc.graphics.SetWholeScreenWindow();
  DrawSectorChart(state);

  std::vector<SystemValues> systems;
  std::vector<BodySpan> spans;
  for (const Cell& cell : cells) {
    if (!IsSystemPresent(state.grid, cell.x, cell.y)) continue;
    state.cellX = cell.x;
    state.cellY = cell.y;
    ReadCellZ(state);
    state.pc.graphics.SetWholeScreenWindow();
    DrawSystemMarker(state);
    SystemValues system;
    const SystemRecord& record = state.grid.At(cell.x, cell.y);
    system.x = cell.x;
    system.y = cell.y;
    system.z = state.cellZ;
    system.record = record.str();
    system.restricted = IsRestricted(record);
    SurveyCurrentCell(state, system, systems.size(), spans);
    systems.push_back(std::move(system));
  }
  state.ReportMode = ReportKind::Interactive;
  printer.CaptureInMemory(false);
  printer.TakeCaptured(machine.printerBytes);
  const std::string& bytes = machine.printerBytes;
  for (const BodySpan& span : spans) {
    BodyValues& body = systems[span.system].bodies[span.body];
    const std::size_t begin = static_cast<std::size_t>(span.begin - start);
    const std::size_t end = static_cast<std::size_t>(span.end - start);
    if (end > bytes.size() || begin > end) {
      throw std::runtime_error("the printer output is incomplete");
    }
    body.printed = PrinterLines(std::string_view(bytes).substr(begin, end - begin));
    ReadPrintedFigures(body);
  }
  return systems;
}

}  // namespace sw::batch
