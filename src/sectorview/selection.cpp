/*
 * Runs the menu in which the user picks one cell of the sector grid, by typing coordinates or by
 * moving over the map. SelectSystem loops: ShowMenu paints the options, ReadMenuKey turns a key
 * into a SelectionStatus, and the switch acts on it until a cell is chosen or the user leaves. The
 * result travels in ProgramState, where cellX and cellY hold the cell and selectionStatus tells
 * the caller how the menu ended.
 */
#include "sectorview/selection.h"

#include <string>

#include "console/console.h"
#include "console/help_viewer.h"
#include "generator/generator.h"
#include "model/program_state.h"
#include "model/sector.h"
#include "platform/pc.h"
#include "sectorview/sector_view.h"

namespace sw {
namespace {

// Values of selectionStatus while the menu runs and when it returns.

constexpr std::size_t kCoordinateLineCapacity = 80;
constexpr int kRejectPauseMs = 1000;

// For Zoom the word depends on planetariumOn, so that flag has to be set before SelectSystem is
// called.
std::string_view TitleWord(const ProgramState& state, SelectionPurpose purpose) {
  switch (purpose) {
    case SelectionPurpose::Zoom:
      return state.zoom.planetariumOn ? "CHART" : "MAPPING";
    case SelectionPurpose::Editing:
      return "EDITING";
    case SelectionPurpose::Statistics:
      return "STATISTICS";
    case SelectionPurpose::Distances:
      return "DISTANCES [from selected system]";
    default:
      return "";
  }
}

void ShowMenu(ProgramState& state, SelectionPurpose purpose) {
  TextConsole& console = state.pc.console;
  state.mainMode = kModeScan;  // a scan from this menu redraws and never generates
  ShowScreenHeader(state);
  SetTextColour(state, 10);
  console.Write("            SOLAR SYSTEM ");
  console.WriteLine(TitleWord(state, purpose));
  SetTextColour(state, 14);
  console.WriteLine("[S] Quick SCAN through sector before choosing");
  console.WriteLine("[M] MOVE around sector and choose system");
  console.WriteLine("[C] Select system by COORDINATES");
  console.WriteLine("\n\r[X] eXit to main menu\n\n\r[H] HELP");
}

void ReadMenuKey(ProgramState& state) {
  // The reset matters: when SelectSystem comes round again the previous choice is still stored and
  // would end this wait at once. A key outside the five changes nothing and the wait goes on.
  state.selectionStatus = SelectionStatus::NoKeyYet;
  while (state.selectionStatus == SelectionStatus::NoKeyYet) {
    GetKey(state);
    switch (state.lastKey) {
      case 'X':
        state.selectionStatus = SelectionStatus::Left;
        break;
      case 'S':
        state.selectionStatus = SelectionStatus::ScanChosen;
        break;
      case 'M':
        state.selectionStatus = SelectionStatus::MoveChosen;
        break;
      case 'C':
        state.selectionStatus = SelectionStatus::CellChosen;
        break;
      case 'H':
        state.selectionStatus = SelectionStatus::HelpChosen;
        break;
      default:
        break;
    }
  }
}

// One coordinate character: below "0" (or missing) keeps the value, above "9" makes the entry
// invalid, a digit gives the value.
bool ReadCoordinate(const std::string& line, std::size_t index, int& value) {
  // A short line leaves the rest as it was: from cell (2, 5), "7" gives (7, 5), " 4" gives (2, 4)
  // and an empty line gives (2, 5) again.
  if (index >= line.size()) return true;
  const auto c = static_cast<unsigned char>(line[index]);
  if (c < '0') return true;
  if (c > '9') return false;
  value = c - '0';
  return true;
}

// Reads lines until one is a valid entry; an invalid entry changes neither coordinate.
void EnterCoordinates(ProgramState& state) {
  SetTextColour(state, 12);
  state.pc.console.WriteLine("Enter first two digits of location code");
  state.pc.console.WriteLine("As shown in bottom left under sun");
  SetTextColour(state, 9);
  for (;;) {
    const std::string line = state.pc.keyboard.ReadLine(kCoordinateLineCapacity);
    // Works on copies because the first character is taken before the second is checked: with
    // "3A", x is already 3 when the A is refused.
    int x = state.cellX;
    int y = state.cellY;
    if (ReadCoordinate(line, 0, x) && ReadCoordinate(line, 1, y)) {
      state.cellX = x;
      state.cellY = y;
      return;
    }
  }
}

}  // namespace

void SelectSystem(ProgramState& state, SelectionPurpose purpose) {
  if (state.systemCount == 0) {
    ShowNoSectorWarning(state);
    return;
  }
  for (;;) {
    ShowMenu(state, purpose);
    ReadMenuKey(state);
    switch (state.selectionStatus) {
      case SelectionStatus::Left:
        return;
      case SelectionStatus::HelpChosen:
        ShowHelp(state, "MOVE MENU", " SMCX");
        break;
      case SelectionStatus::ScanChosen:
        RunGridPass(state);
        break;
      case SelectionStatus::MoveChosen:
        ViewSector(state);
        // The cursor may have stopped on an empty cell. The menu then comes back whatever the
        // purpose, while typed coordinates may name an empty cell for every purpose but Zoom.
        if (IsSystemPresent(state.grid, state.cellX, state.cellY)) {
          state.selectionStatus = SelectionStatus::CellChosen;
          return;
        }
        break;
      default: {  // coordinates
        EnterCoordinates(state);
        TextConsole& console = state.pc.console;
        console.WriteLine(" System location " + std::to_string(state.cellX) +
                          std::to_string(state.cellY));
        if (IsSystemPresent(state.grid, state.cellX, state.cellY) ||
            purpose != SelectionPurpose::Zoom) {
          state.selectionStatus =
              SelectionStatus::CellChosen;  // other purposes may choose an empty cell
          return;
        }
        SetTextColour(state, 143);
        console.WriteLine("No system at these coordinates - try again");
        SetTextColour(state, 14);
        // Holds the message for a second, since the loop goes straight back to ShowMenu.
        state.pc.clock.Delay(kRejectPauseMs);
        break;
      }
    }
  }
}

}  // namespace sw
