#include "pictures/orbit_map.h"

#include <cmath>

#include "model/program_state.h"
#include "pictures/picture_tools.h"
#include "platform/format.h"
#include "platform/graphics.h"
#include "platform/pc.h"
#include "sectorview/sector_view.h"

namespace sw {

namespace {

// Degrees of map angle per day for a year of one day: 365.25 / 360.
constexpr double kRateForOneDay = 1.0145833;
constexpr int kRingSegments = 40;
constexpr int kRingSegmentDegrees = 9;

void OpenMapWindow(Graphics& g) {
  g.TurtleWindow(159, 117, 320, 167);
}

// Turtle units from the centre to orbit k.
int OrbitDistance(int k) {
  return static_cast<int>(RoundHalfEven(4.8 * k));
}

// The window point of the turtle's position in the oblique view.
int MapXOfTurtle(const Graphics& g) {
  return 2 * g.TurtleX() + kMapCentreX;
}
int MapYOfTurtle(const Graphics& g) {
  return g.TurtleY() + kMapCentreY;
}

// The body's angle on the map: the starting angle moved on by the days of planetariumDay, brought
// below 360 when it is above it (exactly 360 stays, and becomes heading 0).
double MapAngle(ZoomState& z) {
  z.orbitRate = kRateForOneDay / z.orbitPeriod;
  double angle = z.planetariumDay * z.orbitRate + z.orbitAngle[0];
  // A year that cannot be worked out (a system without mass, a ringworld without spin) leaves
  // the body at its starting angle.
  if (!std::isfinite(angle)) angle = z.orbitAngle[0];
  // fmod gives exactly what subtracting 360 again and again gives, for any size of angle.
  if (angle > 360 || angle <= -360) angle = std::fmod(angle, 360.0);
  return angle;
}

}  // namespace

void DrawOrbitMapCentre(ProgramState& state) {
  Graphics& g = state.pc.graphics;
  OpenMapWindow(g);
  g.Home();
  g.SetWrap(true);
  g.SetPenColour(1);
  g.Forward(180);
  g.Home();
  g.TurnLeft(90);
  g.Forward(330);

  if (!state.zoom.planetariumOn) return;
  const char c = state.workRecord.At(4);
  if (static_cast<unsigned char>(c) >= 'A') {
    SetDrawRadiusForSlot(state, 0);
    const int r = static_cast<int>(RoundHalfEven(state.currentStar.drawRadius / 1.5)) + 1;
    g.Circle(kMapCentreX, kMapCentreY, r, 3);
    g.FloodFill(kMapCentreX, kMapCentreY, 2, 3);
    return;
  }
  // The chart's symbol, its point (5, 15) one row below the map's centre.
  g.SetWindow(154, 102, 170, 129);
  if (c == '(') {
    DrawBlackHole(state);
  } else if (c == ')') {
    DrawProtostar(state);
  } else if (c == '*') {
    DrawBinarySymbol(state);
  }
}

void DrawOrbitMapBody(ProgramState& state) {
  Graphics& g = state.pc.graphics;
  ZoomState& z = state.zoom;
  const int k = z.zoomSlot;
  OpenMapWindow(g);
  g.SetPenColour(2);
  g.PenUp();
  g.Home();

  z.orbitAngle[0] = state.random.RandomInt(360);
  z.orbitMapAngle = MapAngle(z);
  g.SetHeading(static_cast<int>(RoundHalfEven(z.orbitMapAngle)));
  z.orbitAngle[static_cast<std::size_t>(k)] = g.Heading();
  g.Forward(OrbitDistance(k));

  z.mapX = MapXOfTurtle(g);
  z.mapY = MapYOfTurtle(g);
  z.mapStalkY = z.mapY - static_cast<int>(RoundHalfEven(z.orbitEccentricity * g.TurtleY()));
  g.Point(z.mapX, z.mapStalkY, 2);

  if (!z.planetariumOn) return;
  const auto symbol = static_cast<unsigned char>(z.slotSymbol);
  if (symbol == 'Q') {
    DrawRingTrack(state, 2);
  } else if (symbol == 'R') {
    DrawRingTrack(state, 1);
  } else if (symbol == 'S') {
    ScatterOrbit(state, 3, 200);
  } else if (symbol == '0') {
    ScatterOrbit(state, 2, state.random.RandomInt(50) + 50);
  } else if (symbol == '1') {
    DrawBodyOnMap(state, z.mapX, z.mapY, z.mapStalkY, 1, 1, 1);
  } else if (symbol >= '2' && symbol <= '9') {
    DrawBodyOnMap(state, z.mapX, z.mapY, z.mapStalkY, 3, 3, 1);
  } else if (symbol >= 'A' && symbol <= 'M') {
    DrawBodyOnMap(state, z.mapX, z.mapY, z.mapStalkY, 3, 2, state.currentStar.drawRadius);
  }
}

void DrawRingTrack(ProgramState& state, int colour) {
  Graphics& g = state.pc.graphics;
  ZoomState& z = state.zoom;
  const int k = z.zoomSlot;
  g.SetPenColour(3);
  for (int i = 1; i <= kRingSegments; ++i) {
    const int px = z.mapX, py = z.mapY;
    g.PenUp();
    g.Home();
    g.SetHeading(z.orbitAngle[static_cast<std::size_t>(k)] + kRingSegmentDegrees * i);
    g.Forward(OrbitDistance(k));
    z.mapX = MapXOfTurtle(g);
    z.mapY = MapYOfTurtle(g);
    const bool core = i % 2 == 1;
    // The bands from top to bottom: dark edge, rim, the core on every other segment, rim, edge.
    const auto band = [&](int d, int c) { g.Line(z.mapX, z.mapY + d, px, py + d, c); };
    band(-2, 0);
    band(-1, 3);
    if (core) {
      band(0, colour);
      band(1, colour);
    }
    band(2, 3);
    band(3, 0);
    if (core) {
      // The dashed inner ellipse at a third of the distance.
      g.Line(kMapCentreX - (kMapCentreX - z.mapX) / 3, kMapCentreY - (kMapCentreY - z.mapY) / 3,
             kMapCentreX - (kMapCentreX - px) / 3, kMapCentreY - (kMapCentreY - py) / 3, 3);
    }
  }
}

void ScatterOrbit(ProgramState& state, int colour, int count) {
  Graphics& g = state.pc.graphics;
  ZoomState& z = state.zoom;
  const int k = z.zoomSlot;
  g.PenUp();
  for (int n = 0; n < count; ++n) {
    g.Home();
    g.SetHeading(state.random.RandomInt(360) + z.orbitAngle[static_cast<std::size_t>(k)]);
    g.Forward((1 - state.random.RandomInt(3)) + OrbitDistance(k));
    g.Point(MapXOfTurtle(g), MapYOfTurtle(g), colour);
  }
}

void DrawBodyOnMap(ProgramState& state, int x, int y, int stalkY, int c1, int c2, int r) {
  Graphics& g = state.pc.graphics;
  g.Line(x, stalkY, x, y, 1);
  g.Circle(x, stalkY, r + 1, 0);
  g.Circle(x, stalkY, r, c1);
  g.FloodFill(x, stalkY, c2, c1);
}

}  // namespace sw
