#include "editor/editor.h"

#include <string>

#include "console/console.h"
#include "console/help_viewer.h"
#include "generator/generator.h"
#include "model/program_state.h"
#include "model/sector.h"
#include "platform/pc.h"
#include "sectorview/sector_view.h"
#include "sectorview/selection.h"
#include "zoom/zoom.h"

namespace sw {

namespace {

constexpr std::size_t kZPosition = 3;
constexpr std::size_t kPrimaryPosition = 4;
constexpr std::size_t kRestrictionPosition = kRecordLength;  // the mark of a restricted system

// Graphics colours of the editor's texts and orbit labels.
constexpr int kMenuColour = 2;
constexpr int kStarTableColour = 1;
constexpr int kLabelColour = 3;

// The menu area below the strip, and where its text starts.
constexpr int kMenuTop = 33;
constexpr int kMenuTextColumn = 6;
constexpr int kMenuTextRow = 6;

SystemRecord& CellRecord(ProgramState& state) {
  return state.grid.At(state.cellX, state.cellY);
}

bool CellHoldsSystem(const ProgramState& state) {
  return IsSystemPresent(state.grid, state.cellX, state.cellY);
}

// Position of the first character of orbit n's slot.
std::size_t OrbitPosition(int orbit) {
  return static_cast<std::size_t>(2 * orbit + 4);
}

// Replaces `count` characters at `position` by `text`. A record shorter than the position is
// first padded with spaces, so that the text lands at its own position and never at the end of
// a short record (where it would stand for another slot).
void WriteAt(SystemRecord& record, std::size_t position, std::size_t count, std::string_view text) {
  DeleteText(record, position, count);
  if (record.size() + 1 < position) {
    std::string padded = record.str();
    padded.resize(position - 1, ' ');
    record = padded;
  }
  InsertText(record, position, text);
}

void WriteLine(ProgramState& state, std::string_view text) {
  state.pc.console.WriteLine(text);
}

// Clears the graphics window below the strip (and the text cells over it) and puts the text
// cursor at the start of the menu text.
void ClearMenuArea(ProgramState& state) {
  Pc& pc = state.pc;
  pc.graphics.SetWindow(0, kMenuTop, kScreenWidth - 1, kScreenHeight - 1);
  pc.graphics.ClearWindow();
  TextConsole& console = pc.console;
  console.SetWindow(1, kMenuTextRow, console.Columns(), console.Rows());
  console.ClearScreen();
  console.SetWindow(1, 1, console.Columns(), console.Rows());
  console.GotoXY(kMenuTextColumn, kMenuTextRow);
}

// The three digits x, y and a random z as the cell's record, then a new system from them.
void CreateRandomSystem(ProgramState& state) {
  std::string digits;
  digits += static_cast<char>('0' + state.cellX);
  digits += static_cast<char>('0' + state.cellY);
  digits += static_cast<char>('0' + state.random.RandomInt(10));
  CellRecord(state) = digits;
  ReadCellZ(state);
  GenerateSystem(state, ChartDisplay());
}

// The orbit numbers over the strip's slots: 0 over the primary, then 1 to 17.
void DrawOrbitLabels(ProgramState& state) {
  constexpr int kLabelRow = 3;
  for (int n = 0; n <= kOrbitCount; ++n) {
    const int x = 17 * n + 5;
    if (n < 10) {
      DrawDigitGlyph(state, x, kLabelRow, n, kLabelColour);
    } else {
      DrawDigitGlyph(state, x, kLabelRow, 1, kLabelColour);
      DrawDigitGlyph(state, x + 5, kLabelRow, n - 10, kLabelColour);
    }
  }
}

EditorAction ActionForKey(char key) {
  switch (key) {
    case 'P':
      return EditorAction::Primary;
    case 'O':
      return EditorAction::Orbit;
    case 'Z':
      return EditorAction::Z;
    case 'D':
      return EditorAction::Delete;
    case 'G':
      return EditorAction::Generate;
    case 'M':
      return EditorAction::Maps;
    case 'C':
    case 'L':
      return EditorAction::Cancel;
    case 'X':
      return EditorAction::Exit;
    case 'S':
      return EditorAction::Security;
    default:
      return EditorAction::Help;
  }
}

// One pass of the edit menu: the strip with its labels and the menu text; reads the action.
void ShowEditMenu(ProgramState& state) {
  Pc& pc = state.pc;
  EnterGraphicsScreen(state);
  state.editor.EditAction = EditorAction::Help;
  // Both strip drawings copy the record into workRecord; so does this, for the mark below.
  state.workRecord = CellRecord(state);
  if (CellHoldsSystem(state)) {
    ReadCellZ(state);
    DrawSystemStrip(state);
  } else {
    DrawStripFrame(state);
  }
  DrawOrbitLabels(state);

  pc.graphics.SetWindow(0, kMenuTop, kScreenWidth - 1, kScreenHeight - 1);
  pc.console.GotoXY(kMenuTextColumn, kMenuTextRow);
  pc.console.SetTextColour(kMenuColour);
  const bool restricted = IsRestricted(state.workRecord);

  WriteLine(state,
            "Press keys to choose options\n\n\r[P] Edit PRIMARY star\n\r[O] Change ORBITING "
            "planet / star");
  WriteLine(state,
            "[Z] Change Z-COORDINATE\n\r\n\r[D] DELETE system\n\r[G] GENERATE a new system here");
  pc.console.Write("[S] Change SECURITY to ");
  WriteLine(state, restricted ? "clear" : "RESTRICTED");
  WriteLine(state, "\n\r[M] Look at detailed MAPS");
  WriteLine(state, "\n\r[C] CANCEL all changes\n\r[X] eXit [accept changes]\n\n\r[H] HELP");

  GetKey(state);
  state.editor.EditAction = ActionForKey(state.lastKey);
}

void EditPrimary(ProgramState& state) {
  state.editor.done = false;
  ChooseStarType(state, false);
  WriteAt(CellRecord(state), kPrimaryPosition, 2, state.editor.ReplacementCode);
}

void EditOrbit(ProgramState& state) {
  EditorState& editor = state.editor;
  TextConsole& console = state.pc.console;
  editor.orbitNumber = -1;
  ClearMenuArea(state);
  WriteLine(state, "Press planet number, 1 to 9\n\ror A to H for planets 10 to 17");
  while (editor.orbitNumber < 0) {
    GetKey(state);
    const char key = state.lastKey;
    if (key >= '1' && key <= '9') editor.orbitNumber = key - '0';
    if (key >= 'A' && key <= 'H') editor.orbitNumber = key - 55;
  }

  ClearMenuArea(state);
  console.Write("Planet/Star " + std::to_string(editor.orbitNumber));
  WriteLine(state, " selected");
  WriteLine(state, "Press for replacement:\n\r<Space bar> = nothing\n\r   0 = Asteroids");
  WriteLine(state, "   1 = Earth-like\n\r   2 = Poison atmosphere\n\r   3 = Airless, cratered");
  WriteLine(state,
            "   4 = Airless, mountainous\n\r   5 = Airless, icy\n\r 6-7 = Gas giant [no rings]:");
  WriteLine(state,
            " 8-9 = Ringed gas giant:\n\r [7 & 9 are bigger than 6 & 8]\n\r   A = Companion star:");
  WriteLine(state, "   Q = Ringworld (poison)\n\r   R = Ringworld (oxygen)\n\r   S = Dust cloud");

  editor.done = false;
  while (!editor.done) {
    GetKey(state);
    const char key = state.lastKey;
    if ((key >= '0' && key <= '9') || key == ' ' || key == 'Q' || key == 'R' || key == 'S') {
      ReplaceOrbitSymbol(state);
    } else if (key == 'A') {
      ChooseStarType(state, true);
      WriteAt(CellRecord(state), OrbitPosition(editor.orbitNumber), 2, editor.ReplacementCode);
    }
  }
}

void EditZ(ProgramState& state) {
  ClearMenuArea(state);
  WriteLine(state, "Enter new Z-Coordinate, 0 to 9");
  do {
    GetKey(state);
  } while (state.lastKey < '0' || state.lastKey > '9');
  WriteAt(CellRecord(state), kZPosition, 1, std::string(1, state.lastKey));
}

void DeleteSystem(ProgramState& state) {
  ClearMenuArea(state);
  WriteLine(state,
            "Delete System: Are you sure (Y/N)\n\rIf you do this, only options\n\r[G] GENERATE a "
            "new system,");
  WriteLine(state, "[L] LOSE all changes, or\n\r[X] eXit     will work!!");
  GetKey(state);
  if (state.lastKey == 'Y') CellRecord(state) = "   ";
}

void GenerateAgain(ProgramState& state) {
  ClearMenuArea(state);
  WriteLine(state,
            "Generate a random system?\n\rAre you sure (Y/N)??\n\rYou will lose all edits!!");
  GetKey(state);
  if (state.lastKey == 'Y') CreateRandomSystem(state);
}

void ToggleRestriction(ProgramState& state) {
  SystemRecord& record = CellRecord(state);
  WriteAt(record, kRestrictionPosition, 1, IsRestricted(record) ? " " : "*");
}

void CarryOutAction(ProgramState& state) {
  const EditorAction action = state.editor.EditAction;
  // An empty record (after D) takes only generate, cancel, exit and help.
  const bool needsSystem = action == EditorAction::Primary || action == EditorAction::Orbit ||
                           action == EditorAction::Z || action == EditorAction::Delete ||
                           action == EditorAction::Maps || action == EditorAction::Security;
  if (needsSystem && !CellHoldsSystem(state)) return;
  switch (action) {
    case EditorAction::Primary:
      EditPrimary(state);
      break;
    case EditorAction::Orbit:
      EditOrbit(state);
      break;
    case EditorAction::Z:
      EditZ(state);
      break;
    case EditorAction::Delete:
      DeleteSystem(state);
      break;
    case EditorAction::Generate:
      GenerateAgain(state);
      break;
    case EditorAction::Maps:
      ZoomSystem(state, ZoomEntry::CurrentCell);
      break;
    case EditorAction::Cancel:
      CellRecord(state) = state.editor.EditBackup;
      break;
    case EditorAction::Security:
      ToggleRestriction(state);
      break;
    case EditorAction::Help:
      ShowHelp(state, "EDIT MENU", " POZDGSMCX");
      break;
    case EditorAction::Exit:
      break;
  }
}

}  // namespace

void DeleteText(SystemRecord& record, std::size_t position, std::size_t count) {
  if (position < 1 || position > record.size()) return;
  std::string text = record.str();
  text.erase(position - 1, count);
  record = text;
}

void InsertText(SystemRecord& record, std::size_t position, std::string_view text) {
  std::string result = record.str();
  const std::size_t at = position < 1 ? 0 : std::min(position - 1, result.size());
  result.insert(at, text);
  record = result;  // keeps the first 40 characters
}

void EditSystem(ProgramState& state) {
  if (state.systemCount == 0) {
    ShowNoSectorWarning(state);
    return;
  }
  SelectSystem(state, SelectionPurpose::Editing);
  if (state.selectionStatus != SelectionStatus::CellChosen) return;
  EditChosenCell(state);
}

void EditChosenCell(ProgramState& state) {
  EnterGraphicsScreen(state);
  state.workRecord = CellRecord(state);
  state.editor.EditBackup = CellRecord(state);
  state.pc.graphics.ClearWindow();
  // An empty cell gets a random system at once; the backup still holds the empty record.
  if (!CellHoldsSystem(state)) CreateRandomSystem(state);
  // Creating, deleting, generating and cancelling change the number of systems in memory, which
  // the status line shows and every operation that needs a sector checks.
  state.systemCount = CountSystems(state.grid);

  do {
    ShowEditMenu(state);
    CarryOutAction(state);
    state.systemCount = CountSystems(state.grid);
  } while (state.editor.EditAction != EditorAction::Exit);
}

void ChooseStarType(ProgramState& state, bool companion) {
  TextConsole& console = state.pc.console;
  ClearMenuArea(state);
  WriteLine(state, "Press keys to select star type\n\ras follows [most stars are in");
  WriteLine(state, "the astronomical main sequence;\n\rsee documentation for details.]");
  console.SetTextColour(kStarTableColour);
  WriteLine(state, "Star type B0 B5 A0 A5 F0 F5 G0\n\rKey        A  B  C  D  E  F  G");
  WriteLine(state, "");
  WriteLine(state, "Star type G5 K0 K5 M0 M5 M9 DG\n\rKey        H  I  J  K  L  M  N");
  WriteLine(state, "");
  if (!companion) {
    WriteLine(
        state,
        "or \"O\" for a binary pair\n\r   \"P\" for a black hole\n\r   \"Q\" for a proto-star");
    WriteLine(state, "");
    console.SetTextColour(kMenuColour);
    WriteLine(state,
              "Editing primary does not change\n\rother planets and stars: they\n\rshould be "
              "edited to suit the");
    WriteLine(state, "new sun!");
  } else {
    console.SetTextColour(kMenuColour);
    WriteLine(state,
              "Try to avoid a secondary star\n\rthat`s larger than the primary.\n\rOxygen worlds "
              "aren`t likely in");
    WriteLine(state, "any form of multi-star system!");
  }

  std::string code;
  while (code.empty()) {
    GetKey(state);
    const char key = state.lastKey;
    if (key >= 'A' && key <= 'N') {
      code = StarTypeCodes[static_cast<std::size_t>(key - 'A')].code;
    } else if (!companion && key == 'O') {
      code = {'*', static_cast<char>(10 + state.random.RandomInt(40))};
    } else if (!companion && key == 'P') {
      code = "( ";
    } else if (!companion && key == 'Q') {
      code = ") ";
    }
  }
  state.editor.ReplacementCode = code;
  state.editor.done = true;
}

void ReplaceOrbitSymbol(ProgramState& state) {
  // Without a chosen orbit there is no slot to change (and the coordinates must stay).
  const int orbit = state.editor.orbitNumber;
  if (orbit >= 1 && orbit <= kOrbitCount)
    CellRecord(state).SetAt(OrbitPosition(orbit), state.lastKey);
  state.editor.done = true;
}

}  // namespace sw
