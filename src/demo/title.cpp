// The title screen and the rolling demonstration.

#include "console/console.h"
#include "demo/demo.h"
#include "generator/generator.h"
#include "model/program_state.h"
#include "pictures/picture_tools.h"
#include "pictures/title_picture.h"
#include "platform/format.h"
#include "platform/pc.h"
#include "reports/reports.h"
#include "sectorview/sector_view.h"
#include "storage/sector_files.h"
#include "zoom/zoom.h"

namespace sw {

// Outside a demonstration the state is Off, so the key wait always leads on to the text file. In a
// running one, an interruption during the wait returns at once, with the title's video mode still
// set and the text file skipped.
void ShowTitleScreen(ProgramState& state) {
  TextConsole& console = state.pc.console;
  AnimateTitle(state);
  console.GotoXY(9, 24);
  console.Write(state.demoState != DemoState::Off ? "Press any key to interrupt"
                                                  : "Press any key to continue");
  GetKey(state);
  if (state.demoState == DemoState::Interrupted) return;
  console.SetMode(VideoMode::Text80);
  SetTextColour(state, 14);
  // ShowTextFile takes no name argument; the file to show is handed over in textFileName.
  state.textFileName = "TITLES.TXT";
  ShowTextFile(state);
}

void RollingDemonstration(ProgramState& state) {
  TextConsole& console = state.pc.console;
  ShowScreenHeader(state);
  console.WriteLine(
      "Rolling Demonstration selected\n\rThis procedure over-writes systems in memory.");
  console.WriteLine("If you want to continue, press \"Y\";\n\rPress any other key to exit.");
  GetKey(state);
  if (state.lastKey != 'Y') return;

  // Set before the first step, since the title picks its prompt by this state and the loader asks
  // no question under it.
  state.demoState = DemoState::Running;
  while (state.demoState == DemoState::Running) {
    EnterGraphicsScreen(state);
    ShowTitleScreen(state);
    // Each step is guarded separately, so an interruption in one skips the rest of the pass and
    // then ends the loop.
    if (state.demoState == DemoState::Running) RunTutorial(state);
    // The loader takes the sample sector without asking while a demonstration runs.
    if (state.demoState == DemoState::Running) LoadSector(state);
    if (state.demoState == DemoState::Running) BriefAnalysis(state, true);
    if (state.demoState == DemoState::Running) RunGridPass(state);
    if (state.demoState == DemoState::Running) GrandTour(state);
  }
  // Interrupted must not outlast the loop: a later RunTutorial from the menu would return after
  // its first chart.
  state.demoState = DemoState::Off;
}

}  // namespace sw
