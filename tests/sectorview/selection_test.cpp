#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/program_state.h"
#include "model/sector.h"
#include "platform/pc.h"
#include "platform/screen_image.h"
#include "scripted_host.h"
#include "sectorview/selection.h"

namespace sw {
namespace {

class SelectionTest : public ::testing::Test {
 protected:
  SelectionTest() : pc_(host_), state_(pc_) {
    for (auto& cell : state_.grid.cells) cell = "   ";
    state_.grid.At(3, 4) = "345G0" + std::string(34, ' ');
    state_.grid.At(3, 2) = "327K5" + std::string(34, ' ');
    state_.systemCount = 2;
    state_.beepOn = false;
    state_.cellX = 1;
    state_.cellY = 2;
  }

  // Runs the selection on the given keys; running out of keys fails the test. The tables give
  // purposes as numbers, an unknown one among them.
  void Select(int purpose, const std::string& keys) {
    Select(static_cast<SelectionPurpose>(purpose), keys);
  }
  void Select(SelectionPurpose purpose, const std::string& keys) {
    host_.keys = {keys};
    try {
      SelectSystem(state_, purpose);
    } catch (const ProgramEnd&) {
      FAIL() << "the selection wanted more keys than \"" << keys << '"';
    }
  }

  int Count(const std::string& text) const {
    const std::string screen = ScreenText(pc_);
    int n = 0;
    for (auto at = screen.find(text); at != std::string::npos; at = screen.find(text, at + 1)) ++n;
    return n;
  }

  // The screen during the last one-second pause, which shows why a cell was refused.
  std::string ScreenAtRefusal() const {
    std::string screen;
    for (const auto& pause : host_.pauses) {
      if (pause.ms == 1000) screen = pause.screen.text;
    }
    return screen;
  }

  test::ScriptedHost host_;
  Pc pc_;
  ProgramState state_;
};

TEST_F(SelectionTest, CoordinateEntry) {
  const struct {
    int purpose;
    std::string keys;
    int x, y;
  } cases[] = {
      {1, "C34\r", 3, 4},      // two digits
      {1, "C3 \r", 3, 2},      // a space keeps y (2 before)
      {1, "C/2\r", 1, 2},      // any character below "0" keeps x (1 before): (1, 2) is empty
      {1, "CA3\r34\r", 3, 4},  // a letter is read again
      {1, "C3:\r34\r", 3, 4},  // so is any character above "9"
      {2, "C3A\r 4\r", 1, 4},  // a rejected entry changes neither coordinate
      {2, "C55\r", 5, 5},      // the editor may choose an empty cell
      {3, "C\r", 1, 2},        // an empty line keeps both
      {5, "C09\r", 0, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    state_.cellX = 1;
    state_.cellY = 2;
    if (c.purpose == 1 && c.x == 1) {
      Select(c.purpose, c.keys + "X");  // an empty cell for the zoom: the menu again
      EXPECT_EQ(state_.selectionStatus, SelectionStatus::Left);
    } else {
      Select(c.purpose, c.keys);
      EXPECT_EQ(state_.selectionStatus, SelectionStatus::CellChosen);
    }
    EXPECT_EQ(state_.cellX, c.x);
    EXPECT_EQ(state_.cellY, c.y);
    EXPECT_TRUE(host_.keys.empty() && pc_.keyboard.Pending() == 0);
  }
}

TEST_F(SelectionTest, ChosenCoordinatesAreConfirmedAndPromptedOnce) {
  Select(SelectionPurpose::Zoom, "CA3\r34\r");
  EXPECT_EQ(Count(" System location 34"), 1);
  EXPECT_EQ(Count("Enter first two digits of location code"), 1);
  EXPECT_EQ(Count("As shown in bottom left under sun"), 1);
}

TEST_F(SelectionTest, EmptyCellForTheZoomIsRejectedWithAPause) {
  Select(SelectionPurpose::Zoom, "C55\rX");
  EXPECT_EQ(state_.selectionStatus, SelectionStatus::Left);
  EXPECT_NE(ScreenAtRefusal().find(" System location 55"), std::string::npos);
  EXPECT_NE(ScreenAtRefusal().find("No system at these coordinates - try again"),
            std::string::npos);
  EXPECT_EQ(host_.PausesOf(1000), 1);
  EXPECT_EQ(Count("[S] Quick SCAN through sector before choosing"), 1);  // the menu again
  EXPECT_EQ(state_.cellX, 5);
  EXPECT_EQ(state_.cellY, 5);
}

TEST_F(SelectionTest, TitleWordsAndMenu) {
  const std::pair<int, std::string> cases[] = {
      {1, "MAPPING"}, {2, "EDITING"}, {3, "STATISTICS"}, {5, "DISTANCES [from selected system]"}};
  for (const auto& [purpose, word] : cases) {
    Select(purpose, "X");
    EXPECT_EQ(Count("            SOLAR SYSTEM " + word + "\n"), 1) << purpose;
  }
  Select(4, "X");
  EXPECT_EQ(Count("            SOLAR SYSTEM\n"), 1);
  state_.zoom.planetariumOn = true;
  Select(SelectionPurpose::Zoom, "X");
  EXPECT_EQ(Count("            SOLAR SYSTEM CHART\n"), 1);
  for (const char* line :
       {"[S] Quick SCAN through sector before choosing", "[M] MOVE around sector and choose system",
        "[C] Select system by COORDINATES", "\n\n[X] eXit to main menu\n\n[H] HELP"}) {
    EXPECT_EQ(Count(line), 1) << line;
  }
}

TEST_F(SelectionTest, OtherKeysAreIgnoredAndXLeaves) {
  state_.selectionStatus = SelectionStatus::CellChosen;
  Select(SelectionPurpose::Zoom, "Q7\r x");
  EXPECT_EQ(state_.selectionStatus, SelectionStatus::Left);
  EXPECT_EQ(state_.mainMode, kModeScan);
  EXPECT_EQ(state_.cellX, 1);
  EXPECT_EQ(state_.cellY, 2);
}

TEST_F(SelectionTest, ScanWaitsForAKeyAndBringsTheMenuBack) {
  const auto before = state_.grid.cells;
  state_.mainMode = kModeGenerate;            // left by an earlier G: the scan still only redraws
  Select(SelectionPurpose::Zoom, "SXC34\r");  // the X ends the scan, not the menu
  EXPECT_EQ(state_.selectionStatus, SelectionStatus::CellChosen);
  EXPECT_EQ(state_.grid.cells, before);
  EXPECT_EQ(state_.mainMode, kModeScan);
}

TEST_F(SelectionTest, MapChoosesOnlyASystem) {
  Select(SelectionPurpose::Zoom, "M \x1bM\x1bM\x1bM\x1bP\x1bP\x1bP\x1bP\r");
  EXPECT_EQ(state_.selectionStatus, SelectionStatus::CellChosen);
  EXPECT_EQ(state_.cellX, 3);
  EXPECT_EQ(state_.cellY, 4);
  EXPECT_EQ(state_.workRecord, state_.grid.At(3, 4));

  Select(SelectionPurpose::Editing, "M \rX");  // the map starts at (0, 0), which is empty
  EXPECT_EQ(state_.selectionStatus, SelectionStatus::Left);
  EXPECT_EQ(state_.cellX, 0);
  EXPECT_EQ(state_.cellY, 0);
}

TEST_F(SelectionTest, HelpShowsTheMoveMenuPagesAndComesBack) {
  pc_.disk.SetDataDirectories({STELLWRIGHT_SOURCE_DATA_DIR});
  host_.keys = {"H", "S", " ", "X"};
  SelectSystem(state_, SelectionPurpose::Zoom);
  EXPECT_EQ(state_.selectionStatus, SelectionStatus::Left);
  ASSERT_EQ(host_.screens.size(), 4u);
  EXPECT_NE(host_.screens[1].find("CHOOSING A SYSTEM"), std::string::npos);
  EXPECT_NE(host_.screens[2].find("[S] QUICK SCAN"), std::string::npos);
  EXPECT_NE(host_.screens[3].find("[M] MOVE around sector"), std::string::npos);
}

TEST_F(SelectionTest, NoSectorOnlyWarns) {
  state_.systemCount = 0;
  state_.selectionStatus = static_cast<SelectionStatus>(7);
  Select(SelectionPurpose::Zoom, " ");
  EXPECT_EQ(state_.selectionStatus, static_cast<SelectionStatus>(7));
  EXPECT_NE(ScreenText(pc_).find("before loading or generating one"), std::string::npos);
}

}  // namespace
}  // namespace sw
