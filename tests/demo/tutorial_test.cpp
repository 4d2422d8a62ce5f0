#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demo/demo.h"
#include "options/options_fixture.h"

namespace sw {
namespace {

using testing::OptionsTest;

const SystemRecord kUserRecord = "241K5  3 1                             *";
constexpr int kTutorialWaits = 8;  // six files and the two chart pages

class TutorialTest : public OptionsTest {
 protected:
  TutorialTest() {
    for (int n = 1; n <= 6; ++n) {
      WriteBytes("SWINS" + std::to_string(n) + ".TXT", "page " + std::to_string(n) + "\r\n");
    }
    state.grid.At(2, 4) = kUserRecord;
    state.cellX = 7;
    state.cellY = 7;
  }
};

TEST_F(TutorialTest, ShowsTheExampleSystemsAndPutsTheUserRecordBack) {
  std::vector<std::string> cellAtWait;
  std::vector<int> zAtWait;
  host.onWait = [&](Pc&) {
    cellAtWait.push_back(state.grid.At(2, 4).str());
    zAtWait.push_back(state.cellZ);
  };
  // "S" at the end of the fifth page skips the planetarium and the zoom screen.
  for (int n = 0; n < kTutorialWaits; ++n) Keys({n == 6 ? "S" : "k"});
  RunTutorial(state);

  ASSERT_EQ(cellAtWait.size(), static_cast<std::size_t>(kTutorialWaits));
  EXPECT_NE(host.screens[0].find("page 1"), std::string::npos);
  EXPECT_EQ(cellAtWait[1], kUserRecord.str());  // the empty chart
  const std::string first = "246G5    0   2 1 4   5   6   7 8 9 S   ";
  EXPECT_EQ(cellAtWait[2], first);
  EXPECT_EQ(zAtWait[2], 6);
  EXPECT_NE(host.screens[2].find("This system is at coordinates 2,4,6"), std::string::npos);
  EXPECT_EQ(cellAtWait[3], first);
  const std::string second = std::string("246*\n") + "    4 0 2 3 9 0 3 3       0       ";
  ASSERT_EQ(second.size(), 39u);
  EXPECT_EQ(cellAtWait[4], second);
  EXPECT_NE(host.screens[7].find("page 6"), std::string::npos);

  EXPECT_EQ(state.grid.At(2, 4), kUserRecord);
  EXPECT_EQ(state.cellX, 2);
  EXPECT_EQ(state.cellY, 4);
}

TEST_F(TutorialTest, InterruptedDemonstrationPutsTheUserRecordBack) {
  for (int pause = 1; pause <= kTutorialWaits; ++pause) {
    state.grid.At(2, 4) = kUserRecord;
    state.demoState = DemoState::Running;
    pc.keyboard.Clear();
    host.pauses.clear();
    host.keyDuringPause = pause;
    RunTutorial(state);
    EXPECT_EQ(state.demoState, DemoState::Interrupted) << pause;
    EXPECT_EQ(state.grid.At(2, 4), kUserRecord) << pause;
    EXPECT_EQ(pc.keyboard.Pending(), 1u) << pause;  // the key is left for the caller
  }
  EXPECT_TRUE(host.screens.empty());
}

TEST_F(TutorialTest, RunEndedInsideTheTutorialStillPutsTheRecordBack) {
  Keys({"k", "k", "k"});  // the run ends at the fourth key wait, with the example in the cell
  EXPECT_THROW(RunTutorial(state), ProgramEnd);
  EXPECT_EQ(state.grid.At(2, 4), kUserRecord);
}

}  // namespace
}  // namespace sw
