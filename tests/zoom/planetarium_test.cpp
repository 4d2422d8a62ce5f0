#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/program_state.h"
#include "platform/clock.h"
#include "platform/pc.h"
#include "scratch_folder.h"
#include "scripted_host.h"
#include "zoom/planetarium.h"
#include "zoom/zoom.h"
#include "zoom_fixture.h"

namespace sw::test {
namespace {

const std::string kEveryBody = "123G53 1 2 0 4 9 S 8 R M56 Q 7 5 K50 S ";

class PlanetariumTest : public ZoomTest {};

TEST_F(PlanetariumTest, DayCountsYearsMonthsAndTheDayOfTheMonth) {
  const struct {
    const char* date;
    double day;
  } cases[] = {{"1990-03-15T08:00:00", 7379},
               {"1970-01-01T00:00:00", 1},
               {"1995-12-31T23:59:59", 365.25 * 25 + 334 + 31},
               {"1992-02-29T12:00:00", 365.25 * 22 + 31 + 29}};
  for (const auto& c : cases) {
    pc.clock.UseVirtual(*ParseDateTime(c.date));
    Keys(" ");
    PlanetariumView(state, ZoomEntry::CurrentCell);  // the empty cell (0, 0): an empty map
    EXPECT_DOUBLE_EQ(state.zoom.planetariumDay, c.day) << c.date;
  }
}

TEST_F(PlanetariumTest, WaitsOnceAndStaysOnTheGraphicsScreen) {
  UseRecord(1, 2, kEveryBody);
  Keys("Q");  // a second key wait would end the run
  PlanetariumView(state, ZoomEntry::CurrentCell);
  EXPECT_FALSE(state.zoom.planetariumOn);
  EXPECT_TRUE(pc.console.IsGraphics());
  EXPECT_EQ(state.lastKey, 'Q');
  EXPECT_EQ(state.selectionStatus, SelectionStatus::Left);
  EXPECT_EQ(pc.graphics.RawPixel(5, 116), 1);  // the map's cross
}

TEST_F(PlanetariumTest, LeftOverKeyPrintsNothing) {
  UseRecord(1, 2, kEveryBody);
  const ScratchFolder folder{"sw_planetarium"};
  pc.printer.SetOutputPath(folder / "LPT1.PRN");
  state.lastKey = 'D';  // as a tutorial page may leave it
  Keys("Q");
  PlanetariumView(state, ZoomEntry::CurrentCell);
  EXPECT_EQ(pc.printer.BytesWritten(), 0u);
}

TEST(PlanetariumChoice, ChoosesTheSystemFromTheChart) {
  ScriptedHost host;
  Pc pc{host};
  ProgramState state{pc};
  state.beepOn = false;
  state.grid.At(1, 2) = kEveryBody;
  state.systemCount = 1;
  host.keys = {"C12\r", " "};
  PlanetariumView(state, ZoomEntry::SelectSystem);
  ASSERT_FALSE(host.screens.empty());
  EXPECT_NE(host.screens.front().find("SOLAR SYSTEM CHART"), std::string::npos);
  EXPECT_EQ(state.cellX, 1);
  EXPECT_EQ(state.cellY, 2);
  EXPECT_EQ(pc.graphics.RawPixel(5, 116), 1);  // the map's cross
  EXPECT_FALSE(state.zoom.planetariumOn);
}

// The tour pauses 1.5 s at each page; a key becomes available once `keyAfter` of those pauses
// have passed (0: never).
class GrandTourTest : public ::testing::Test {
 protected:
  GrandTourTest() {
    host.onPoll = [this](Pc& p) {
      if (keyAfter > 0 && TourPauses() == keyAfter) p.keyboard.Push(" ");
    };
  }
  void SetUp() override {
    state.grid.At(0, 1) = "013G5    3   1 ";  // centre and two orbits: 1 + 3 pauses
    state.grid.At(3, 5) = "356K5  6 ";        // centre and one orbit: 1 + 2 pauses
    state.systemCount = 2;
    state.demoState = DemoState::Running;
  }
  int TourPauses() const { return host.PausesOf(1500); }

  int keyAfter = 0;
  ScriptedHost host;
  Pc pc{host};
  ProgramState state{pc};
};

TEST_F(GrandTourTest, PlanetariumAndZoomOfEverySystemUntilAKey) {
  const struct {
    int keyAfter;
    int pauses;
    int cellX, cellY;
  } cases[] = {
      {0, 7, 9, 9},  // no key: both systems, the current cell left on the last one
      {1, 1, 0, 1},  // during the first planetarium: none of its zoom pages
      {2, 2, 0, 1},  // on the first zoom page
      {4, 4, 0, 1},  // on the last page of the first system
      {5, 5, 3, 5},  // during the second planetarium
  };
  std::size_t otherPauses = 0;
  for (const auto& c : cases) {
    SetUp();
    pc.keyboard.Clear();
    keyAfter = c.keyAfter;
    host.pauses.clear();
    GrandTour(state);
    EXPECT_EQ(TourPauses(), c.pauses) << c.keyAfter;
    otherPauses += host.pauses.size() - static_cast<std::size_t>(TourPauses());
    EXPECT_EQ(state.demoState, c.keyAfter == 0 ? DemoState::Running : DemoState::Interrupted)
        << c.keyAfter;
    EXPECT_EQ(state.cellX, c.cellX) << c.keyAfter;
    EXPECT_EQ(state.cellY, c.cellY) << c.keyAfter;
    EXPECT_FALSE(state.zoom.planetariumOn);
  }
  EXPECT_EQ(otherPauses, 0u);
}

TEST_F(GrandTourTest, SectorWithoutSystemsEndsAtOnce) {
  state.grid = SectorGrid{};
  state.systemCount = 0;
  GrandTour(state);
  EXPECT_EQ(host.pauses.size(), 0u);
  EXPECT_EQ(state.demoState, DemoState::Running);
  EXPECT_EQ(state.cellX, 9);
  EXPECT_EQ(state.cellY, 9);
  EXPECT_FALSE(pc.console.IsGraphics());
}

}  // namespace
}  // namespace sw::test
