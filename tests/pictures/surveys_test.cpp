/*
 * Runs the body surveys over many seeds and checks the ranges of gases, pressure, temperature,
 * life and colonies they leave behind. Prepare sets up one body, a survey function then changes
 * state.zoom and the star's surface temperature in place, and the expectations read both back.
 * Where the number of random draws matters, a separate random source is stepped by hand and its
 * seed compared with the survey's.
 */
#include <gtest/gtest.h>

#include "model/program_state.h"
#include "pictures/surveys.h"
#include "zoom/panels.h"
#include "zoom/zoom_fixture.h"

namespace sw::test {
namespace {

class SurveyTest : public ZoomTest {
 protected:
  // A fresh body at the given temperature, rolled from the seed.
  void Prepare(std::uint32_t seed, char symbol, double temperature, double gravity = 1.0) {
    // The reset comes first because it leaves gravity and temperature as the previous body had
    // them; both are set below. Surveys can change the temperature, so a new round must call
    // Prepare again.
    ResetBodySurvey(state);
    state.zoom.slotSymbol = symbol;
    state.zoom.bodyGravity = gravity;
    state.currentStar.surfaceTemperature = temperature;
    state.random.seed = seed;
  }
  const ZoomState& z() const { return state.zoom; }
  int GasSum() const {
    int sum = 0;
    for (int p : z().gasPercent) sum += p;
    return sum;
  }
};

TEST_F(SurveyTest, EarthLikeWorlds) {
  for (std::uint32_t seed = 0; seed < 300; ++seed) {
    Prepare(seed, '1', 280);
    SurveyOxygenWorld(state);
    EXPECT_GE(z().gasPercent[2] + z().gasPercent[3], 85);
    EXPECT_EQ(GasSum(), 100);
    EXPECT_GE(z().bodyGravity, 0.75);
    EXPECT_LE(z().bodyGravity, 1.75);
    EXPECT_DOUBLE_EQ(z().bodyPressure, z().bodyGravity * z().bodyGravity);
    // Pressure runs from 0.75 squared, 0.5625, to 1.75 squared, 3.0625, so the surface warms by
    // about 5.6 to 30.6 degrees.
    EXPECT_DOUBLE_EQ(state.currentStar.surfaceTemperature, 280 + 10 * z().bodyPressure);
    EXPECT_GE(z().lifeLevel, 1);
    EXPECT_LE(z().lifeLevel, 10);
    EXPECT_LE(z().axialTilt, 14);
  }
}

TEST_F(SurveyTest, OxygenRingworldsAlwaysHaveAdvancedNatives) {
  for (std::uint32_t seed = 0; seed < 300; ++seed) {
    Prepare(seed, 'R', 280);
    SurveyOxygenWorld(state);
    EXPECT_EQ(z().lifeLevel, 10);
    EXPECT_GE(z().techLevel, 9);
    EXPECT_LE(z().techLevel, 17);
    EXPECT_GE(z().nativeColonies, z().techLevel);
    // The upper bound is exclusive: tech level 9 allows 9 to 17 native colonies.
    EXPECT_LT(z().nativeColonies, 2 * z().techLevel);
    EXPECT_LE(z().humanColonies, 1);
    EXPECT_LE(z().alienColonies, 1);
  }
}

TEST_F(SurveyTest, PoisonWorldsByTemperature) {
  for (std::uint32_t seed = 0; seed < 300; ++seed) {
    Prepare(seed, '2', 200, 1.2);
    SurveyPoisonWorld(state);
    EXPECT_GE(z().gasPercent[4], 50);
    EXPECT_LE(z().gasPercent[4], 79);
    EXPECT_EQ(GasSum(), 100);
    EXPECT_DOUBLE_EQ(z().bodyPressure, 1.44);
    EXPECT_DOUBLE_EQ(state.currentStar.surfaceTemperature, 200);

    Prepare(seed, '2', 400, 1.2);
    SurveyPoisonWorld(state);
    EXPECT_EQ(GasSum(), 100);
    // 50 x 1.2 squared is 72, and the pressure is added to the temperature: 400 + 72 = 472. The
    // 200 K body above gets plain gravity squared and no warming.
    EXPECT_DOUBLE_EQ(z().bodyPressure, 72);
    EXPECT_DOUBLE_EQ(state.currentStar.surfaceTemperature, 472);
  }
}

TEST_F(SurveyTest, PoisonWorldsTooColdOrTooHotGetNoColoniesAndNoColonyDraws) {
  // 50 x gravity squared: 1000 K is reached from 950 K with gravity 1.
  struct Case {
    double temperature;
    bool colonies;
  };
  // Both limits are exclusive: 100 K is too cold and 101 K is not; 949 + 50 = 999 K still passes.
  for (const Case& c : {Case{100, false}, Case{950, false}, Case{101, true}, Case{949, true}}) {
    Prepare(5, 'Q', c.temperature);
    SurveyPoisonWorld(state);
    const std::uint32_t withSurvey = state.random.seed;
    // The same draws without the colonies.
    Prepare(5, 'Q', c.temperature);
    RandomSource reference = state.random;
    reference.RandomInt(25);
    const int drawsOfGases = c.temperature > 250 ? 4 : 2;
    // After RandomInt come 2 + 4 = 6 steps for the colder bodies and 4 + 4 = 8 above 250 K. Equal
    // seeds then mean that the survey drew nothing for colonies.
    for (int i = 0; i < drawsOfGases + 1 + 2 + 1; ++i) reference.Step();
    EXPECT_EQ(withSurvey == reference.seed, !c.colonies) << c.temperature;
    if (!c.colonies) {
      EXPECT_EQ(z().humanColonies + z().alienColonies, 0);
    }
  }
}

TEST_F(SurveyTest, AdvancedNativesCostASecondColonyDraw) {
  // The two levels lie on either side of the threshold: level 5 costs two steps of the generator,
  // level 6 costs four.
  for (int tech : {5, 6}) {
    ResetBodySurvey(state);
    state.zoom.techLevel = tech;
    state.random.seed = 9;
    AddColonies(state, 5);
    RandomSource reference;
    reference.seed = 9;
    for (int i = 0; i < (tech > 5 ? 4 : 2); ++i) reference.Step();
    EXPECT_EQ(state.random.seed, reference.seed) << tech;
    if (tech > 5) {
      EXPECT_LE(z().humanColonies, 1);
      EXPECT_LE(z().alienColonies, 1);
    }
  }
}

TEST_F(SurveyTest, ResetLeavesGravityTemperatureAndRingAlone) {
  state.zoom.bodyGravity = 2;
  state.zoom.ringWidth = 3;
  state.zoom.moonSize[4] = 7;
  state.zoom.moonColonies[4][1] = 1;
  state.zoom.gasPercent[8] = 40;
  state.zoom.nativeColonies = 4;
  state.currentStar.surfaceTemperature = 300;
  ResetBodySurvey(state);
  EXPECT_EQ(z().bodyGravity, 2);
  EXPECT_EQ(z().ringWidth, 3);
  EXPECT_EQ(state.currentStar.surfaceTemperature, 300);
  // A cleared moon size is -1, while the other cleared fields checked here become 0.
  EXPECT_EQ(z().moonSize[4], -1);
  EXPECT_EQ(z().moonColonies[4][1], 0);
  EXPECT_EQ(z().gasPercent[8], 0);
  EXPECT_EQ(z().nativeColonies, 0);
}

}  // namespace
}  // namespace sw::test
