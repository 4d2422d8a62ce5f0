#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "../zoom/zoom_fixture.h"
#include "console/console.h"
#include "graphics_picture.h"
#include "model/program_state.h"
#include "pictures/orbit_map.h"
#include "platform/graphics.h"
#include "platform/pc.h"
#include "platform/screen_image.h"
#include "reference_picture.h"
#include "zoom/zoom.h"

namespace sw::test {
namespace {

// A G5 star with a body of every kind in its orbits.
const std::string kEveryBody = "123G53 1 2 0 4 9 S 8 R M56 Q 7 5 K50 S ";
constexpr int kMapTop = 34;             // screen row of the map window's top
constexpr double kRateOne = 1.0145833;  // the year that moves a body one degree a day

class OrbitMapTest : public ZoomTest {
 protected:
  void SetUp() override {
    EnterGraphicsScreen(state);
    state.zoom.planetariumOn = true;
  }
  int MapPixel(int x, int y) const { return pc.graphics.RawPixel(x, y + kMapTop); }
  // The starting angle the next body will draw.
  int StartAngle() const {
    RandomSource copy = state.random;
    return copy.RandomInt(360);
  }
  // Orbit k with the symbol, set up so that the body's map angle comes out as `angle`.
  void Body(int k, char symbol, double angle, double eccentricity = 0) {
    state.zoom.zoomSlot = k;
    state.zoom.slotSymbol = symbol;
    state.zoom.orbitPeriod = kRateOne;
    state.zoom.orbitEccentricity = eccentricity;
    state.zoom.planetariumDay = angle - StartAngle();
  }
};

TEST_F(OrbitMapTest, CentreIsACrossWithTheStarScaledDown) {
  const struct {
    const char* code;
    int radius;
  } cases[] = {{"G5", 2}, {"A0", 3}, {"B5", 4}, {"B0", 8}};
  for (const auto& c : cases) {
    EnterGraphicsScreen(state);
    UseRecord(0, 0, std::string("000") + c.code);
    DrawOrbitMapCentre(state);
    EXPECT_TRUE(pc.graphics.Wrap());
    EXPECT_EQ(MapPixel(159, 82), 2) << c.code;
    EXPECT_EQ(MapPixel(159 + c.radius, 82), 3) << c.code;
    EXPECT_EQ(MapPixel(159 - c.radius, 82), 3) << c.code;
    for (int x = 0; x < 320; ++x) {
      if (std::abs(x - 159) > c.radius) {
        EXPECT_EQ(MapPixel(x, 82), 1) << c.code << " x " << x;
      }
    }
    for (int y = 0; y < 166; ++y) {
      if (std::abs(y - 82) > c.radius) {
        EXPECT_EQ(MapPixel(159, y), 1) << c.code << " y " << y;
      }
    }
    EXPECT_EQ(pc.graphics.RawPixel(159, kMapTop - 1), 0);  // the strip's side stays untouched
    EXPECT_EQ(MapPixel(160, 81 - c.radius), 0);
  }
}

TEST_F(OrbitMapTest, CentreSymbolsStandOneRowBelowTheCross) {
  const struct {
    const char* centre;
    int x, y, colour;  // screen
  } cases[] = {{"( ", 159, 114, 2}, {") ", 159, 117, 3}, {"*\x0a", 161, 116, 2}};
  for (const auto& c : cases) {
    EnterGraphicsScreen(state);
    UseRecord(0, 0, std::string("000") + c.centre);
    DrawOrbitMapCentre(state);
    EXPECT_EQ(pc.graphics.RawPixel(c.x, c.y), c.colour) << c.centre;
  }
  // Outside the planetarium only the cross is drawn.
  EnterGraphicsScreen(state);
  state.zoom.planetariumOn = false;
  UseRecord(0, 0, "000B0");
  DrawOrbitMapCentre(state);
  EXPECT_EQ(MapPixel(159, 82), 1);
}

TEST_F(OrbitMapTest, BodyAngleFollowsTheDayAndIsBroughtBelow360) {
  const struct {
    double angle;  // before reduction
    double reduced;
    int heading;
  } cases[] = {{-1, -1, -1},    {360, 360, 0},   {725, 5, 5},
               {360.5, 0.5, 0}, {361.5, 1.5, 2}, {1080, 0, 0}};
  for (const auto& c : cases) {
    const int start = StartAngle();
    // A negative angle stands for day 0: the body at its starting angle.
    Body(4, '3', c.angle < 0 ? start : c.angle);
    DrawOrbitMapBody(state);
    const double reduced = c.reduced < 0 ? start : c.reduced;
    const int heading = c.heading < 0 ? start : c.heading;
    EXPECT_EQ(state.zoom.orbitAngle[0], start);
    EXPECT_DOUBLE_EQ(state.zoom.orbitMapAngle, reduced) << c.angle;
    EXPECT_EQ(state.zoom.orbitAngle[4], heading) << c.angle;
  }
  // A year that cannot be worked out leaves the body at its starting angle.
  const int start = StartAngle();
  Body(4, '3', 100);
  state.zoom.orbitPeriod = std::nan("");
  DrawOrbitMapBody(state);
  EXPECT_EQ(state.zoom.orbitAngle[4], start);
}

TEST_F(OrbitMapTest, BodiesAreDiscsOnStalksInTheObliqueView) {
  const struct {
    char symbol;
    int drawRadius, k, heading;
    double eccentricity;
    int mapX, mapY, stalkY;
    int rim, inside, radius;  // the disc's colours and drawn radius
  } cases[] = {
      {'2', 0, 10, 0, 0.25, 159, 130, 118, 3, 3, 1},  // stalk up from its circle
      {'1', 0, 10, 180, 0.25, 159, 34, 46, 1, 1, 1},  // stalk down
      {'5', 0, 13, 90, 0, 283, 82, 82, 3, 3, 1},      // beyond x 255 at its true place
      {'M', 0, 10, 270, 0, 63, 82, 82, 3, 2, 1},      // radius 0 drawn as 1
      {'K', 3, 10, 270, -0.5, 63, 82, 82, 3, 2, 3},   // y 0: no stalk whatever the eccentricity
      {'9', 0, 16, 45, 0.1, 267, 136, 131, 3, 3, 1},
  };
  for (const auto& c : cases) {
    EnterGraphicsScreen(state);
    state.currentStar.drawRadius = c.drawRadius;
    Body(c.k, c.symbol, c.heading, c.eccentricity);
    DrawOrbitMapBody(state);
    const ZoomState& z = state.zoom;
    EXPECT_EQ(z.mapX, c.mapX) << c.symbol;
    EXPECT_EQ(z.mapY, c.mapY) << c.symbol;
    EXPECT_EQ(z.mapStalkY, c.stalkY) << c.symbol;
    EXPECT_EQ(MapPixel(c.mapX, c.stalkY), c.inside) << c.symbol;
    EXPECT_EQ(MapPixel(c.mapX - c.radius, c.stalkY), c.rim) << c.symbol;
    EXPECT_EQ(MapPixel(c.mapX - c.radius - 1, c.stalkY), 0) << c.symbol;
    // The stalk, from beyond the disc's dark edge to the body's circle.
    if (c.stalkY == c.mapY) continue;
    const int step = c.mapY > c.stalkY ? 1 : -1;
    for (int y = c.stalkY + step * (c.radius + 2); y != c.mapY + step; y += step) {
      EXPECT_EQ(MapPixel(c.mapX, y), 1) << c.symbol << " y " << y;
    }
  }
}

TEST_F(OrbitMapTest, DrawsOfEachKindOfBody) {
  // Draws after the starting angle: a belt draws its count, then two draws a point.
  const struct {
    char symbol;
    int points;  // -1: a belt's own count
  } cases[] = {{'0', -1}, {'S', 200}, {'Q', 0}, {'R', 0}, {'3', 0}, {'K', 0}, {'T', 0}};
  for (const auto& c : cases) {
    Body(7, c.symbol, 10);
    RandomSource expected = state.random;
    expected.RandomInt(360);
    const int points = c.points >= 0 ? c.points : expected.RandomInt(50) + 50;
    for (int i = 0; i < 2 * points; ++i) expected.Step();
    DrawOrbitMapBody(state);
    EXPECT_EQ(state.random.seed, expected.seed) << c.symbol;
  }
}

TEST_F(OrbitMapTest, BeltsAndCloudsScatterWithinAUnitOfTheOrbit) {
  for (const char symbol : {'0', 'S'}) {
    EnterGraphicsScreen(state);
    Body(12, symbol, 33);
    DrawOrbitMapBody(state);
    const int colour = symbol == 'S' ? 3 : 2;
    int count = 0;
    for (int y = 0; y < 166; ++y) {
      for (int x = 0; x < 320; ++x) {
        if (MapPixel(x, y) == 0) continue;
        // Besides the scatter, the body's own point in colour 2.
        const bool own = x == state.zoom.mapX && y == state.zoom.mapStalkY;
        EXPECT_EQ(MapPixel(x, y), own ? 2 : colour);
        const double distance = std::hypot((x - 159) / 2.0, y - 82);
        EXPECT_NEAR(distance, 4.8 * 12, 2.5) << symbol << " " << x << "," << y;
        ++count;
      }
    }
    EXPECT_GT(count, symbol == 'S' ? 100 : 30) << symbol;
  }
}

TEST_F(OrbitMapTest, RingworldsAreBandedEllipsesTwiceAsWideAsHigh) {
  for (const char symbol : {'Q', 'R'}) {
    EnterGraphicsScreen(state);
    Body(10, symbol, 0);
    DrawOrbitMapBody(state);
    const int core = symbol == 'Q' ? 2 : 1;
    int left = 999, right = -1, top = 999, bottom = -1;
    for (int y = 0; y < 166; ++y) {
      for (int x = 0; x < 320; ++x) {
        if (MapPixel(x, y) != 3) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    // Rims one row outside the vertices 48 units up and down, 96 pixels left and right.
    EXPECT_EQ(left, 63);
    EXPECT_EQ(right, 255);
    EXPECT_EQ(top, 33);
    EXPECT_EQ(bottom, 132);
    // The core is dashed: on from heading 0 to 9, off from 9 to 18.
    EXPECT_EQ(MapPixel(159, 130), core);
    EXPECT_EQ(MapPixel(159, 131), core);
    for (int x = 178; x <= 186; ++x) {
      for (int y = 120; y <= 135; ++y) EXPECT_NE(MapPixel(x, y), core) << x << "," << y;
    }
    EXPECT_EQ(MapPixel(159, 98), 3);  // the inner ellipse at a third of the distance
  }
}

TEST_F(OrbitMapTest, SameSystemOnTheSameDayGivesTheSamePixels) {
  const auto map = [&](const char* when) {
    pc.clock.UseVirtual(*ParseDateTime(when));
    UseRecord(1, 2, kEveryBody);
    Keys(" ");
    PlanetariumView(state, ZoomEntry::CurrentCell);
    return pc.graphics.Pixels();
  };
  const auto first = map("1990-03-15T12:00:00");
  EXPECT_EQ(map("1990-03-15T18:30:00"), first);
  EXPECT_NE(map("1990-06-15T12:00:00"), first);
}

// Orbit maps of systems with every kind of body, looked at and judged right: the reference
// pictures (reference_picture.h).
TEST_F(OrbitMapTest, OrbitMapsOfEveryKindOfBodyArePinned) {
  state.displayPalette = DisplayPalette::Colour;
  pc.clock.UseVirtual(*ParseDateTime("1990-03-15T12:00:00"));
  const struct {
    std::string record;
    const char* reference;
  } cases[] = {
      {kEveryBody, "orbit-map-every-body"},
      {"456*\x0a"
       "1 3 0 9 S Q R 2 8 A5        7 0 4 ",
       "orbit-map-pair"},
      {"789( 0 S 1 R 3 Q 5 6 7 8 9 M52 0 4 ", "orbit-map-black-hole"},
      {"000) S S 0 0 3 9 8 R   ", "orbit-map-protostar"},
  };
  for (const auto& c : cases) {
    UseRecord(1, 2, c.record);
    Keys(" ");
    PlanetariumView(state, ZoomEntry::CurrentCell);
    EXPECT_TRUE(MatchesReference(GraphicsPicture(pc), c.reference));
  }
}

}  // namespace
}  // namespace sw::test
