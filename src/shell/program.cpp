/*
 * Carries a run from start-up to exit. RunProgramWith owns the ProgramState, lets StartUp fill it
 * from defaults, switches and questions, then hands it to MainLoop, which paints the menu, reads a
 * key and lets Dispatch call the chosen operation. The steps talk through shared fields: lastKey
 * carries the key just read, securityLevel decides which keys count, and mainMode set to kModeQuit
 * asks for the end. ConfirmQuit can withdraw that request, so the loop tests mainMode only after
 * it.
 */
#include "shell/program.h"

#include <algorithm>
#include <string>

#include "console/console.h"
#include "console/help_viewer.h"
#include "console/printer_output.h"
#include "demo/demo.h"
#include "editor/editor.h"
#include "generator/generator.h"
#include "model/program_state.h"
#include "model/security.h"
#include "options/options.h"
#include "platform/pc.h"
#include "reports/reports.h"
#include "sectorview/sector_view.h"
#include "storage/sector_files.h"
#include "zoom/zoom.h"

namespace sw {

namespace {

constexpr int kTourAnnouncementMs = 3000;

// Screen rows of the main menu's options, under the three status lines.
constexpr int kRowGenerate = 7;
// The rows follow the line breaks in WriteMainMenu: with G on 7, S falls on 8, V on 11, Z, E and D
// on 12 to 14, and Q on 20. A line added to the menu text shifts the rows below it, so these
// constants must change too.
constexpr int kRowSave = 8;
constexpr int kRowZoom = 12;
constexpr int kRowEdit = 13;
constexpr int kRowData = 14;
constexpr int kRowQuit = 20;
constexpr int kRowAfterMenu = 21;
constexpr int kQuitQuestionColumn = 20;

// Has to run before ApplySwitches and the started hook, as it would overwrite the beep, palette
// and security level they may set. NotSelected is what makes StartUp ask the display questions.
void InitialiseDefaults(ProgramState& state) {
  state.systemCount = 0;
  state.beepOn = true;
  state.beepTone = 400;
  state.graphicsActive = false;
  state.mapPrinterType = kPrinterEpsonSmall;
  state.demoState = DemoState::Off;
  state.displayPalette = DisplayPalette::NotSelected;
  state.securityLevel = 0;
}

void WriteDisclaimer(ProgramState& state) {
  TextConsole& console = state.pc.console;
  console.WriteLine("DISCLAIMER - This program does not attempt a realistic simulation");
  console.WriteLine("of astronomical processes;  it is simplified,  and heavily biased");
  console.WriteLine("towards the generation of interesting systems for science fiction");
  console.WriteLine("role playing games. It produces a \"friendly\" universe with plenty");
  console.WriteLine("of places to colonise, explore, and have adventures!\n\r");
  console.WriteLine("This program requires an IBM PC or Compatible with CGA Graphics");
  console.WriteLine("[Hercules mono cards and text cards are NOT suitable]");
  console.WriteLine("");
}

void WriteMainMenu(ProgramState& state) {
  TextConsole& console = state.pc.console;
  console.WriteLine("Press keys for program options\n\n\r[G] GENERATE new sector");
  console.WriteLine("[S] SAVE sector         [edited or generated sector]\n\r[L] LOAD old sector");
  console.WriteLine("\n\r[V] VIEW a sector       [loaded or generated sector]");
  console.WriteLine("[Z] ZOOM system details [loaded or generated system]");
  console.WriteLine("[E] EDIT solar system   [loaded or generated system]");
  console.WriteLine("[D] Sector DATA         [loaded or generated sector]");
  console.WriteLine("\n\r[T] TUTORIAL\n\r[R] ROLLING demonstration");
  console.WriteLine("\n\r[O] Special OPTIONS\n\r[Q] QUIT\n\r\n\r[I] INFORMATION         [H] HELP");
}

// The row of the main menu's option of a gated key.
int MenuRow(char key) {
  // A key without a case gets the Quit row, so a newly gated key needs its own case or its mark
  // lands on Q.
  switch (key) {
    case 'G':
      return kRowGenerate;
    case 'S':
      return kRowSave;
    case 'Z':
      return kRowZoom;
    case 'E':
      return kRowEdit;
    case 'D':
      return kRowData;
    default:
      return kRowQuit;
  }
}

// "N/A" over the bracketed key of every option the security level forbids.
void MarkForbiddenOptions(ProgramState& state) {
  const auto forbidden = [&state](const SecurityGate& gate) {
    return MenuKeyForbidden(gate.menuKey, state.securityLevel);
  };
  // With nothing forbidden, the colour and cursor stay as WriteMainMenu left them.
  if (std::none_of(kSecurityGates.begin(), kSecurityGates.end(), forbidden)) return;
  SetTextColour(state, 4);
  for (const SecurityGate& gate : kSecurityGates) {
    if (forbidden(gate)) MarkUnavailable(state, 1, MenuRow(gate.menuKey));
  }
  SetTextColour(state, 10);
  state.pc.console.GotoXY(1, kRowAfterMenu);
}

void RunGrandTour(ProgramState& state) {
  SetTextColour(state, 143);
  state.pc.console.WriteLine("PRESS ANY KEY TO INTERRUPT TOUR");
  state.pc.clock.Delay(kTourAnnouncementMs);
  state.demoState = DemoState::Running;
  GrandTour(state);
  state.demoState = DemoState::Off;
}

// Only H shows this menu again; after a zoom, a planetarium view, a tour or any other key, control
// returns to the main menu.
void ZoomMenu(ProgramState& state) {
  TextConsole& console = state.pc.console;
  bool zoomMenuAgain = false;
  do {
    zoomMenuAgain = false;
    ShowScreenHeader(state);
    console.WriteLine("Please select option:\n\r[Z] ZOOM into one solar system");
    console.WriteLine("[P] PLANETARIUM view of one solar system\n\r");
    console.WriteLine("[G] GRAND tour of sector\n\r\n[H] HELP\n\n\rAny other key for main menu");
    GetKey(state);
    switch (state.lastKey) {
      case 'G':
        RunGrandTour(state);
        break;
      case 'Z':
        ZoomSystem(state, ZoomEntry::SelectSystem);
        break;
      case 'P':
        PlanetariumView(state, ZoomEntry::SelectSystem);
        break;
      case 'H':
        ShowHelp(state, "ZOOM MENU", " GZP");
        zoomMenuAgain = true;
        break;
      default:
        break;
    }
  } while (zoomMenuAgain);
}

void RequestQuit(ProgramState& state) {
  // Setting kModeQuit is only a request, which ConfirmQuit still puts to the user. A closed gate
  // demands the code word first, and a wrong one leaves mainMode alone, so the main loop goes on.
  if (!IsClosed(Gate::Quit, state.securityLevel)) {
    state.mainMode = kModeQuit;
    return;
  }
  state.pc.console.Write("Please enter password to end the program :");
  ReadCodeWord(state);
  if (state.enteredCode == state.codeWord) {
    state.mainMode = kModeQuit;
  } else {
    state.pc.console.WriteLine("sorry - that is not the correct code");
  }
}

void Dispatch(ProgramState& state) {
  // The N/A marks do not stop a key, so the gate is tested again here; a forbidden key does
  // nothing and the menu is drawn afresh.
  if (MenuKeyForbidden(state.lastKey, state.securityLevel)) return;
  switch (state.lastKey) {
    case 'G':
      // The mode is set before RunGridPass, which generates or redraws according to mainMode. The
      // empty chart comes before PlaceSystems, which is given ChartDisplay() to show its work.
      state.mainMode = kModeGenerate;
      DrawSectorChart(state);
      PlaceSystems(state, ChartDisplay());
      RunGridPass(state);
      break;
    case 'S':
      SaveSector(state);
      break;
    case 'L':
      LoadSector(state);
      break;
    case 'V':
      ViewSector(state);
      break;
    case 'Z':
      // Checked before the submenu opens, so its zoom, planetarium and tour choices start with at
      // least one system.
      if (state.systemCount > 0) {
        ZoomMenu(state);
      } else {
        ShowNoSectorWarning(state);
      }
      break;
    case 'E':
      EditSystem(state);
      break;
    case 'D':
      SectorDataMenu(state);
      break;
    case 'T':
      RunTutorial(state);
      break;
    case 'R':
      RollingDemonstration(state);
      break;
    case 'O':
      OptionsMenu(state);
      break;
    case 'Q':
      RequestQuit(state);
      break;
    case 'I':
      // Reopens the help until it returns with a space in lastKey. On entry lastKey is still I,
      // and the test comes after the first showing.
      do {
        ShowHelp(state, "INFO", " UASGPFRVB12345");
      } while (state.lastKey != ' ');
      break;
    case 'H':
      ShowHelp(state, "MAIN MENU", " GSLVZEDTROQI");
      break;
    default:
      break;
  }
}

void ConfirmQuit(ProgramState& state) {
  TextConsole& console = state.pc.console;
  console.GotoXY(kQuitQuestionColumn, kRowQuit);
  SetTextColour(state, 140);
  console.Write("Are you SURE you want to quit?");
  SetTextColour(state, 14);
  GetKey(state);
  if (state.lastKey != 'Y') {
    console.GotoXY(kQuitQuestionColumn, kRowQuit);
    // The 30 blanks match the question's 30 characters and clear columns 20 to 49 of the Quit row.
    console.WriteLine(std::string(30, ' '));
    state.mainMode = 0;
  }
}

}  // namespace

StartUpFlags ApplySwitches(ProgramState& state) {
  StartUpFlags flags;
  // Later switches win: "M1 C" ends in Colour. Whole arguments are compared, so "/S" matches
  // nothing.
  for (const std::string& argument : state.pc.args) {
    if (argument == "S" || argument == "s") {
      state.beepOn = false;
    } else if (argument == "C" || argument == "c") {
      state.displayPalette = DisplayPalette::Colour;
    } else if (argument == "M1" || argument == "m1") {
      state.displayPalette = DisplayPalette::Mono1;
    } else if (argument == "M2" || argument == "m2") {
      state.displayPalette = DisplayPalette::Mono2;
    } else if (argument == "P" || argument == "p") {
      flags.skipPrinterSetup = true;
    } else if (argument == "T" || argument == "t") {
      flags.skipTitle = true;
    }
  }
  return flags;
}

bool StartUp(ProgramState& state, const ProgramHooks& hooks) {
  TextConsole& console = state.pc.console;
  InitialiseDefaults(state);
  const StartUpFlags flags = ApplySwitches(state);
  // RunProgram passes empty hooks, and calling an empty std::function throws, hence the test. A
  // palette set by the hook also skips the display questions below.
  if (hooks.started) hooks.started(state);
  ShowScreenHeader(state);
  WriteDisclaimer(state);

  if (state.displayPalette == DisplayPalette::NotSelected) {
    console.WriteLine(
        "IF YOU DO NOT HAVE SUITABLE GRAPHICS, PRESS \"X\" TO EXIT!!!\n\ror press any other key "
        "to continue");
    GetKey(state);
    if (state.lastKey == 'X') return false;
    console.WriteLine(
        "\n\rDo you have a colour monitor - Press \"N\" if no, or another\n\rkey to continue");
    GetKey(state);
    // N gives Mono1 and any other key Colour; Mono2 is not offered here and has its own switch,
    // M2.
    state.displayPalette = state.lastKey == 'N' ? DisplayPalette::Mono1 : DisplayPalette::Colour;
  }
  console.WriteLine("");

  if (!flags.skipPrinterSetup) {
    console.WriteLine(
        "Set-up may be required for your [Epson-compatible] printer:\n\rPress \"Y\" to set up");
    GetKey(state);
    if (state.lastKey == 'Y') PrinterSetUp(state);
  }

  EnterGraphicsScreen(state);
  state.ReportMode = ReportKind::Interactive;
  // The title screen draws from the random source's initial seed; the clock seeds it only after.
  if (!flags.skipTitle) ShowTitleScreen(state);
  state.random.SeedFromClock(state.pc.clock);
  return true;
}

void MainLoop(ProgramState& state) {
  do {
    ShowScreenHeader(state);
    WriteMainMenu(state);
    MarkForbiddenOptions(state);
    GetKey(state);
    Dispatch(state);
    if (state.mainMode == kModeQuit) ConfirmQuit(state);
  } while (state.mainMode != kModeQuit);
}

int RunProgram(Pc& pc) {
  return RunProgramWith(pc, {});
}

int RunProgramWith(Pc& pc, const ProgramHooks& hooks) {
  // A local of this function, so a reference kept by the started hook is dead once the run
  // returns.
  ProgramState state(pc);
  if (!StartUp(state, hooks)) return 0;
  if (!pc.startSectorFile.empty()) LoadSectorFile(state, pc.startSectorFile);
  MainLoop(state);
  // Sets the window to the full text screen first, so that the clearing is not confined to a
  // smaller window left by an earlier screen.
  pc.console.SetWindow(1, 1, kTextColumns, kTextRows);
  pc.console.ClearScreen();
  return 0;
}

}  // namespace sw
