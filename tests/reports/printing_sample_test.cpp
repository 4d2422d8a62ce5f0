// Printing all systems of the sample sector through the menus: the key that continued the run
// acts at every body, and a key pressed meanwhile ends the run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../batch/batch_fixture.h"

namespace sw::test {
namespace {

using batch::testing::ReadFile;
using batch::testing::RunMenus;
using batch::testing::TempFolder;

const std::size_t kScreenCopy = 25 * 82;
const std::string kFormFeed = "\x0c\r\n";
const std::string kBodyEnd = "  " + std::string(70, '=') + "\n\r\r\n";

// Parts of text, each ending with `end`.
std::vector<std::string> Split(const std::string& text, const std::string& end) {
  std::vector<std::string> parts;
  std::size_t at = 0;
  for (std::size_t next = text.find(end); next != std::string::npos; next = text.find(end, at)) {
    parts.push_back(text.substr(at, next + end.size() - at));
    at = next + end.size();
  }
  EXPECT_EQ(at, text.size()) << "bytes after the last " << ::testing::PrintToString(end);
  return parts;
}

class PrintingSampleTest : public ::testing::Test {
 protected:
  // The sample loaded, then data menu A continued with `keys`; what was printed.
  std::string PrintAll(const std::string& keys) {
    const std::string printer = (folder.path() / "menu.prn").string();
    std::filesystem::remove(printer);
    const batch::testing::MenuRun run =
        RunMenus("LSAMPLE{Enter} DA" + keys, DateTime{}, folder.str(), printer, shots());
    EXPECT_EQ(run.code, 0) << run.err;
    return ReadFile(printer);
  }
  std::string shots() const { return (folder.path() / "shots").string(); }
  std::string Shot(const std::string& name) const {
    return ReadFile((folder.path() / "shots" / (name + ".txt")).string());
  }
  // The systems' printouts after the screen copy, each a list of body reports.
  static std::vector<std::vector<std::string>> Systems(const std::string& printed) {
    std::vector<std::vector<std::string>> systems;
    for (const std::string& system : Split(printed.substr(kScreenCopy), kFormFeed)) {
      systems.push_back(Split(system.substr(0, system.size() - kFormFeed.size()), kBodyEnd));
    }
    return systems;
  }

  TempFolder folder;
};

TEST_F(PrintingSampleTest, EnterPrintsEveryReportOnceAndDTwice) {
  const std::string once = PrintAll("{Enter}{Wait 600000}");
  EXPECT_EQ(once.size(), 110616u);
  const std::vector<std::vector<std::string>> systems = Systems(once);
  ASSERT_EQ(systems.size(), 19u);
  std::string twice = once.substr(0, kScreenCopy);
  for (const std::vector<std::string>& reports : systems) {
    for (const std::string& report : reports) twice += report + report;
    twice += kFormFeed;
  }
  EXPECT_EQ(PrintAll("D{Wait 600000}"), twice);
}

// The first system has a star and then worlds: the star's report and its small Epson map, the
// first world's report and its map view, waiting for a key. The X that leaves the map view is
// then the key read last, and each zoom ends after the body it is at.
TEST_F(PrintingSampleTest, MPrintsTheStarsMapThenOpensTheFirstWorldsMapView) {
  const std::vector<std::vector<std::string>> systems = Systems(PrintAll("{Enter}{Wait 600000}"));
  const std::string printed = PrintAll("M{Wait 600000}{Shot mapview}X{Wait 600000}");
  const std::string mapView = Shot("mapview");
  EXPECT_EQ(mapView.substr(mapView.rfind("             P:")),
            "             P:Print Z:Zoom G:Grd X:eXit\n");

  const std::string opening = "\x1b\x33\x09\r\n\x1bK";
  const std::string closing = "\x1b\x32\x1bP\x12\r\n";
  const std::size_t map = kScreenCopy + systems[0][0].size();
  ASSERT_EQ(printed.compare(map, opening.size(), opening), 0);
  const std::size_t mapEnd = printed.find(closing, map) + closing.size();
  EXPECT_EQ(mapEnd - map, 3u + 2 + 100 * (4 + 440 + 2) + closing.size());

  std::string expected = printed.substr(0, kScreenCopy) + systems[0][0] +
                         printed.substr(map, mapEnd - map) + systems[0][1] + systems[0][2] +
                         kFormFeed;
  for (std::size_t i = 1; i < systems.size(); ++i) expected += systems[i][0] + kFormFeed;
  EXPECT_EQ(printed, expected);
}

TEST_F(PrintingSampleTest, AKeyPressedDuringTheRunEndsItAfterTheSystemAndActsInTheDataMenu) {
  const std::string all = PrintAll("D{Wait 600000}");
  // X comes 30 ms on: 30 of the polls for a key after each cell. It ends the run at the end of a
  // system, and the data menu takes it: the main menu comes back.
  const std::string stopped = PrintAll("D{Wait 30}X");
  EXPECT_NE(Shot("final").find("[D] Sector DATA"), std::string::npos);
  ASSERT_GT(stopped.size(), kScreenCopy);
  ASSERT_LT(stopped.size(), all.size());
  EXPECT_EQ(all.substr(0, stopped.size()), stopped);
  EXPECT_EQ(stopped.substr(stopped.size() - kFormFeed.size()), kFormFeed);
}

}  // namespace
}  // namespace sw::test
