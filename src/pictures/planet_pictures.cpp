/*
 * Rolls the survey values of planets and their moons into state.zoom, then paints the body if
 * PicturesShown allows it. The values are complete before painting starts, because the drawing
 * code reads the moon sizes, colony counts, tilt and ring count. A moon size of -1 means that the
 * slot has no moon. Surfaces are built up by painting a colour and then filling against it, so the
 * steps depend on their order. The tilt panel comes last, as it moves the current window away from
 * the picture.
 */
#include "pictures/planet_pictures.h"

#include "console/console.h"
#include "model/program_state.h"
#include "pictures/picture_tools.h"
#include "pictures/surveys.h"
#include "platform/graphics.h"
#include "platform/pc.h"

namespace sw {

namespace {

constexpr int kHuman = 0, kAlien = 1, kNative = 2;

// Colony marks of moon i: natives at odds nativeOdds when the technology is above techLimit,
// then humans and aliens at odds outsiderOdds each.
void RollMoonColonies(ProgramState& state, int i, int techLimit, int nativeOdds, int outsiderOdds) {
  ZoomState& z = state.zoom;
  auto& marks = z.moonColonies[static_cast<std::size_t>(i)];
  // A technology at or below the limit skips the native roll altogether, so it uses no random
  // number. Marks are set here but not cleared.
  if (z.techLevel > techLimit &&
      state.random.RandomInt(static_cast<std::uint16_t>(nativeOdds)) == 0) {
    marks[kNative] = 1;
  }
  for (int kind : {kHuman, kAlien}) {
    if (state.random.RandomInt(static_cast<std::uint16_t>(outsiderOdds)) == 0) marks[kind] = 1;
  }
}

std::uint16_t Bound(int n) {
  // Without the clamp a negative count would wrap in the cast: -1 would become 65535.
  return static_cast<std::uint16_t>(n < 0 ? 0 : n);
}

void DrawWorld(ProgramState& state, int d) {
  Graphics& g = state.pc.graphics;
  RandomSource& random = state.random;
  ZoomState& z = state.zoom;
  if (d == 1 && z.bodyGravity < 1 && state.currentStar.surfaceTemperature > 310) {
    g.FloodFill(1, 1, 3, 2);
  }
  if (d == 1) g.SetBackground(1);
  z.landFlipOdds = random.RandomInt(20) + 10;
  const auto odds = static_cast<std::uint16_t>(z.landFlipOdds);
  for (int j = 1; j <= 19; ++j) {
    const int y = 5 * j;
    for (int i = 1; i <= 43; ++i) {
      const int x = 5 * i;
      // The colour read here may come from a neighbour's disc, which is how land and sea grow into
      // connected areas; a flip starts a new one.
      int c = g.ReadPoint(x, y);
      if (random.RandomInt(odds) == 0) c = c == 3 ? 0 : 3;
      // The last column copies the colour at column 5, so the left and right edges of the map
      // match.
      if (i == 43) c = g.ReadPoint(5, y);
      int r = random.RandomInt(6);
      r += random.RandomInt(6);
      g.Circle(x, y, r, 1);
      // Filling with 1 first removes old pixels of colour c inside the circle, which would
      // otherwise stop the final fill.
      g.FloodFill(x, y, 1, 1);
      g.Circle(x, y, r, c);
      g.FloodFill(x, y, c, c);
    }
  }
  SpreadPatches(state, d == 1 ? 3 : 0, 2, random.RandomInt(5) + 5);
  Speckle(state, d, 3, 3, 220);
  if (d == 2) {
    // The black frame gives the fill a connected start; it then turns all it can reach to 3, with
    // colour 2 as the border.
    FramePicture(state, 0);
    g.FloodFill(0, 0, 3, 2);
  }
  // Saved before the colonies and the overlay go on, so the buffer holds the bare surface.
  SavePicture(state);
  PlaceColonies(state, d);
  DrawLatitudeOverlay(state);
  if (d == 2) FramePicture(state, 1);
  DrawTiltPanel(state);
}

void DrawSmallWorld(ProgramState& state) {
  Graphics& g = state.pc.graphics;
  RandomSource& random = state.random;
  const char symbol = state.zoom.slotSymbol;
  g.FillWindow(symbol == '3' ? 3 : 2);
  for (int i = 1; i <= 200; ++i) {
    RandomPicturePoint(state);
    int r = random.RandomInt(4);
    // The first 39 blobs have radius 0, 1, 4 or 9; the later ones, at most 3, go on top and stay
    // visible.
    if (i < 40) r = r * r;
    DrawBlob(state, state.zoom.pointX, state.zoom.pointY, r);
  }
  if (symbol == '4' || symbol == '5') {
    g.FloodFill(0, 0, 2, 3);
    SpreadPatches(state, 2, 2, random.RandomInt(10) + 20);
    FramePicture(state, 1);
    g.FloodFill(0, 0, 3, 0);
  }
  // The caps have to follow the fill above, which stops at black and would paint over their colour
  // 1.
  if (symbol == '5') DrawPolarCaps(state);
  SavePicture(state);
  PlaceColonies(state, 0);
  DrawLatitudeOverlay(state);
  FramePicture(state, 1);
  DrawTiltPanel(state);
}

void DrawGasGiant(ProgramState& state, int d) {
  Graphics& g = state.pc.graphics;
  RandomSource& random = state.random;
  ZoomState& z = state.zoom;
  if (d > 7) {
    // The rings behind the disc, in the left half of the picture area; the disc covers them.
    g.SetWindow(100, 34, 199, 133);
    for (int i = 1; i <= z.ringCount; ++i) g.Circle(-3 * i, 450 - i, 413, random.RandomInt(3) + 1);
    for (int i = 0; i <= 45; ++i) g.Circle(0, 50, i, 0);
  }
  g.Circle(0, 50, 45, 1);
  g.FloodFill(0, 50, 1, 1);
  // The rim in colour 2 is what ends each row of the band loop below, so it must be in place, with
  // a cleared inside, before that loop runs.
  g.Circle(0, 50, 45, 2);
  g.FloodFill(0, 50, 0, 2);
  for (int y = 6; y <= 94; ++y) {
    int x = 0;
    const int b = random.RandomInt(4);
    // The band runs to the rim; a row without a rim pixel ends at the window's edge.
    do {
      g.Point(x, y, b);
      if (random.RandomInt(3) == 0) g.Circle(x, y - 1, random.RandomInt(2), b);
      ++x;
    } while (g.ReadPoint(x, y) != 2 && x < g.WindowWidth());
  }
  g.Circle(0, 50, 46, 0);
  g.SetWindow(100, 34, 130, 133);
  PlaceColonies(state, 2);
  g.SetWindow(100, 34, 199, 133);
  if (d > 7) {
    // These arcs go on after the disc and so pass in front of it, while the first set was drawn
    // before it and is hidden behind.
    for (int i = -2; i <= z.ringCount; ++i) g.Circle(-3 * i, i - 350, 412, random.RandomInt(3) + 1);
  }
  g.SetWindow(100, 34, 319, 165);
  for (int i = d; i <= 2 * d; ++i) {
    const int size = z.moonSize[static_cast<std::size_t>(i)];
    if (size <= -1) continue;
    g.Circle(10 * i + 30, 50, size, 3);
    for (int kind = 1; kind <= kColonyKinds; ++kind) {
      if (z.moonColonies[static_cast<std::size_t>(i)][static_cast<std::size_t>(kind - 1)] > 0) {
        DrawColonyMarker(state, 10 * i + 30, 4 * kind + 55, kind);
      }
    }
  }
  FramePicture(state, 2);
  DrawTiltPanel(state);
}

}  // namespace

void WorldPicture(ProgramState& state, int d) {
  ZoomState& z = state.zoom;
  RandomSource& random = state.random;
  if (d == 2) {
    z.bodyGravity = 0.5 + random.RandomReal();
    for (int i = 1; i <= 3; ++i) {
      if (random.RandomInt(10) < 2) z.moonSize[static_cast<std::size_t>(i)] = random.RandomInt(2);
    }
    SurveyPoisonWorld(state);
  }
  if (d == 1) {
    SurveyOxygenWorld(state);
    // An oxygen world gets one larger moon in either case: size 3 to 5 in slot 3, or 2 to 4 in
    // slot 2.
    if (random.RandomInt(5) < 3) {
      z.moonSize[3] = random.RandomInt(3) + 3;
    } else {
      z.moonSize[2] = random.RandomInt(3) + 2;
    }
    if (random.RandomInt(10) < 2) z.moonSize[1] = random.RandomInt(2);
  }
  // RollMoonColonies reads techLevel, so this loop has to follow the surveys.
  for (int i = 1; i <= 3; ++i) {
    if (z.moonSize[static_cast<std::size_t>(i)] > -1) RollMoonColonies(state, i, 10, 3, 10);
  }
  if (PicturesShown(state)) DrawWorld(state, d);
}

void SmallWorldPicture(ProgramState& state) {
  ZoomState& z = state.zoom;
  RandomSource& random = state.random;
  const double temperature = state.currentStar.surfaceTemperature;
  // The result runs from -989 to 10 and passes 6 for draws 0 to 3, which is 4 in 1000. At 10,
  // techLevel becomes at most 9 + 5 = 14.
  z.lifeLevel = 10 - random.RandomInt(1000);
  if (z.lifeLevel > 6) {
    z.techLevel = random.RandomInt(10);
    z.techLevel += random.RandomInt(Bound(z.lifeLevel - 4));
  }
  z.nativeColonies = static_cast<std::uint8_t>(z.techLevel & 0xFF);
  AddColonies(state, 4);
  if (temperature > 100 && temperature < 1000) {
    for (int i = 1; i <= 3; ++i) {
      auto& size = z.moonSize[static_cast<std::size_t>(i)];
      if (random.RandomInt(10) < 2) size = random.RandomInt(2);
      if (size > -1) RollMoonColonies(state, i, 10, 3, 20);
    }
  }
  z.axialTilt = random.RandomInt(20);
  z.bodyGravity = (0.1 + random.RandomReal()) / 2;
  if (temperature < 300) {
    auto& gas = z.gasPercent;
    gas[3] = random.RandomInt(10) + 80;
    // The three shares add up to 100: with gas[3] at 85, gas[5] is 1 to 15, and a 6 there leaves 9
    // for gas[6].
    gas[5] = random.RandomInt(Bound(100 - gas[3])) + 1;
    gas[6] = 100 - (gas[3] + gas[5]);
    z.bodyPressure = (z.bodyGravity / 5) * (z.bodyGravity / 5);
  }
  if (PicturesShown(state)) DrawSmallWorld(state);
}

void GasGiantPicture(ProgramState& state, int d) {
  ZoomState& z = state.zoom;
  RandomSource& random = state.random;
  z.axialTilt = random.RandomInt(10);
  z.axialTilt += random.RandomInt(10);
  if (random.RandomInt(100) == 0) z.axialTilt *= 10;
  z.gasPercent[0] = random.RandomInt(50) + 40;
  z.gasPercent[1] = 100 - z.gasPercent[0];
  z.bodyGravity = 1 + 4 * random.RandomReal();
  z.bodyPressure = z.bodyGravity * z.bodyGravity * z.bodyGravity * z.bodyGravity;
  z.ringCount = random.RandomInt(10) + 2;
  // Added to the star's own field, so a second call for the same star would warm it again.
  state.currentStar.surfaceTemperature += 10 * z.bodyGravity;
  if (random.RandomInt(2000) == 0) z.lifeLevel = random.RandomInt(10);
  if (z.lifeLevel > 6) {
    z.techLevel = random.RandomInt(10);
    z.techLevel += random.RandomInt(Bound(z.lifeLevel));
  }
  z.nativeColonies = static_cast<std::uint8_t>(z.techLevel & 0xFF);
  for (int i = d; i <= 2 * d && i < kMoonCount; ++i) {
    auto& size = z.moonSize[static_cast<std::size_t>(i)];
    // Six slots in ten get a moon of size 1 to 3; the others keep their earlier value.
    if (random.RandomInt(10) > 3) size = random.RandomInt(3) + 1;
    if (size > -1) RollMoonColonies(state, i, 12, 20, 20);
  }
  if (PicturesShown(state)) DrawGasGiant(state, d);
}

void DrawLatitudeOverlay(ProgramState& state) {
  Graphics& g = state.pc.graphics;
  const int t = state.zoom.axialTilt;
  // Drawing in kTranslateColour replaces each pixel by the table entry for its present colour, 0
  // by 3, 1 by 0, 2 by 1 and 3 by 2, so lines show on any ground. The table is set back at the
  // end.
  g.SetTranslation(3, 0, 1, 2);
  FramePicture(state, kTranslateColour);
  g.Line(0, 50, 219, 50, kTranslateColour);
  for (int x = 0; x <= 216; x += 4) {
    // A tilt of 20 puts the dotted lines on rows 10, 90, 40 and 60.
    g.Point(x, t / 2, kTranslateColour);
    g.Point(x, 100 - t / 2, kTranslateColour);
    g.Point(x, 50 - t / 2, kTranslateColour);
    g.Point(x, t / 2 + 50, kTranslateColour);
  }
  for (int i = 0; i <= 9; ++i) DrawDigitGlyph(state, 20 * i + 20, 93, i, kTranslateColour);
  g.SetTranslation(0, 1, 2, 3);
}

void DrawTiltPanel(ProgramState& state) {
  Graphics& g = state.pc.graphics;
  const int tilt = state.zoom.axialTilt;
  DrawPanelGrid(state);
  g.Circle(50, 50, 40, 2);
  g.FloodFill(50, 50, 1, 2);
  g.TurtleWindow(50, 84, 99, 99);
  g.SetHeading(tilt);
  g.SetPenColour(2);
  // The axis is 90 long across a disc 80 wide, so it sticks out 5 at each end.
  g.Back(45);
  g.Forward(90);
  g.PenUp();
  g.SetPenColour(0);
  // From 30 along the axis and 7 to its side, the turtle draws an N in three strokes, turned with
  // the tilt.
  g.Back(15);
  g.TurnLeft(90);
  g.Forward(7);
  g.PenDown();
  g.TurnRight(90);
  g.Forward(5);
  g.TurnRight(150);
  g.Forward(6);
  g.TurnLeft(150);
  g.Forward(5);
  g.Home();
  g.SetHeading(tilt + 90);
  g.SetPenColour(0);
  g.Forward(45);
  g.Back(90);
  const char symbol = state.zoom.slotSymbol;
  if (symbol >= '1' && symbol <= '5') DrawMoonsPanel(state);
}

void DrawMoonsPanel(ProgramState& state) {
  Graphics& g = state.pc.graphics;
  const ZoomState& z = state.zoom;
  // The strip covers rows 70 to 99 of the panel, including the foot of the tilt disc, so it has to
  // be drawn after that disc.
  g.SetWindow(0, 104, 99, 133);
  g.ClearWindow();
  g.SetPattern(GridPattern);
  g.PatternFill(2, 4, 98, 28, 3);
  g.FloodFill(0, 0, 3, 3);
  g.Circle(15, 16, 11, 2);
  g.FloodFill(15, 15, 1, 2);
  for (int i = 1; i <= 3; ++i) {
    const int size = z.moonSize[static_cast<std::size_t>(i)];
    if (size == -1) continue;
    g.Circle(20 * i + 15, 16, size + 1, 0);
    g.Circle(20 * i + 15, 16, size, 2);
    for (int kind = 1; kind <= kColonyKinds; ++kind) {
      if (z.moonColonies[static_cast<std::size_t>(i)][static_cast<std::size_t>(kind - 1)] > 0) {
        DrawColonyMarker(state, 20 * i + 15, 4 * kind + 15, kind);
      }
    }
  }
}

void DrawPolarCaps(ProgramState& state) {
  Graphics& g = state.pc.graphics;
  RandomSource& random = state.random;
  const int t = state.zoom.axialTilt;
  for (int x = 0; x <= 220; ++x) {
    for (int y = 1; y <= 50; ++y) {
      // The chance falls with distance from the edge and with tilt. At tilt 0, row 1 is marked 48
      // times in 50 and row 25 24 times; at tilt 19, row 1 drops to 29 and nothing is drawn from
      // row 30 on.
      if (y + t < random.RandomInt(50)) g.Circle(x, y, random.RandomInt(3), 1);
      if (y + t < random.RandomInt(50)) g.Circle(x, 100 - y, random.RandomInt(3), 1);
    }
  }
}

}  // namespace sw
