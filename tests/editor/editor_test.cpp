#include "editor/editor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "model/program_state.h"
#include "platform/pc.h"
#include "scratch_folder.h"
#include "shell/shell_fixture.h"

namespace sw {
namespace {

// A 39-character record as the generator writes them: "246", a G5 primary, then the orbits.
std::string SampleRecord() {
  SystemRecord record = "246";
  const char* slots[] = {"G5", "  ", "3 ", "1 ", "8 ", "6 ", "0 ", "9 ", "5 ",
                         "  ", "S ", "  ", "5 ", "  ", "  ", "  ", "  ", "  "};
  for (int n = 0; n <= kOrbitCount; ++n) SetSlot(record, n, slots[n]);
  return record.str();
}

class Editor : public ::testing::Test {
 protected:
  Editor() {
    state.beepOn = false;
    state.displayPalette = DisplayPalette::Colour;
    state.cellX = 2;
    state.cellY = 4;
  }

  // Edits cell (2, 4) holding `record` with the keys, one key per wait; true when X ended it.
  bool Edit(const std::string& record, const std::string& keys) {
    state.grid.At(2, 4) = record;
    state.systemCount = CountSystems(state.grid);
    for (char key : keys) host.keys.push_back(std::string(1, key));
    try {
      EditChosenCell(state);
    } catch (const ProgramEnd&) {
      return false;
    }
    return true;
  }
  std::string Cell() const { return state.grid.At(2, 4).str(); }
  // Whether a graphics text row of the last key wait holds the text.
  bool LastMenuShows(const std::string& text) const {
    for (const std::string& row : host.screens.back()) {
      if (row.find(text) != std::string::npos) return true;
    }
    return false;
  }

  test::ScriptedHost host;
  Pc pc{host};
  ProgramState state{pc};
};

TEST(EditorText, DeleteAndInsertFollowTheRecordLimits) {
  struct Case {
    const char* text;
    std::size_t position, count;
    const char* insert;
    const char* expected;
  };
  const Case cases[] = {
      {"246G5", 3, 1, "7", "247G5"},
      {"abc", 5, 2, "XY", "abcXY"},  // nothing to delete; insertion at the end
      {"abcdef", 5, 9, "", "abcd"},  // deletes only what is there
      {"", 1, 1, "Q", "Q"},
  };
  for (const Case& c : cases) {
    SystemRecord record = c.text;
    DeleteText(record, c.position, c.count);
    InsertText(record, c.position, c.insert);
    EXPECT_EQ(record.str(), c.expected) << c.text;
  }
  SystemRecord full = std::string(40, 'a');
  InsertText(full, 1, "b");
  EXPECT_EQ(full.str(), "b" + std::string(39, 'a'));
}

TEST_F(Editor, KeysChangeTheirPositionsOnly) {
  struct Case {
    const char* keys;
    std::size_t position;  // where the expected characters start
    const char* expected;
  };
  const Case cases[] = {
      {"Z7X", 1, "247G5"},              // z only
      {"OAAGX", 24, "G0"},              // orbit 10 becomes a G0 companion
      {"O38X", 10, "8 "},               // orbit 3's symbol only
      {"O0Z24X", 8, "4 "},              // "0" and "Z" are no orbit numbers
      {"O5 X", 14, "  "},               // space empties orbit 5's symbol
      {"O1AOPQBX", 6, "B5"},            // a companion ignores the primary-only keys
      {"PPX", 4, "( "},                 // black hole
      {"PQX", 4, ")   3 "},             // protostar; the orbits stay
      {"PNX", 4, "DG"},                 // degenerate dwarf
      {"ZAZ9X", 1, "249"},              // the z prompt waits for a digit
      {"O3QD5X", 10, "Q "},             // ringworld
      {"Z1O4SCX", 1, "246G5  3 1 8 "},  // cancel restores everything
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Edit(SampleRecord(), c.keys)) << c.keys;
    std::string expected = SampleRecord();
    expected.replace(c.position - 1, std::strlen(c.expected), c.expected);
    EXPECT_EQ(Cell(), expected) << c.keys;
  }
}

TEST_F(Editor, ZShowsTheNewDigitOnTheNextPass) {
  ASSERT_TRUE(Edit(SampleRecord(), "Z7X"));
  EXPECT_EQ(state.cellZ, 7);
}

TEST_F(Editor, SecurityTogglesTheMarkAndTheMenuWord) {
  const std::string record = SampleRecord();
  ASSERT_EQ(record.size(), 39u);
  EXPECT_FALSE(Edit(record, "S"));
  EXPECT_EQ(Cell(), record + "*");
  EXPECT_TRUE(LastMenuShows("[S] Change SECURITY to clear"));

  EXPECT_FALSE(Edit(Cell(), "S"));
  EXPECT_EQ(Cell(), record + " ");
  EXPECT_TRUE(LastMenuShows("[S] Change SECURITY to RESTRICTED"));
}

TEST_F(Editor, MarkOfAShortRecordStandsAtPositionForty) {
  ASSERT_TRUE(Edit("246G5  3", "SX"));
  EXPECT_EQ(Cell(), "246G5  3" + std::string(31, ' ') + "*");
}

TEST_F(Editor, BinaryPairCodeRunsFromTenToFortyNine) {
  std::set<int> codes;
  for (std::uint32_t seed = 0; seed < 20; ++seed) {
    state.random.seed = seed * 7919u;
    ASSERT_TRUE(Edit(SampleRecord(), "POX"));
    ASSERT_EQ(Cell()[3], '*');
    const int code = static_cast<unsigned char>(Cell()[4]);
    EXPECT_GE(code, 10);
    EXPECT_LE(code, 49);
    codes.insert(code);
    EXPECT_EQ(Cell().substr(5), SampleRecord().substr(5));
  }
  EXPECT_GT(codes.size(), 5u);
}

TEST_F(Editor, EmptyCellGetsASystemThatCancelEmptiesAgain) {
  state.grid.At(0, 0) = "000G5";
  state.systemCount = 1;
  state.random.seed = 42;
  RandomSource expected;
  expected.seed = 42;
  const int z = expected.RandomInt(10);

  EXPECT_FALSE(Edit("   ", ""));
  EXPECT_TRUE(IsSystemPresent(state.grid, 2, 4));
  EXPECT_EQ(Cell().substr(0, 3), "24" + std::to_string(z));
  EXPECT_EQ(state.editor.EditBackup.str(), "   ");

  ASSERT_TRUE(Edit("   ", "CX"));
  EXPECT_EQ(Cell(), "   ");
  EXPECT_EQ(state.systemCount, 1);
}

TEST_F(Editor, DeletedSystemTakesOnlyGenerateCancelAndExit) {
  ASSERT_TRUE(Edit(SampleRecord(), "DYPAOZ7SMX"));
  EXPECT_EQ(Cell(), "   ");

  ASSERT_TRUE(Edit(SampleRecord(), "DNX"));  // any key but Y keeps the system
  EXPECT_EQ(Cell(), SampleRecord());

  ASSERT_TRUE(Edit(SampleRecord(), "DYLX"));
  EXPECT_EQ(Cell(), SampleRecord());
}

TEST_F(Editor, GenerateAsksFirst) {
  ASSERT_TRUE(Edit(SampleRecord(), "GNX"));
  EXPECT_EQ(Cell(), SampleRecord());
  ASSERT_TRUE(Edit(SampleRecord(), "GYX"));
  EXPECT_EQ(Cell().substr(0, 2), "24");
  EXPECT_NE(Cell(), SampleRecord());
}

TEST_F(Editor, MenuShowsTheOrbitPromptAndStarTable) {
  EXPECT_FALSE(Edit(SampleRecord(), "O"));
  EXPECT_TRUE(LastMenuShows("     Press planet number, 1 to 9"));
  EXPECT_FALSE(Edit(SampleRecord(), "O3"));
  EXPECT_TRUE(LastMenuShows("     Planet/Star 3 selected"));
  EXPECT_FALSE(Edit(SampleRecord(), "P"));
  EXPECT_TRUE(LastMenuShows("Key        H  I  J  K  L  M  N"));
  EXPECT_TRUE(LastMenuShows("   \"P\" for a black hole"));
  EXPECT_FALSE(Edit(SampleRecord(), "OA"));
  EXPECT_TRUE(LastMenuShows("Planet/Star 10 selected"));
  EXPECT_FALSE(Edit(SampleRecord(), "OAA"));
  EXPECT_TRUE(LastMenuShows("that`s larger than the primary."));
  EXPECT_FALSE(LastMenuShows("black hole"));
}

TEST_F(Editor, KeyWithoutActionShowsTheEditMenuHelp) {
  const ScratchFolder folder{"sw_editor_help"};
  const std::filesystem::path& dir = folder.path();
  std::ofstream(dir / "SW.HLP", std::ios::binary)
      << "*DATA MENU\r\nNot this one\r\n+\r\n*EDIT MENU\r\nHow to edit a system\r\n+\r\n";
  pc.disk.SetCurrentDirectory(dir.string());
  pc.disk.SetDataDirectories({});
  // Q at the menu, then a space (no key page) and a key to leave the help.
  ASSERT_TRUE(Edit(SampleRecord(), "Q  X"));
  bool shown = false;
  for (const auto& screen : host.screens) {
    for (const std::string& row : screen) shown |= row == "How to edit a system";
  }
  EXPECT_TRUE(shown);
  EXPECT_EQ(Cell(), SampleRecord());
}

TEST_F(Editor, EditSystemEditsTheCellChosenByCoordinates) {
  state.grid.At(0, 0) = "000G5";
  state.grid.At(2, 4) = "   ";
  state.systemCount = 1;
  for (const char* key : {"C", "24\r", "Z", "3", "X"}) host.keys.push_back(key);
  EditSystem(state);
  ASSERT_EQ(Cell().size(), 39u);  // a generated system, its z set to 3
  EXPECT_EQ(Cell().substr(0, 3), "243");
  EXPECT_EQ(state.editor.EditBackup.str(), "   ");

  for (const char* key : {"C", "24\r", "C", "X"}) host.keys.push_back(key);
  EditSystem(state);
  EXPECT_EQ(Cell().substr(0, 3), "243");  // the backup of this opening

  for (const char* key : {"X"}) host.keys.push_back(key);
  EditSystem(state);
  EXPECT_EQ(Cell().substr(0, 3), "243");
  EXPECT_TRUE(host.keys.empty());
}

TEST_F(Editor, OrbitLabelsStandOverTheSlots) {
  ASSERT_TRUE(Edit(SampleRecord(), "X"));
  // Every digit's top row has its left pixel; the labels sit on the strip's row 3 (screen row 4).
  for (int n = 0; n <= kOrbitCount; ++n) {
    EXPECT_EQ(pc.graphics.RawPixel(17 * n + 6, 4), 3) << n;
    if (n >= 10) {
      EXPECT_EQ(pc.graphics.RawPixel(17 * n + 11, 4), 3) << n;
    }
  }
}

TEST_F(Editor, NoSectorShowsTheWarningOnly) {
  state.systemCount = 0;
  EXPECT_THROW(EditSystem(state), ProgramEnd);
  bool warned = false;
  for (int row = 1; row <= kTextRows; ++row) warned |= testing::ScreenRow(pc, row) == "WARNING";
  EXPECT_TRUE(warned);
}

}  // namespace
}  // namespace sw
