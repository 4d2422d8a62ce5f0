// Failures of the disk and the printer at every file operation and printer write, and missing
// shipped files: each ends in the program's own warning or in IoOk false, and nothing is lost:
// the sector in memory and every earlier file stay as they were.
#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "console/help_viewer.h"
#include "console/printer_output.h"
#include "demo/demo.h"
#include "hardening/hardening_fixture.h"
#include "options/options.h"
#include "reports/reports.h"
#include "reports/system_reports.h"
#include "storage/sector_files.h"
#include "zoom/zoom.h"

namespace sw::hardening {
namespace {

// EverShown searches the kept screens for these texts, so they have to match the program's wording
// exactly.
const char kSaveWarning[] = "Unable to save sector file";
const char kLoadWarning[] = "Unable to load sector file";
const char kHelpWarning[] = "Unable to load/find the HELP file SW.HLP";

// One row of the table: fault prepares the machine, keys are the keystrokes fed to operation, and
// the remaining fields say what the test may expect afterwards. The flags are positional in
// Cases(), so a new field belongs at the end.
struct FaultCase {
  const char* name;
  std::function<void(Pc&)> fault;
  std::vector<std::string> keys;
  std::function<void(ProgramState&)> operation;
  std::string warning;         // shown on some screen; empty: IoOk false is enough
  bool loadsSector = false;    // the operation replaced the sector before the failure
  bool changesSector = false;  // the operation overwrites the sector by design (demonstration)
  std::vector<std::string> files = {};  // shipped files copied into the current directory
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const FaultCase& c, std::ostream* os) {
  *os << c.name;
}

std::vector<std::string> Keys(std::initializer_list<const char*> keys) {
  return {keys.begin(), keys.end()};
}

// The extra Enters answer whatever prompts and warnings follow. Running out of keys also ends the
// operation, so a generous number such as 60 does no harm.
std::vector<std::string> Then(std::vector<std::string> keys, int enters) {
  for (int i = 0; i < enters; ++i) keys.emplace_back("\r");
  return keys;
}

// One Enter ends the name and the others come on top: TypedName("OLD", 3) gives O, L, D and four
// Enters.
std::vector<std::string> TypedName(const std::string& name, int enters) {
  std::vector<std::string> keys;
  for (char c : name) keys.emplace_back(1, c);
  keys.emplace_back("\r");
  return Then(keys, enters);
}

void Save(ProgramState& state) {
  SaveSector(state);
}
void Load(ProgramState& state) {
  LoadSector(state);
}
void Help(ProgramState& state) {
  ShowHelp(state, "MAIN MENU", " GSLVZEDTROQI");
}

std::vector<FaultCase> Cases() {
  // Builds a fault that makes the count-th call of one disk operation fail. The inner lambda
  // captures by copy because it is called long after fail has returned.
  const auto fail = [](DiskOperation op, int code, int count) {
    return [=](Pc& pc) { pc.disk.FailNext(op, code, count); };
  };
  const auto save = TypedName("OLD", 3);
  const auto load = TypedName("OLD", 3);
  // The counts pick the moment of failure. A load opens the sector file first, so a failing second
  // open hits OLD.DOC, and read 102 lies beyond the sector's reads; in both cases the new sector
  // is already in memory, hence the true. In the cases named Missing the fault does nothing: the
  // absent file is the failure.
  return {
      {"SaveCreateDenied", fail(DiskOperation::Create, kDiskAccessDenied, 1), save, Save,
       kSaveWarning},
      {"SaveFirstWriteFails", fail(DiskOperation::Write, kDiskWriteFault, 1), save, Save,
       kSaveWarning},
      {"SaveMiddleWriteFails", fail(DiskOperation::Write, kDiskWriteFault, 50), save, Save,
       kSaveWarning},
      {"SaveLastWriteFails", fail(DiskOperation::Write, kDiskWriteFault, 100), save, Save,
       kSaveWarning},
      {"SaveCloseFails", fail(DiskOperation::Close, kDiskWriteFault, 1), save, Save, kSaveWarning},
      {"SaveRenameFails", fail(DiskOperation::Rename, kDiskAccessDenied, 1), save, Save,
       kSaveWarning},
      {"SaveDiskFull", [](Pc& pc) { pc.disk.SetDiskFull(true); }, save, Save, kSaveWarning},
      {"LoadOpenFails", fail(DiskOperation::Open, kDiskAccessDenied, 1), load, Load, kLoadWarning},
      {"LoadFirstReadFails", fail(DiskOperation::Read, kDiskReadFault, 1), load, Load,
       kLoadWarning},
      {"LoadMiddleReadFails", fail(DiskOperation::Read, kDiskReadFault, 50), load, Load,
       kLoadWarning},
      {"LoadLastReadFails", fail(DiskOperation::Read, kDiskReadFault, 100), load, Load,
       kLoadWarning},
      {"LoadMissingFile", [](Pc&) {}, TypedName("NONE", 3), Load, kLoadWarning},
      {"DescriptionOpenFails", fail(DiskOperation::Open, kDiskAccessDenied, 2), load, Load,
       "Unable to load text file OLD.DOC", true},
      {"DescriptionReadFails", fail(DiskOperation::Read, kDiskReadFault, 102), load, Load,
       "Unable to load text file OLD.DOC", true},
      {"HelpMissing", [](Pc&) {}, Keys({"G", "\r", "\r"}), Help, kHelpWarning},
      {"HelpOpenFails",
       fail(DiskOperation::Open, kDiskAccessDenied, 1),
       Keys({"G", "\r", "\r"}),
       Help,
       kHelpWarning,
       false,
       false,
       {"SW.HLP"}},
      {"HelpFirstReadFails",
       fail(DiskOperation::Read, kDiskReadFault, 1),
       Keys({"G", "\r", "\r", "\r"}),
       Help,
       kHelpWarning,
       false,
       false,
       {"SW.HLP"}},
      {"HelpKeyPageReadFails",
       fail(DiskOperation::Read, kDiskReadFault, 25),
       Keys({"G", "\r", "\r", "\r"}),
       Help,
       kHelpWarning,
       false,
       false,
       {"SW.HLP"}},
      {"TutorialMissing", [](Pc&) {}, Then({}, 60), RunTutorial,
       "Unable to load text file SWINS1.TXT"},
      {"TutorialReadFails",
       fail(DiskOperation::Read, kDiskReadFault, 3),
       Then({}, 60),
       RunTutorial,
       "Unable to load text file SWINS1.TXT",
       false,
       false,
       {"SWINS1.TXT"}},
      {"TitleMissing", [](Pc&) {}, Then({}, 3), ShowTitleScreen,
       "Unable to load text file TITLES.TXT"},
      {"TitleReadFails",
       fail(DiskOperation::Read, kDiskReadFault, 2),
       Then({}, 3),
       ShowTitleScreen,
       "Unable to load text file TITLES.TXT",
       false,
       false,
       {"TITLES.TXT"}},
      {"SampleMissing",
       [](Pc&) {},
       Keys({"Y"}),
       RollingDemonstration,
       kLoadWarning,
       false,
       true,
       {"SW.HLP", "TITLES.TXT", "SWINS1.TXT", "SWINS2.TXT", "SWINS3.TXT", "SWINS4.TXT",
        "SWINS5.TXT", "SWINS6.TXT"}},
  };
}

// Gives each case an earlier save, OLD.SEC with OLD.DOC, and a different sector in memory. Saving
// under the name OLD therefore overwrites an existing file, and loading it visibly replaces the
// grid.
class FaultTable : public HardeningTest, public ::testing::WithParamInterface<FaultCase> {
 protected:
  void SetUp() override {
    CopyShipped("SAMPLE.SEC");
    CopyShipped("SAMPLE.DOC");
    std::filesystem::rename(dir / "SAMPLE.SEC", dir / "OLD.SEC");
    std::filesystem::rename(dir / "SAMPLE.DOC", dir / "OLD.DOC");
    ASSERT_EQ(ReadSectorFile(pc.disk, "OLD.SEC", earlier), kDiskOk);
    // The sector in memory differs from the earlier file.
    state.grid = earlier;
    // Two cells are filled and one is emptied, so a grid mixed from memory and file cannot pass
    // for either of them.
    state.grid.At(0, 0) = "000G21 2 3 4";
    state.grid.At(9, 9) = "995M54 4 S";
    state.grid.At(4, 7) = "";
    state.systemCount = CountSystems(state.grid);
    // Kept as raw bytes, so that the later comparison also notices a file rewritten with
    // equivalent but different contents.
    oldSec = ReadBytes("OLD.SEC");
    oldDoc = ReadBytes("OLD.DOC");
  }

  SectorGrid earlier;
  std::string oldSec, oldDoc;
};

// Takes the state before the operation, arms the fault, runs the keys and then checks the warning,
// the sector, the two OLD files and the folder listing in turn.
TEST_P(FaultTable, EndsInAWarningAndLosesNothing) {
  const FaultCase& c = GetParam();
  for (const std::string& name : c.files) CopyShipped(name);
  // Listed after the shipped files are copied in, so that those do not count as leftovers.
  const std::vector<std::string> filesBefore = FileNames();
  const SectorGrid before = state.grid;
  // Starts out true, so that a false at the end can only come from the operation.
  state.IoOk = true;

  // Armed last: SetUp reads OLD.SEC through the same disk, and an earlier fault would be used up
  // there.
  c.fault(pc);
  Run(c.keys, [&] { c.operation(state); });

  if (!c.warning.empty()) {
    EXPECT_TRUE(EverShown(c.warning)) << c.warning;
  }
  // A demonstration runs on after a warning, with later files read successfully.
  if (!c.changesSector) {
    EXPECT_FALSE(state.IoOk);
  }
  if (!c.changesSector) {
    // When only the description failed, the sector from OLD.SEC has rightly replaced the one in
    // memory; otherwise the grid must be the one from before.
    const SectorGrid& expected = c.loadsSector ? earlier : before;
    for (int cell = 0; cell < kSectorSize * kSectorSize; ++cell) {
      EXPECT_EQ(state.grid.cells[cell], expected.cells[cell]) << "cell " << cell;
    }
    EXPECT_EQ(state.systemCount, CountSystems(expected));
  }
  EXPECT_EQ(ReadBytes("OLD.SEC"), oldSec);
  EXPECT_EQ(ReadBytes("OLD.DOC"), oldDoc);
  // No temporary file is left behind, nothing disappears.
  const std::vector<std::string> filesAfter = FileNames();
  std::set<std::string> after(filesAfter.begin(), filesAfter.end());
  // The printer's output file may appear during a run and is no leftover of a disk operation;
  // erasing it when absent does nothing.
  after.erase("LPT1.PRN");
  EXPECT_EQ(after, std::set<std::string>(filesBefore.begin(), filesBefore.end()));
}

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique, so
// a new case's name has to keep to that.
INSTANTIATE_TEST_SUITE_P(Disk, FaultTable, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Every call of every file operation of a save or a load made to fail in turn: either the
// operation fails with its warning and leaves everything as it was, or the fault came too late
// to matter and the operation did its whole work.
struct SweepCase {
  DiskOperation op;
  int code;
};

// Borrows FaultTable's SetUp for plain TEST_F tests. They have no parameter, so they must not call
// GetParam().
class FaultSweep : public FaultTable {};

// For each operation, call 1, then 2, and so on up to 102 fails. This goes past the hundredth
// write, so late faults that never strike are covered too and land in the success branch.
TEST_F(FaultSweep, SaveFailsWholeOrSucceedsWhole) {
  const SweepCase ops[] = {{DiskOperation::Create, kDiskAccessDenied},
                           {DiskOperation::Write, kDiskWriteFault},
                           {DiskOperation::Close, kDiskWriteFault},
                           {DiskOperation::Rename, kDiskAccessDenied},
                           {DiskOperation::Remove, kDiskAccessDenied}};
  const SectorGrid memory = state.grid;
  for (const SweepCase& sweep : ops) {
    for (int n = 1; n <= 102; ++n) {
      // A round that succeeded has overwritten OLD.SEC, so each round puts the earlier bytes back.
      WriteBytes("OLD.SEC", oldSec);
      pc.disk.ClearFaults();
      pc.disk.FailNext(sweep.op, sweep.code, n);
      // Without this, a warning kept from an earlier round would count as shown in this one.
      host.screens.clear();
      host.pauses.clear();
      state.IoOk = true;
      Run(TypedName("OLD", 3), [&] { SaveSector(state); });
      SCOPED_TRACE("operation " + std::to_string(static_cast<int>(sweep.op)) + " call " +
                   std::to_string(n));
      ASSERT_EQ(state.grid.cells, memory.cells);
      // A fault that has not struck yet would otherwise hit the check's own reading of the file.
      pc.disk.ClearFaults();
      SectorGrid onDisk;
      ASSERT_EQ(ReadSectorFile(pc.disk, "OLD.SEC", onDisk), kDiskOk);
      // Both outcomes are allowed, but nothing between them: the whole new sector without a
      // warning, or the old bytes with one.
      if (state.IoOk) {
        EXPECT_EQ(onDisk.cells, memory.cells);
        EXPECT_FALSE(EverShown(kSaveWarning));
      } else {
        EXPECT_EQ(ReadBytes("OLD.SEC"), oldSec);
        EXPECT_TRUE(EverShown(kSaveWarning));
      }
      EXPECT_EQ(FileNames(), (std::vector<std::string>{"OLD.DOC", "OLD.SEC"}));
      // Proves that the faults do strike: a save has to fail on its first create, write, close or
      // rename. For a failed remove either outcome is accepted.
      if (n == 1 && sweep.op != DiskOperation::Remove) {
        EXPECT_FALSE(state.IoOk);
      }
    }
  }
}

TEST_F(FaultSweep, LoadFailsWholeOrSucceedsWhole) {
  const SweepCase ops[] = {{DiskOperation::Open, kDiskAccessDenied},
                           {DiskOperation::Read, kDiskReadFault},
                           {DiskOperation::Close, kDiskReadFault}};
  const SectorGrid memory = state.grid;
  for (const SweepCase& sweep : ops) {
    for (int n = 1; n <= 101; ++n) {
      // A round that succeeded has replaced the sector, so grid and count are both put back.
      state.grid = memory;
      state.systemCount = CountSystems(memory);
      pc.disk.ClearFaults();
      pc.disk.FailNext(sweep.op, sweep.code, n);
      host.screens.clear();
      host.pauses.clear();
      Run(TypedName("OLD", 3), [&] { LoadSector(state); });
      SCOPED_TRACE("operation " + std::to_string(static_cast<int>(sweep.op)) + " call " +
                   std::to_string(n));
      // Decided by the sector warning and not by IoOk, because a failure in OLD.DOC also leaves
      // IoOk false although the sector was loaded whole.
      if (EverShown(kLoadWarning)) {
        EXPECT_FALSE(state.IoOk);
        EXPECT_EQ(state.grid.cells, memory.cells);
        EXPECT_EQ(state.systemCount, CountSystems(memory));
      } else {
        EXPECT_EQ(state.grid.cells, earlier.cells);
        EXPECT_EQ(state.systemCount, CountSystems(earlier));
      }
      // The first open and the first read belong to the sector file, so they have to give the
      // warning. A failed close may end either way.
      if (n == 1 && sweep.op != DiskOperation::Close) {
        EXPECT_TRUE(EverShown(kLoadWarning));
      }
      EXPECT_EQ(ReadBytes("OLD.SEC"), oldSec);
    }
  }
}

}  // namespace
}  // namespace sw::hardening

namespace sw::hardening {
namespace {

// A printer that fails after every possible number of good writes, for every printing operation:
// the operation ends with IoOk false whenever its output was cut short, the paper holds an exact
// beginning of the full output, and the sector in memory is untouched.
struct PrinterCase {
  const char* name;
  int mapPrinterType;
  // Called with the coordinates of an occupied cell, since OneSystem has to type them.
  std::function<std::vector<std::string>(int x, int y)> keys;
  std::function<void(ProgramState&)> operation;
  ReportKind reportMode = ReportKind::Printed;  // Interactive for the zoom screen's own keys
};

void PrintTo(const PrinterCase& c, std::ostream* os) {
  *os << c.name;
}

std::string Digit(int d) {
  return std::string(1, static_cast<char>('0' + d));
}

// Zooms on cellX and cellY, which PrintRun sets to an occupied cell.
void ZoomHere(ProgramState& state) {
  ZoomSystem(state, ZoomEntry::CurrentCell);
}

// The four map cases press the same keys and differ only in mapPrinterType, so each printer kind's
// output is cut short in its own way.
std::vector<PrinterCase> PrinterCases() {
  const auto none = [](int, int) { return std::vector<std::string>{}; };
  const auto mapKeys = [](int, int) { return std::vector<std::string>{"M", "X"}; };
  return {
      {"PrinterSetUp", kPrinterEpsonSmall,
       [](int, int) {
         return std::vector<std::string>{"6", "6", "\r", "Y"};
       },
       PrinterSetUp},
      {"BodyReport", kPrinterEpsonSmall,
       [](int, int) {
         return std::vector<std::string>{"D", "X"};
       },
       ZoomHere, ReportKind::Interactive},
      {"EpsonLargeMap", kPrinterEpsonLarge, mapKeys, ZoomHere, ReportKind::Interactive},
      {"GenericMap", kPrinterGeneric, mapKeys, ZoomHere, ReportKind::Interactive},
      {"PlotterMap", kPrinterPlotter, mapKeys, ZoomHere, ReportKind::Interactive},
      {"EpsonSmallMap", kPrinterEpsonSmall, mapKeys, ZoomHere, ReportKind::Interactive},
      {"OneSystem", kPrinterEpsonSmall,
       [](int x, int y) {
         return std::vector<std::string>{"C", Digit(x), Digit(y), "\r"};
       },
       PrintOneSystem},
      {"AllSystems", kPrinterEpsonSmall, [](int, int) { return std::vector<std::string>{"\r"}; },
       PrintAllSystems},
      {"AnalysisScreen", kPrinterEpsonSmall, none,
       [](ProgramState& state) {
         BriefAnalysis(state, false);
         PrintScreen(state);
       }},
  };
}

// PrintRun can be repeated within one test: it builds a new Pc and ProgramState each time and
// leaves its result in ioOk, so runs differ only in when the printer fails.
class PrinterFaults : public HardeningTest, public ::testing::WithParamInterface<PrinterCase> {
 protected:
  // One run with the printer failing after okWrites good writes (-1: never failing); gives what
  // reached the paper.
  std::string PrintRun(int okWrites) {
    // Removes the paper of the run before, so that the bytes read at the end belong to this run
    // alone.
    std::filesystem::remove(dir / "LPT1.PRN");
    Pc machine(host);
    machine.disk.SetCurrentDirectory(dir.string());
    machine.disk.SetDataDirectories({});
    machine.printer.SetOutputPath((dir / "LPT1.PRN").string());
    // Each run starts at the same virtual time, so a printed date or time could not make two
    // papers differ.
    machine.clock.UseVirtual(DateTime{});
    if (okWrites >= 0) machine.printer.SetFailing(true, okWrites);
    ProgramState run(machine);
    run.displayPalette = DisplayPalette::Colour;
    run.grid = grid;
    run.systemCount = CountSystems(grid);
    run.cellX = x;
    run.cellY = y;
    run.ReportMode = GetParam().reportMode;
    run.mapPrinterType = GetParam().mapPrinterType;
    run.IoOk = true;
    host.Restart(GetParam().keys(x, y));
    try {
      GetParam().operation(run);
    } catch (const ProgramEnd&) {
    }
    // Placed after the catch, so that the output reaches the file before it is read even when the
    // keys ran out.
    machine.printer.Flush();
    ioOk = run.IoOk;
    EXPECT_EQ(run.grid.cells, grid.cells);
    return ReadBytes("LPT1.PRN");
  }

  void SetUp() override {
    CopyShipped("SAMPLE.SEC");
    ASSERT_EQ(ReadSectorFile(pc.disk, "SAMPLE.SEC", grid), kDiskOk);
    // Stops at the first occupied cell, leaving its coordinates in x and y for the keys and the
    // zoom.
    for (int cell = 0; cell < kSectorSize * kSectorSize; ++cell) {
      x = cell / kSectorSize;
      y = cell % kSectorSize;
      if (IsSystemPresent(grid, x, y)) break;
    }
  }

  SectorGrid grid;
  int x = 0, y = 0;
  bool ioOk = false;
};

TEST_P(PrinterFaults, CutShortMeansIoOkFalseAndAnExactBeginning) {
  // The run without failures is the yardstick: every cut paper has to be a beginning of it.
  const std::string full = PrintRun(-1);
  ASSERT_FALSE(full.empty());
  EXPECT_TRUE(ioOk);
  int runs = 0;
  // Every count up to 16, then counts growing by a quarter: maps write thousands of times.
  for (int okWrites = 0;; okWrites = std::max(okWrites + 1, okWrites * 5 / 4), ++runs) {
    // With integer division the counts run 0 to 8, then 10, 12, 15, 18, 22 and so on.
    SCOPED_TRACE("good writes " + std::to_string(okWrites));
    const std::string paper = PrintRun(okWrites);
    ASSERT_LE(paper.size(), full.size());
    EXPECT_EQ(paper, full.substr(0, paper.size()));
    // A full-length paper means that the printer's limit was no longer reached, so larger counts
    // would show nothing new.
    if (paper.size() == full.size()) break;
    EXPECT_FALSE(ioOk);
    // Keeps the loop finite should the paper never reach its full length.
    ASSERT_LT(runs, 100);
  }
}

INSTANTIATE_TEST_SUITE_P(Printer, PrinterFaults, ::testing::ValuesIn(PrinterCases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sw::hardening
