/*
 * Rolls the survey figures of bodies that appear as curved bands and, when PicturesShown allows
 * it, paints them. Each public picture function sets bandWidth first, because DrawBands and the
 * ring in DrawStarPanels take their widths from it. Painting works by colour: one step leaves
 * pixels that the next finds with ReadPoint or uses as a fill border, so the order of steps
 * matters. DrawStarPanels comes last since it leaves the left panel as the current window.
 */
#include "pictures/belt_pictures.h"

#include <cmath>
#include <cstdint>

#include "model/program_state.h"
#include "pictures/picture_tools.h"
#include "pictures/surveys.h"
#include "platform/format.h"
#include "platform/graphics.h"
#include "platform/pc.h"
#include "sectorview/sector_view.h"

namespace sw {

namespace {

bool IsStarSymbol(char c) {
  return static_cast<unsigned char>(c) >= 'A';
}

void DrawBeltPicture(ProgramState& state) {
  Graphics& g = state.pc.graphics;
  RandomSource& random = state.random;
  DrawBands(state, 2);
  const auto odds = static_cast<std::uint16_t>(35 - state.zoom.bandWidth);
  for (int x = 0; x <= 219; ++x) {
    for (int y = 0; y <= 100; ++y) {
      if (g.ReadPoint(x, y) != 2 || random.RandomInt(odds) != 0) continue;
      int r = random.RandomInt(4);
      if (y < 51) r = 0;
      g.Circle(x, y, r + 1, 0);
      g.FloodFill(x, y, 0, 0);
      g.Circle(x, y, r, 3);
      g.FloodFill(x, y, r, 3);
    }
  }
  // The bands served as a mask for placing rocks. From the black frame, the two fills turn what
  // lies outside the colour 3 rims to 2 and then to 0.
  FramePicture(state, 0);
  g.FloodFill(0, 0, 2, 3);
  g.FloodFill(0, 0, 0, 3);
  PlaceColonies(state, 3);
  FramePicture(state, 2);
  DrawStarPanels(state);
}

void DrawCloudPicture(ProgramState& state) {
  DrawBands(state, 3);
  Speckle(state, 0, 3, 2, 220);
  // Black marks on black pixels: those of radius 1 eat into the band beside them, widening the
  // holes.
  Speckle(state, 0, 0, 4, 220);
  FramePicture(state, 2);
  DrawStarPanels(state);
}

void DrawRingPicture(ProgramState& state, int kind) {
  Graphics& g = state.pc.graphics;
  ZoomState& z = state.zoom;
  DrawBands(state, 3);
  g.FloodFill(110, 6, 2, 0);
  g.FloodFill(10, 0, 2, 2);
  g.FloodFill(210, 0, 2, 2);
  Speckle(state, kind == 1 ? 1 : 2, 3, 6, 220);
  for (int i = 0; i <= 5; ++i) {
    g.Line(20 * i + 110, 50, 24 * i + 110, 100, 0);
    g.Line(110 - 20 * i, 50, 110 - 24 * i, 100, 0);
  }
  const int seeds[6][2] = {{0, 55}, {25, 70}, {75, 80}, {114, 80}, {166, 85}, {200, 70}};
  for (const auto& p : seeds) g.FloodFill(p[0], p[1], 0, 0);
  if (kind == 1) {
    // These are picture rows 50 to 99, so the fills stay off the upper band. PlaceColonies then
    // needs the same window to find the colour 1 speckles they leave.
    g.SetWindow(100, 84, 319, 133);
    g.FloodFill(100, 0, 2, 1);
    g.FloodFill(100, 0, 0, 1);
  }
  PlaceColonies(state, kind == 1 ? 1 : 3);
  g.SetWindow(kPictureLeft, kPictureTop, kPictureRight, kPictureBottom);
  g.Circle(110, -175, z.bandWidth + 272, 2);
  g.Circle(110, -175, 254, 2);
  const int h = z.bandWidth / 2 + 10;
  int px = 0, py = 0;
  for (int i = 0; i <= 37; ++i) {
    const int x = static_cast<int>(RoundHalfEven(110 - 105 * std::sin(i / 6.0)));
    const int y = static_cast<int>(RoundHalfEven(45 + 25 * std::cos(i / 6.0)));
    int c = y < 45 ? 2 : 3;
    // Odd steps join the previous point to this one with stacked lines, the last black; even steps
    // leave gaps. Step 1 runs from (110, 70) to (93, 70).
    if (i % 2 == 1) {
      for (int j = 0; j <= h; ++j) {
        if (j == h) c = 0;
        g.Line(x, y + j, px, py + j, c);
      }
    }
    px = x;
    py = y;
  }
  // The rolled width is no longer needed. With 2, the panel ring has radii 40 and 42, and its fill
  // seed at row 91 falls between them.
  z.bandWidth = 2;
  FramePicture(state, 3);
  DrawStarPanels(state);
}

}  // namespace

void AsteroidBeltPicture(ProgramState& state) {
  ZoomState& z = state.zoom;
  RandomSource& random = state.random;
  z.bandWidth = random.RandomInt(5) + 1;
  z.bodyGravity = 0.01 * random.RandomReal();
  z.bodyPressure = 0;
  int a = random.RandomInt(3);
  z.humanColonies = static_cast<std::uint8_t>(a * random.RandomInt(3));
  a = random.RandomInt(3);
  z.alienColonies = static_cast<std::uint8_t>(a * random.RandomInt(3));
  if (PicturesShown(state)) DrawBeltPicture(state);
}

void DustCloudPicture(ProgramState& state) {
  ZoomState& z = state.zoom;
  z.bandWidth = state.random.RandomInt(5) + 4;
  z.bodyGravity = 0;
  z.bodyPressure = 0;
  if (PicturesShown(state)) DrawCloudPicture(state);
}

void RingworldPicture(ProgramState& state, int kind) {
  ZoomState& z = state.zoom;
  RandomSource& random = state.random;
  z.bandWidth = random.RandomInt(5) + 4;
  const std::int32_t side = random.RandomInt(1000) + 1;
  z.ringWidth = static_cast<double>(side * side) + 1000000.0 * z.bandWidth;
  if (kind == 1) {
    SurveyOxygenWorld(state);
  } else {
    z.bodyGravity = 0.5 + random.RandomReal();
    SurveyPoisonWorld(state);
  }
  if (PicturesShown(state)) DrawRingPicture(state, kind);
}

void DrawBands(ProgramState& state, int colour) {
  Graphics& g = state.pc.graphics;
  const int w = state.zoom.bandWidth;
  // At x 110 the lower band spans rows 80 to 94 + w and the upper one rows 6 - w to 8, which puts
  // the seeds at rows 90 and 6 inside.
  g.Circle(110, -175, w + 269, colour);
  g.Circle(110, -175, 255, colour);
  g.FloodFill(110, 90, colour, colour);
  g.Circle(110, 300, w + 294, colour);
  g.Circle(110, 300, 292, colour);
  g.FloodFill(110, 6, colour, colour);
}

void DrawStarPanels(ProgramState& state) {
  Graphics& g = state.pc.graphics;
  const SystemRecord& record = state.workRecord;
  const char centre = SlotKind(record, 0);
  if (IsStarSymbol(centre)) {
    SetDrawRadiusForSlot(state, 0);
    g.Circle(110, 50, state.currentStar.drawRadius, 3);
    g.FloodFill(110, 50, 2, 3);
  } else {
    // Centred on screen (210, 84), which is picture point (110, 50), where a star's disc would go.
    g.SetWindow(205, 69, 215, 99);
    if (centre == '(') DrawBlackHole(state);
    if (centre == ')') DrawProtostar(state);
    if (centre == '*') DrawBinarySymbol(state);
  }
  g.SetWindow(kPictureLeft, kPictureTop, kPictureRight, kPictureBottom);
  const int k = state.zoom.zoomSlot;
  for (int i = 1; i <= k; ++i) {
    const auto c = static_cast<unsigned char>(SlotKind(record, i));
    if (c < 'A' || c >= 'M') continue;
    SetDrawRadiusForSlot(state, i);
    // Whole-number spacing: k = 4 gives a step of 27 and columns 137, 164, 191 and 218. With k = 0
    // the loop never divides.
    const int x = (110 / k) * i + 110;
    g.Circle(x, 50, state.currentStar.drawRadius, 3);
    g.FloodFill(x, 50, 2, 3);
  }
  DrawPanelGrid(state);
  g.Circle(50, 50, 4, 2);
  g.FloodFill(50, 50, 2, 2);
  g.FloodFill(50, 50, 0, 3);
  g.Circle(50, 50, 40, 2);
  g.Circle(50, 50, state.zoom.bandWidth + 40, 2);
  if (state.zoom.slotSymbol != 'S') g.FloodFill(50, 91, 2, 2);
  if (IsStarSymbol(centre)) {
    g.Circle(50, 50, 2, 2);
    g.FloodFill(50, 50, 3, 2);
  } else {
    g.Circle(49, 49, 2, 2);
    g.FloodFill(49, 49, 3, 2);
    g.Circle(51, 51, 2, 2);
    g.FloodFill(51, 51, 3, 2);
  }
}

}  // namespace sw
