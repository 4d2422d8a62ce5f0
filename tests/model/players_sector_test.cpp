#include "model/players_sector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sw {
namespace {

// Three systems as SAMPLE.SEC has them, the second restricted.
SectorGrid ThreeSystems() {
  SectorGrid grid;
  for (SystemRecord& cell : grid.cells) cell = "   ";
  grid.At(3, 5) = "358K00 2 0 4 3 M5    5 7   5 S         ";
  grid.At(4, 3) = "433G00 3 0 0 R       8     S S   5     *";
  grid.At(5, 8) = "580*#0 0 2 2       0 0 7     S S       ";  // "*" but not at position 40
  return grid;
}

TEST(PlayersSector, RestrictedSystemsAreLeftOutAndTheRestKept) {
  const SectorGrid gm = ThreeSystems();
  const SectorGrid players = PlayersSector(gm);
  EXPECT_EQ(players.At(4, 3).str(), "   ");
  EXPECT_FALSE(IsSystemPresent(players, 4, 3));
  EXPECT_EQ(players.At(3, 5), gm.At(3, 5));
  EXPECT_EQ(players.At(5, 8), gm.At(5, 8));
  EXPECT_EQ(CountSystems(players), 2);
  EXPECT_EQ(CountSystems(gm), 3);  // the game master's sector is as it was
}

TEST(PlayersSector, FurtherRulesFollowInOrder) {
  std::vector<std::string> seen;
  const std::vector<PlayersRule> rules = {
      [&seen](const SystemRecord& r) {
        if (IsSystemText(r)) seen.push_back(r.str().substr(0, 3));
        return r.str().substr(0, 3) == "580" ? SystemRecord("   ") : r;
      },
      [](const SystemRecord& r) { return r; },
  };
  const SectorGrid players = PlayersSector(ThreeSystems(), rules);
  EXPECT_EQ(seen, (std::vector<std::string>{"358", "580"}));  // the restricted one is gone first
  EXPECT_EQ(CountSystems(players), 1);
}

}  // namespace
}  // namespace sw
