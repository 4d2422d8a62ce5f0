/*
 * Sets a star's survey values in state.zoom and state.currentStar and, when PicturesShown allows,
 * draws it in the main picture and then in a second panel. The public pictures load or roll the
 * values first and hand over to a drawing helper that reads them back from state, so they must be
 * complete before that call. The helpers for a star, a pair and a black hole call DrawScaleGrid
 * first, because it chooses pictureScale from currentStar.radius and the pixel radii follow from
 * that; the protostar is sized by cloudSize instead. Random draws share one source, so adding,
 * dropping or moving one changes what later draws give.
 */
#include "pictures/star_pictures.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "model/program_state.h"
#include "pictures/picture_tools.h"
#include "pictures/planet_pictures.h"
#include "platform/format.h"
#include "platform/graphics.h"
#include "platform/pc.h"

namespace sw {

namespace {

// A rounded figure as a 16-bit integer: undefined values give 0, larger ones saturate.
int RoundToInt16(double value) {
  return static_cast<int>(std::clamp<long long>(RoundHalfEven(value), INT16_MIN, INT16_MAX));
}

// Circles of a radius beyond this lie wholly outside every picture window around their centre.
constexpr int kLargestVisibleRadius = 400;

void DrawStar(ProgramState& state) {
  Graphics& g = state.pc.graphics;
  ZoomState& z = state.zoom;
  const CurrentStar& star = state.currentStar;
  DrawScaleGrid(state);
  // At radius 0.5 the scale is 70, which gives 35 pixels; a first gas share of 80 percent then
  // makes the inner disc 35 * 80 / 100 = 28.
  z.starPixelRadius = RoundToInt16(z.pictureScale * star.radius);
  g.Circle(10, 50, z.starPixelRadius, 3);
  g.FloodFill(10, 50, 3, 3);
  g.Circle(10, 50, (z.starPixelRadius * z.gasPercent[0]) / 100, 2);
  g.FloodFill(10, 50, 2, 2);
  // A star of code DG gets no speckles and skips the random draw as well; the others use 2 to 4
  // for n.
  if (star.starCode.str() != "DG") {
    const int n = state.random.RandomInt(3) + 2;
    Speckle(state, 5, 1, n, std::min(z.starPixelRadius, kLargestVisibleRadius) + 15);
  }
  FramePicture(state, 1);
  DrawTiltPanel(state);
}

void DrawBinaryPair(ProgramState& state) {
  Graphics& g = state.pc.graphics;
  ZoomState& z = state.zoom;
  // The first star's radius picks the scale for both, so the two discs can be compared in size.
  state.currentStar.radius = z.pairStars[0].radius;
  DrawScaleGrid(state);
  int x = 110;
  for (int s = 0; s <= 1; ++s) {
    PairStar& star = z.pairStars[static_cast<std::size_t>(s)];
    star.pixelRadius = RoundToInt16(z.pictureScale * star.radius);
    x = s == 0 ? 110 - z.pairStars[0].displacement : 110 + z.pairStars[1].displacement;
    const int outer = std::min(star.pixelRadius, kLargestVisibleRadius);
    // Concentric circles paint over what is already there, so the second disc covers the first one
    // and its speckles where they overlap. The cap bounds the loop for a giant star.
    for (int r = 0; r <= outer; ++r) g.Circle(x, 50, r, 3);
    const int inner = std::min(star.pixelRadius * star.hydrogenShare / 100, kLargestVisibleRadius);
    for (int r = 0; r <= inner; ++r) g.Circle(x, 50, r, 2);
    if (s == 0) {
      const int n = state.random.RandomInt(2) + 2;
      Speckle(state, 5, 1, n, 220);
    }
  }
  // x still holds the second star's centre from the last pass; the black ring sets its disc off
  // from what lies behind.
  g.Circle(x, 50, z.pairStars[1].pixelRadius + 1, 0);
  FramePicture(state, 1);
  DrawPanelGrid(state);
  const int m =
      std::min(z.pairStars[1].displacement + state.random.RandomInt(20), kLargestVisibleRadius);
  for (int r = 0; r <= m; ++r) g.Circle(50, 50, r, 2);
  for (int s = 0; s <= 1; ++s) {
    const PairStar& star = z.pairStars[static_cast<std::size_t>(s)];
    const int c = s == 0 ? 50 - star.displacement : 50 + star.displacement;
    // The stars sit on the panel's diagonal, on opposite sides of 50,50. The outline of colour 3
    // bounds two fills: the first clears the disc to 0, the second colours it 2.
    g.Circle(c, c, RoundToInt16(star.radius) + 2, 3);
    g.FloodFill(c, c, 0, 3);
    g.FloodFill(c, c, 2, 3);
  }
}

void DrawBlackHoleDisc(ProgramState& state) {
  Graphics& g = state.pc.graphics;
  ZoomState& z = state.zoom;
  // Called for the scale it picks; the grid itself is wiped at once.
  DrawScaleGrid(state);
  g.ClearWindow();
  // Mass 400 means radius 0.0002, and 50 * 280 * 0.0002 = 2.8 rounds to 3 pixels.
  z.starPixelRadius = std::min(RoundToInt16(50.0 * z.pictureScale * state.currentStar.radius), 7);
  const int r = z.starPixelRadius;
  // Each window clips its large circles to one half of the picture. For i = 4 the right arc peaks
  // at 450 - 4 - 400 = 46 and the left one bottoms out at 4 - 350 + 400 = 54, on either side of
  // the centre at 50.
  g.SetWindow(210, 34, 319, 133);
  for (int i = r / 2; i <= r; ++i) g.Circle(-3 * i, 450 - i, 400, 2);
  g.SetWindow(100, 34, 210, 133);
  for (int i = r / 2; i <= r; ++i) g.Circle(3 * i + 100, i - 350, 400, 2);
  g.SetWindow(kPictureLeft, kPictureTop, kPictureRight, kPictureBottom);
  // The solid disc first covers the arcs of colour 2, because the fill below stops at that colour.
  for (int i = 0; i <= r + 2; ++i) g.Circle(110, 50, i, 3);
  DrawBlob(state, 110, 50, r + 2);
  g.Circle(110, 50, r + 3, 2);
  g.FloodFill(110, 50, 0, 2);
  Speckle(state, 2, 2, 2, 220);
  FramePicture(state, 1);
  DrawPanelGrid(state);
  g.SetWindow(10, 44, 89, 123);
  Speckle(state, 3, 3, 4, 80);
  g.SetWindow(20, 54, 79, 113);
  Speckle(state, 3, 3, 3, 60);
  g.Circle(30, 30, 2, 0);
  g.FloodFill(30, 30, 0, 0);
  g.Point(30, 30, 2);
}

void DrawProtostarCloud(ProgramState& state) {
  Graphics& g = state.pc.graphics;
  ZoomState& z = state.zoom;
  RandomSource& random = state.random;
  const int n = z.cloudSize;
  g.SetPattern(GridPattern);
  // Clouds of 50 to 149 give 5 to 14 arcs a side. With 10 of them the right arcs peak at 46 up to
  // 37, and the left ones reach down to 54 through 63.
  z.ringCount = n / 10;
  g.PatternFill(2, 1, 218, 98, 1);
  g.SetWindow(210, 34, 319, 133);
  for (int i = 1; i <= z.ringCount; ++i) g.Circle(-3 * i, 450 - i, 413 - z.ringCount, 2);
  g.SetWindow(kPictureLeft, kPictureTop, kPictureRight, kPictureBottom);
  for (int i = 0; i <= n / 4; ++i) g.Circle(110, 50, i, 0);
  DrawBlob(state, 110, 50, n / 4);
  g.Circle(110, 50, n / 4, 2);
  g.FloodFill(110, 50, 2, 2);
  DrawBlob(state, 110, 50, n / 5);
  g.Circle(110, 50, n / 5 + 1, 0);
  g.SetWindow(100, 34, n / 7 + 210, 133);
  for (int i = 1; i <= z.ringCount; ++i) g.Circle(3 * i + 100, i - 350, 413 - z.ringCount, 2);
  g.SetWindow(kPictureLeft, kPictureTop, kPictureRight, kPictureBottom);
  for (int m = 0; m <= n / 2; ++m) {
    bool found = false;
    // The search gives up after kSearchTries random points, so a picture with no colour 2 left
    // cannot loop for ever.
    for (long tries = 0; tries < kSearchTries && !found; ++tries) {
      RandomPicturePoint(state);
      found = g.ReadPoint(z.pointX, z.pointY) == 2;
    }
    if (!found) break;
    int r = random.RandomInt(3);
    // Near the middle a radius of 0, 1 or 2 becomes 0, 1 or 4, so only the largest knots grow.
    if (z.pointY > 35 && z.pointY < 65 && z.pointX > 50 && z.pointX < 170) r = r * r;
    DrawBlob(state, z.pointX, z.pointY, r);
    g.Circle(z.pointX, z.pointY, r + 1, 0);
  }
  Speckle(state, 5, 1, 3, 220);
  FramePicture(state, 1);
  DrawPanelGrid(state);
  // The wider disc of colour 2 comes first, so that the inner one of colour 3 is drawn on top of
  // it.
  g.Circle(50, 50, n / 4, 2);
  g.FloodFill(51, 51, 2, 2);
  g.Circle(50, 50, n / 6, 3);
  g.FloodFill(51, 51, 3, 3);
  for (int m = 1; m <= n; ++m) {
    bool found = false;
    for (long tries = 0; tries < kSearchTries && !found; ++tries) {
      z.pointX = random.RandomInt(100);
      z.pointY = random.RandomInt(100);
      found = g.ReadPoint(z.pointX, z.pointY) == 2;
    }
    if (!found) break;
    DrawBlob(state, z.pointX, z.pointY, random.RandomInt(3));
  }
}

}  // namespace

// A small star passes several tests in turn; each clears the window and overrides the scale, so
// the last one that holds wins. Radius 0.15 ends at scale 280, or 42 pixels. Line spacings of 40,
// 80 and 160 pixels at scales 70, 140 and 280 stand for the same 0.57 radius units, and a star
// exactly at one of the three limits has a radius of 56 pixels.
void DrawScaleGrid(ProgramState& state) {
  Graphics& g = state.pc.graphics;
  ZoomState& z = state.zoom;
  const double radius = state.currentStar.radius;
  z.pictureScale = 14;
  g.SetPattern(GridPattern);
  g.PatternFill(2, 1, 218, 98, 1);
  if (radius <= 0.8) {
    g.ClearWindow();
    z.pictureScale = 70;
    g.Line(0, 30, 220, 30, 1);
    g.Line(0, 70, 220, 70, 1);
    for (int j = 0; j <= 6; ++j) g.Line(40 * j + 10, 0, 40 * j + 10, 100, 1);
  }
  if (radius <= 0.4) {
    g.ClearWindow();
    z.pictureScale = 140;
    g.Line(0, 10, 220, 10, 1);
    g.Line(0, 90, 220, 90, 1);
    for (int j = 0; j <= 3; ++j) g.Line(80 * j + 10, 0, 80 * j + 10, 100, 1);
  }
  if (radius <= 0.2) {
    g.ClearWindow();
    z.pictureScale = 280;
    g.Line(10, 0, 10, 100, 1);
    g.Line(170, 0, 170, 100, 1);
  }
}

void StarPicture(ProgramState& state) {
  ZoomState& z = state.zoom;
  CurrentStar& star = state.currentStar;
  const int k = z.zoomSlot;
  // Slot 0 takes no random draw here, and its star's mass alone becomes the total mass below.
  z.axialTilt = k == 0 ? 0 : state.random.RandomInt(5);
  star.starCode = Slot(state.workRecord, k);
  LoadStarProperties(star);
  // Mass 1 and radius 1 give 29; mass 2 and radius 2 give 14.5.
  z.bodyGravity = 29 * star.mass / (star.radius * star.radius);
  if (k == 0) z.totalMass = star.mass;
  // The two shares sum to 100: a drawRadius of 10 gives 80 and 20.
  z.gasPercent[0] = 90 - star.drawRadius;
  z.gasPercent[1] = 100 - z.gasPercent[0];
  if (PicturesShown(state)) DrawStar(state);
}

void BinaryPairPicture(ProgramState& state) {
  ZoomState& z = state.zoom;
  CurrentStar& star = state.currentStar;
  z.totalMass = 0;
  // Slot 0 reads position 5 of the work record and slot 3 position 11.
  z.starIndex = static_cast<unsigned char>(state.workRecord.At(2 * z.zoomSlot + 5));
  for (int s = 0; s <= 1; ++s) {
    const std::string_view code = StarCodeOfIndex(z.starIndex);
    // An index without a code leaves the previous starCode in force.
    if (!code.empty()) star.starCode = code;
    LoadStarProperties(star);
    PairStar& pair = z.pairStars[static_cast<std::size_t>(s)];
    pair.luminosity = star.luminosity;
    pair.mass = star.mass;
    pair.radius = star.radius;
    pair.temperature = star.surfaceTemperature;
    pair.code = star.starCode;
    pair.hydrogenShare = state.random.RandomInt(10) + 80;
    pair.heliumShare = 100 - pair.hydrogenShare;
    // The heavier star stays nearer the common centre: mass 2 gives 5 pixels, mass 0.5 gives 20.
    pair.displacement = RoundToInt16(10 / star.mass);
    pair.gravity = 29 * star.mass / (star.radius * star.radius);
    z.totalMass += star.mass;
    // The partner's index mirrors the first: 30 is paired with 70.
    if (s == 0) z.starIndex = 100 - z.starIndex;
  }
  if (PicturesShown(state)) DrawBinaryPair(state);
}

void BlackHolePicture(ProgramState& state) {
  ZoomState& z = state.zoom;
  CurrentStar& star = state.currentStar;
  RandomSource& random = state.random;
  star.luminosity = 0.0001;
  const double a = random.RandomReal();
  const int b = random.RandomInt(100);
  const int c = random.RandomInt(10);
  // With a below 1, b up to 99 and c up to 9, the mass stays under 1000; 0.5, 42 and 3 give 342.5.
  star.mass = a + 100 * c + b;
  z.totalMass = star.mass;
  star.radius = 0.0000005 * star.mass;
  z.bodyGravity = 29 * star.mass / (star.radius * star.radius);
  // The result is dropped, but the draw still moves the random sequence on; without it the later
  // draws would change.
  random.RandomInt(10);
  if (PicturesShown(state)) DrawBlackHoleDisc(state);
}

void ProtostarPicture(ProgramState& state) {
  ZoomState& z = state.zoom;
  CurrentStar& star = state.currentStar;
  RandomSource& random = state.random;
  // The temperature's draw comes first, but it scales with the cloud rolled below, so the same
  // protostar always shows the same temperature.
  const double heat = random.RandomReal();
  // Drawn in a statement of its own because C++ does not fix the order in which the operands of a
  // sum are evaluated.
  const double fraction = random.RandomReal();
  star.mass = fraction + random.RandomInt(5);
  z.totalMass = star.mass;
  z.bodyGravity = 15 + 10 * random.RandomReal();
  z.gasPercent[0] = random.RandomInt(10) + 90;
  z.gasPercent[1] = 100 - z.gasPercent[0];
  z.axialTilt = 0;
  z.cloudSize = random.RandomInt(100) + 50;
  star.surfaceTemperature = 5000 + 100 * z.cloudSize * heat;
  if (PicturesShown(state)) DrawProtostarCloud(state);
}

}  // namespace sw
