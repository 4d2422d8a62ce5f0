/*
 * Saves and loads sectors under typed file names and compares the bytes on disk, the grid in
 * memory and the recorded screens. SampleGrid supplies records with awkward bytes and FileBytes
 * the file they must become. A typed name leads to two files, .SEC for the sector and .DOC for its
 * description. Where a script ends in a space, that key answers the wait after a warning or a
 * description. Failures are brought about by faults set on pc.disk, which must be cleared before
 * the next case.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "model/sector.h"
#include "storage/sector_file_format.h"
#include "storage/sector_files.h"
#include "storage_fixture.h"

namespace sw {
namespace {

// A record of 39 characters: the cell's digits, z, the centre slot and the orbit slots.
std::string Record(int x, int y, int z, const std::string& centre, const std::string& orbits) {
  // The slots are found by position, so x, y and z must be single digits. Record(0, 0, 4, "G0", "3
  // 1 6 ") starts "004G03 1 6 " and is filled with blanks to 39; longer text would be cut.
  std::string text = std::to_string(x) + std::to_string(y) + std::to_string(z) + centre + orbits;
  text.resize(39, ' ');
  return text;
}

// A generated-looking sector: three spaces in empty cells, binary pairs whose character is a
// line feed, a carriage return, code 26 and code 49, a restricted record, and one cell that holds
// the empty text.
SectorGrid SampleGrid() {
  // Seven cells hold systems, the number the tests below expect; the empty text at (8, 8) doesn't
  // count as one.
  SectorGrid grid;
  for (auto& cell : grid.cells) cell = "   ";
  grid.At(0, 0) = Record(0, 0, 4, "G0", "3 1 6 ");
  grid.At(0, 9) = Record(0, 9, 1, std::string("*") + '\n', "5 S 8 ");
  grid.At(3, 2) = Record(3, 2, 7, std::string("*") + '\r', "0 R ");
  grid.At(5, 5) = Record(5, 5, 0, std::string("*") + '\x1a', "2 ");
  grid.At(6, 1) = Record(6, 1, 9, "*1", "9 7 ");
  // The star is character 40, so this record has the greatest length that a load keeps.
  grid.At(7, 7) = Record(7, 7, 2, "M5", "4 Q K5") + "*";
  grid.At(8, 8) = "";
  grid.At(9, 9) = Record(9, 9, 9, "(", "");
  return grid;
}

std::string FileBytes(const SectorGrid& grid) {
  std::string bytes;
  for (const auto& cell : grid.cells) bytes += cell.str() + "\r\n";
  return bytes;
}

// Compares cell by cell, so that a failure names the coordinates instead of printing two whole
// grids.
void ExpectSameGrid(const SectorGrid& actual, const SectorGrid& expected) {
  for (int x = 0; x < kSectorSize; ++x) {
    for (int y = 0; y < kSectorSize; ++y) {
      EXPECT_EQ(actual.At(x, y).str(), expected.At(x, y).str()) << "cell " << x << "," << y;
    }
  }
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST_F(StorageTest, SaveThenLoadGivesBackEveryRecordByteForByte) {
  const SectorGrid original = SampleGrid();
  state.grid = original;
  state.systemCount = CountSystems(original);
  host.Type("SECTOR\r");
  SaveSector(state);
  EXPECT_TRUE(state.IoOk);
  EXPECT_EQ(ReadBytes("SECTOR.SEC"), FileBytes(original));
  EXPECT_EQ(FileNames(), std::vector<std::string>{"SECTOR.SEC"});

  // Every cell gets a foreign record and the count is zeroed, so that a load which did nothing
  // could not pass.
  for (auto& cell : state.grid.cells) cell = "999G0";
  state.systemCount = 0;
  // No description file: its warning takes the last key and leaves IoOk false.
  host.Type("SECTOR\r ");
  LoadSector(state);
  ExpectSameGrid(state.grid, original);
  EXPECT_EQ(state.systemCount, 7);
  EXPECT_EQ(state.cellX, 9);
  EXPECT_EQ(state.cellY, 9);
  EXPECT_TRUE(Contains(AllScreens(), "Sector file loaded"));
}

TEST_F(StorageTest, LoadTakesFirstHundredLinesAndFortyCharacters) {
  struct Case {
    std::string name;
    std::string bytes;
    std::function<void(SectorGrid&)> expect;  // applied to an all-empty-text grid
  };
  // The record fills 39 characters, 5 for the digits and centre and 17 orbit slots of 2. The star
  // is the 40th and is kept; "OVERFLOW" is dropped.
  const std::string wide =
      Record(1, 2, 3, "G5", "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 ") + "*OVERFLOW";
  std::string hundredAndFive;
  // Lines L100 to L104 are beyond the 100 cells and must be passed over without failing the load.
  for (int k = 0; k < 105; ++k) hundredAndFive += "L" + std::to_string(k) + "\r\n";
  // UNIX and CONTROL belong together: a bare line feed ends a line after "000G0", but the same
  // byte directly after a centre's "*" is data in a file whose lines end in CR LF. Code 26 doesn't
  // end the file either. EMPTY shows that a file of no bytes loads as a grid of empty cells.
  const Case cases[] = {
      {"SHORT", "000G0\r\n   \r\n020M5\r\n",
       [](SectorGrid& g) {
         g.At(0, 0) = "000G0";
         g.At(0, 1) = "   ";
         g.At(0, 2) = "020M5";
       }},
      {"LONG", hundredAndFive,
       [](SectorGrid& g) {
         for (int k = 0; k < 100; ++k) g.cells[k] = "L" + std::to_string(k);
       }},
      {"WIDE", wide + "\r\n010K0\r\n",
       [&](SectorGrid& g) {
         g.At(0, 0) = wide.substr(0, 40);
         g.At(0, 1) = "010K0";
       }},
      {"UNIX", "000G0\n010K5\n",
       [](SectorGrid& g) {
         g.At(0, 0) = "000G0";
         g.At(0, 1) = "010K5";
       }},
      {"NOEND", "000G0\r\n010K5",
       [](SectorGrid& g) {
         g.At(0, 0) = "000G0";
         g.At(0, 1) = "010K5";
       }},
      {"CONTROL", "000*\n3 \r\n010*\r4 \r\n020*\x1a\r\n",
       [](SectorGrid& g) {
         g.At(0, 0) = "000*\n3 ";
         g.At(0, 1) = "010*\r4 ";
         g.At(0, 2) = "020*\x1a";
       }},
      {"EMPTY", "", [](SectorGrid&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(c.name + ".SEC", c.bytes);
    // The old grid is full, so cells the file has no line for must be emptied and not left with
    // their earlier records.
    state.grid = SampleGrid();
    host.Type(c.name + "\r ");
    LoadSector(state);
    SectorGrid expected;
    c.expect(expected);
    ExpectSameGrid(state.grid, expected);
    EXPECT_EQ(state.systemCount, CountSystems(expected));
  }
}

TEST_F(StorageTest, FailedLoadKeepsTheSectorInMemory) {
  struct Case {
    std::string name;
    std::function<void(Disk&)> fault;
  };
  std::string other;
  // A complete sector unlike the sample, so that even one line copied into memory before the fault
  // would show up.
  for (int k = 0; k < 100; ++k) other += "999B0\r\n";
  WriteBytes("OTHER.SEC", other);
  const Case cases[] = {
      {"MISSING", [](Disk&) {}},
      {"OTHER", [](Disk& d) { d.FailNext(DiskOperation::Read, kDiskReadFault, 50); }},
      {"OTHER", [](Disk& d) { d.FailNext(DiskOperation::Open, kDiskAccessDenied); }},
      {"OTHER", [](Disk& d) { d.FailNext(DiskOperation::Close, kDiskReadFault); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    state.grid = SampleGrid();
    // Deliberately wrong: after the failed load the count must be 7 again, taken from the grid
    // that was kept.
    state.systemCount = 0;
    host.screens.clear();
    host.Type(c.name + "\r ");
    c.fault(pc.disk);
    LoadSector(state);
    // MISSING sets no fault, and any fault that was not reached would otherwise strike the next
    // case.
    pc.disk.ClearFaults();
    EXPECT_FALSE(state.IoOk);
    ExpectSameGrid(state.grid, SampleGrid());
    EXPECT_EQ(state.systemCount, 7);
    EXPECT_TRUE(Contains(AllScreens(), "Unable to load sector file"));
    EXPECT_FALSE(Contains(AllScreens(), "Sector file loaded"));
  }
}

TEST_F(StorageTest, FailedSaveLeavesTheEarlierFileAsItWas) {
  struct Case {
    const char* what;
    std::function<void(Disk&)> fault;
  };
  // One fault for each stage of a save. A save makes one write per cell, so write 100 is the last.
  // The earlier file survives even a late fault because the new content is put in its place only
  // by the final rename.
  const Case cases[] = {
      {"disk full", [](Disk& d) { d.SetDiskFull(true); }},
      {"write 37 fails", [](Disk& d) { d.FailNext(DiskOperation::Write, kDiskWriteFault, 37); }},
      {"last write fails", [](Disk& d) { d.FailNext(DiskOperation::Write, kDiskWriteFault, 100); }},
      {"close fails", [](Disk& d) { d.FailNext(DiskOperation::Close, kDiskWriteFault); }},
      {"create fails", [](Disk& d) { d.FailNext(DiskOperation::Create, kDiskAccessDenied); }},
      {"rename fails", [](Disk& d) { d.FailNext(DiskOperation::Rename, kDiskAccessDenied); }},
  };
  const std::string earlier = "earlier sector\r\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Written again for each case, so every fault meets the same earlier file.
    WriteBytes("EARLIER.SEC", earlier);
    state.grid = SampleGrid();
    state.systemCount = 7;
    host.screens.clear();
    host.Type("EARLIER\r ");
    c.fault(pc.disk);
    SaveSector(state);
    pc.disk.ClearFaults();
    pc.disk.SetDiskFull(false);
    EXPECT_FALSE(state.IoOk);
    EXPECT_EQ(ReadBytes("EARLIER.SEC"), earlier);
    // Also shows that the half-written new file has been removed.
    EXPECT_EQ(FileNames(), std::vector<std::string>{"EARLIER.SEC"});
    EXPECT_TRUE(Contains(AllScreens(), "Unable to save sector file"));
    ExpectSameGrid(state.grid, SampleGrid());
  }
}

TEST_F(StorageTest, SaveIntoUnwritableDirectoryFails) {
  state.grid = SampleGrid();
  state.systemCount = 7;
  host.Type("NODIR/SECTOR\r ");
  SaveSector(state);
  EXPECT_FALSE(state.IoOk);
  // The missing directory isn't created for the sake of the save.
  EXPECT_TRUE(FileNames().empty());
  EXPECT_TRUE(Contains(AllScreens(), "Unable to save sector file"));

  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the super-user";
  host.screens.clear();
  std::filesystem::create_directory(dir / "RO");
  WriteBytes("RO/SECTOR.SEC", "earlier\r\n");
  // Reading and searching stay allowed, so the earlier file can still be opened below, but no new
  // file can be made beside it.
  std::filesystem::permissions(
      dir / "RO", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  host.Type("RO/SECTOR\r ");
  SaveSector(state);
  EXPECT_FALSE(state.IoOk);
  EXPECT_EQ(ReadBytes("RO/SECTOR.SEC"), "earlier\r\n");
  EXPECT_TRUE(Contains(AllScreens(), "Unable to save sector file"));
}

TEST_F(StorageTest, SaveReplacesAnEarlierFileAndFollowsTheTypedPath) {
  std::filesystem::create_directory(dir / "SUB");
  WriteBytes("SUB/S1.SEC", "earlier sector\r\n");
  state.grid = SampleGrid();
  state.systemCount = 7;
  host.Type("SUB/s1\r");  // the earlier file is replaced, not joined by a twin in lower case
  SaveSector(state);
  EXPECT_TRUE(state.IoOk);
  EXPECT_EQ(ReadBytes("SUB/S1.SEC"), FileBytes(SampleGrid()));
  EXPECT_EQ(FileNames("SUB"), std::vector<std::string>{"S1.SEC"});

  // Memory is emptied first, so whatever the comparison finds has come from the file.
  state.grid = SectorGrid{};
  host.Type("SUB/S1\r ");
  LoadSector(state);
  ExpectSameGrid(state.grid, SampleGrid());
}

TEST_F(StorageTest, SaveWithoutSectorWarnsAndWritesNothing) {
  // The one key answers the warning. The check for a sector comes before the file name is asked
  // for, so no name is needed.
  host.Type(" ");
  SaveSector(state);
  EXPECT_TRUE(FileNames().empty());
  EXPECT_TRUE(Contains(AllScreens(), "You have asked to see a sector, or use sector data,"));
  EXPECT_FALSE(Contains(AllScreens(), "Saving Sector Data"));
}

TEST_F(StorageTest, NamesAreCutToTheirCapacities) {
  struct Case {
    std::string typed;
    std::string sectorFile;
    std::string textFile;
    int prompts;
  };
  // The sector name holds 15 characters and the text name 12, extension included. "B:GALAXY9.DOC"
  // has 13 and loses its "C", while "B:GALAXY9.SEC" still fits. A name of 17 letters leaves no
  // room for either extension. An empty line asks again, which makes three prompts in the last
  // case.
  const Case cases[] = {
      {"A:SECTOR\r", "A:SECTOR.SEC", "A:SECTOR.DOC", 1},
      {"B:GALAXY9\r", "B:GALAXY9.SEC", "B:GALAXY9.DO", 1},
      {"ABCDEFGHIJKLMNOPQ\r", "ABCDEFGHIJKLMNO", "ABCDEFGHIJKL", 1},
      {"sub/x\r", "sub/x.SEC", "sub/x.DOC", 1},
      {"\r\rAB\r", "AB.SEC", "AB.DOC", 3},
  };
  const std::string prompt = "Enter File Name in format [d:]filename {without any extension}";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    pc.console.ClearScreen();
    host.Type(c.typed);
    EXPECT_EQ(AskSectorFileName(state).str(), c.sectorFile);
    EXPECT_EQ(state.textFileName.str(), c.textFile);
    const std::string screen = test::TextScreen(pc).text;
    int prompts = 0;
    for (auto at = screen.find(prompt); at != std::string::npos; at = screen.find(prompt, at + 1)) {
      ++prompts;
    }
    EXPECT_EQ(prompts, c.prompts);
    EXPECT_TRUE(Contains(screen, "\n " + c.sectorFile + "\n")) << screen;
  }
}

TEST_F(StorageTest, DescriptionIsShownAfterLoading) {
  WriteBytes("SECTOR.SEC", FileBytes(SampleGrid()));
  WriteBytes("SECTOR.DOC", "Frontier worlds\r\nof the Rim\r\n");
  host.Type("SECTOR\r ");
  LoadSector(state);
  const std::string screens = AllScreens();
  const auto loaded = screens.find("Sector file loaded");
  ASSERT_NE(loaded, std::string::npos);
  // The confirmation must come first and the description after it.
  EXPECT_LT(loaded, screens.find("Frontier worlds\nof the Rim\n"));
  EXPECT_TRUE(Contains(screens, "Press Any Key To Continue"));
  // The trailing space has been used up, so the description did wait for a key.
  EXPECT_TRUE(host.keys.empty());

  // A missing description only brings a warning; the sector itself is still loaded.
  std::filesystem::remove(dir / "SECTOR.DOC");
  host.screens.clear();
  host.Type("SECTOR\r ");
  LoadSector(state);
  EXPECT_TRUE(
      Contains(AllScreens(), "Unable to load text file SECTOR.DOC, or file does not exist"));
  ExpectSameGrid(state.grid, SampleGrid());
}

TEST_F(StorageTest, DemonstrationLoadsTheSampleWithoutAsking) {
  WriteBytes("SAMPLE.SEC", FileBytes(SampleGrid()));
  WriteBytes("SAMPLE.DOC", "The sample sector\r\n");
  // While a demonstration runs, the name is fixed to SAMPLE and the description doesn't wait for a
  // key.
  state.demoState = DemoState::Running;
  LoadSector(state);  // no keys: any wait for one would end the run
  ExpectSameGrid(state.grid, SampleGrid());
  const std::string screen = test::TextScreen(pc).text;
  EXPECT_TRUE(Contains(screen, " SAMPLE.SEC\n"));
  EXPECT_TRUE(Contains(screen, "The sample sector"));
  EXPECT_FALSE(Contains(screen, "Enter File Name"));
}

TEST_F(StorageTest, ListFilesRightAlignsNamesInTwentyColumns) {
  for (const char* name : {"ALPHA.SEC", "BETA.SEC", "NOTES.DOC"}) WriteBytes(name, "x\r\n");
  ListFiles(state, "*.SEC");
  const std::string screen = test::TextScreen(pc).text;
  // "ALPHA.SEC" has 9 characters and gets 11 blanks before it, "BETA.SEC" has 8 and gets 12.
  // NOTES.DOC doesn't match the pattern and is left out.
  EXPECT_EQ(screen.substr(0, screen.find('\n')),
            std::string(11, ' ') + "ALPHA.SEC" + std::string(12, ' ') + "BETA.SEC");
  EXPECT_EQ(pc.console.WhereY(), 2);
  EXPECT_EQ(pc.console.WhereX(), 1);

  pc.console.ClearScreen();
  host.Type("AB\r");
  AskSectorFileName(state);
  // The free space depends on the machine, so only its form is checked.
  EXPECT_TRUE(std::regex_search(test::TextScreen(pc).text,
                                std::regex("^Sector files on disk are:\n +ALPHA\\.SEC +BETA\\.SEC\n"
                                           "[0-9]+ Kbytes free\n")));
}

TEST_F(StorageTest, SaveLeavesOnlyTheTargetBesideItAndKeepsItsPermissions) {
  std::filesystem::create_directories(dir / "sub/dir");
  ASSERT_EQ(WriteSectorFile(pc.disk, SampleGrid(), "sub/dir/S.SEC"), kDiskOk);
  EXPECT_EQ(FileNames("sub/dir"), std::vector<std::string>{"S.SEC"});
  // Nothing was left in the top directory either, where a temporary file might have been put.
  EXPECT_EQ(FileNames(), std::vector<std::string>{"sub"});

  // Replacing a file keeps its permission bits (the new file would otherwise get the umask's).
  namespace fs = std::filesystem;
  fs::permissions(dir / "sub/dir/S.SEC", fs::perms::owner_read | fs::perms::owner_write |
                                             fs::perms::group_read | fs::perms::group_write);
  ASSERT_EQ(WriteSectorFile(pc.disk, SectorGrid(), "sub/dir/S.SEC"), kDiskOk);
  EXPECT_EQ(fs::status(dir / "sub/dir/S.SEC").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                fs::perms::group_write);
  EXPECT_EQ(FileNames("sub/dir"), std::vector<std::string>{"S.SEC"});
}

// As on the PC's own disk, a read-only file is not replaced: the save fails with its warning
// and the file stays as it was (also when the superuser runs the program).
TEST_F(StorageTest, SavingOverAReadOnlyFileFailsAndLeavesIt) {
  namespace fs = std::filesystem;
  const std::string earlier = "earlier sector\r\n";
  WriteBytes("LOCKED.SEC", earlier);
  fs::permissions(dir / "LOCKED.SEC", fs::perms::owner_read | fs::perms::group_read);
  state.grid = SampleGrid();
  state.systemCount = 7;
  // Typed in lower case, the name must still find LOCKED.SEC; otherwise the save would succeed
  // under a new name and the read-only file would never be tried.
  host.Type("locked\r ");
  SaveSector(state);
  EXPECT_FALSE(state.IoOk);
  EXPECT_TRUE(Contains(AllScreens(), "Unable to save sector file"));
  EXPECT_EQ(ReadBytes("LOCKED.SEC"), earlier);
  EXPECT_EQ(fs::status(dir / "LOCKED.SEC").permissions(),
            fs::perms::owner_read | fs::perms::group_read);
  EXPECT_EQ(FileNames(), std::vector<std::string>{"LOCKED.SEC"});
}

}  // namespace
}  // namespace sw
