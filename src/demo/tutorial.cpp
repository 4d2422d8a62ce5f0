// The tutorial: six text files with live demonstrations between them, on the sector chart, in the
// system strip, in the planetarium view and in the zoom screen.
#include <string>

#include "console/console.h"
#include "demo/demo.h"
#include "model/program_state.h"
#include "model/sector.h"
#include "platform/pc.h"
#include "sectorview/sector_view.h"
#include "zoom/zoom.h"

namespace sw {

namespace {

// The example systems are shown in cell (2, 4) at height 6.
constexpr int kExampleX = 2;
constexpr int kExampleY = 4;

// A G5 star with asteroids in orbit 3, planets in orbits 5, 6, 7, 9, 11, 13, 14 and 15 and a
// dust cloud in orbit 16.
constexpr std::string_view kFirstExample = "246G5    0   2 1 4   5   6   7 8 9 S   ";
// A binary pair whose character of code 10 stands for an A0 and an M0 star.
const std::string kSecondExample =
    std::string("246*") + '\n' + "    4 0 2 3 9 0 3 3       0       ";

// Keeps the user's record of the example cell and puts it back on every way out.
class ExampleCellGuard {
 public:
  explicit ExampleCellGuard(SectorGrid& grid)
      : cell_(grid.At(kExampleX, kExampleY)), kept_(cell_) {}
  ~ExampleCellGuard() { Restore(); }
  void Restore() { cell_ = kept_; }
  ExampleCellGuard(const ExampleCellGuard&) = delete;
  ExampleCellGuard& operator=(const ExampleCellGuard&) = delete;

 private:
  SystemRecord& cell_;
  SystemRecord kept_;
};

void ShowFile(ProgramState& state, std::string_view name) {
  state.textFileName = name;
  ShowTextFile(state);
}

void FullScreenWindow(Graphics& graphics) {
  graphics.SetWholeScreenWindow();
}

}  // namespace

void RunTutorial(ProgramState& state) {
  TextConsole& console = state.pc.console;
  Graphics& graphics = state.pc.graphics;

  console.ClearScreen();
  ShowFile(state, "SWINS1.TXT");

  // The empty chart.
  console.GotoXY(5, 10);
  EnterGraphicsScreen(state);
  DrawSectorChart(state);
  console.WriteLine("");
  console.WriteLine("Star grid used in this program:\n\r Each square is a light-year across");
  console.WriteLine(" A total of 1000 cubic light years");
  GetKey(state);
  if (state.demoState == DemoState::Interrupted) return;

  // One system on the chart.
  ExampleCellGuard guard(state.grid);
  state.grid.At(kExampleX, kExampleY) = kFirstExample;
  state.cellX = kExampleX;
  state.cellY = kExampleY;
  ReadCellZ(state);
  DrawSystemMarker(state);
  console.WriteLine("This system is at coordinates 2,4,6");
  GetKey(state);
  if (state.demoState == DemoState::Interrupted) return;

  // Its strip.
  console.WriteLine("");
  FullScreenWindow(graphics);
  DrawSystemStrip(state);
  graphics.SetWindow(0, 33, kScreenWidth - 1, kScreenHeight - 1);
  graphics.ClearWindow();
  FullScreenWindow(graphics);
  ShowFile(state, "SWINS2.TXT");

  // The strip of a binary pair, and the symbols of a black hole and a protostar beside the text.
  console.ClearScreen();
  state.grid.At(kExampleX, kExampleY) = kSecondExample;
  DrawSystemStrip(state);
  graphics.SetWindow(300, 33, 315, 66);
  DrawBlackHole(state);
  graphics.SetWindow(300, 66, 315, 99);
  DrawProtostar(state);
  FullScreenWindow(graphics);
  console.GotoXY(1, 5);
  ShowFile(state, "SWINS3.TXT");

  console.SetMode(VideoMode::Text80);
  console.GotoXY(1, 1);
  ShowFile(state, "SWINS4.TXT");

  console.ClearScreen();
  console.GotoXY(1, 1);
  ShowFile(state, "SWINS5.TXT");
  console.ClearScreen();

  // "S" at the end of the fifth file skips the live views.
  if (state.lastKey != 'S') {
    PlanetariumView(state, ZoomEntry::CurrentCell);
    if (state.lastKey != 'X') ZoomSystem(state, ZoomEntry::CurrentCell);
  }

  console.SetMode(VideoMode::Text80);
  console.ClearScreen();
  ShowFile(state, "SWINS6.TXT");

  guard.Restore();
  console.ClearScreen();
}

}  // namespace sw
