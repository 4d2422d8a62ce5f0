// The program's modes and outcomes by name: the values that its mode and outcome fields take and
// the small arguments that choose how an operation runs.
#pragma once

namespace sw {

// selectionStatus: how the system selection ended (and, while its menu runs, the key chosen).
// The zoom screen starts with Left and takes a preselected cell as CellChosen.
enum class SelectionStatus {
  Left = 0,        // the menu was left without a system
  ScanChosen = 1,  // S: a quick scan of the sector, then the menu again
  MoveChosen = 2,  // M: the cursor on the chart
  CellChosen = 3,  // a cell is chosen (while the menu runs: the coordinate entry)
  HelpChosen = 4,  // H
  NoKeyYet = 9,    // the menu waits for its key
};

// What the selection chooses a system for: the word of its title, and whether an empty cell is
// refused (only for the zoom screen).
enum class SelectionPurpose {
  Zoom = 1,        // the zoom screen and the planetarium ("MAPPING", "CHART")
  Editing = 2,     // the system editor
  Statistics = 3,  // the data menu's printed details of one system
  Distances = 5,   // the distance table from the chosen system
};

// ReportMode: how the zoom screen presents each body. The name is the program's own.
enum class ReportKind {
  Interactive = -1,  // shown on the screen, one key per body
  Printed = 3,       // printed while the data menu runs: no key, nothing cleared or framed
};

// demoState: while the grand tour or the rolling demonstration runs, every key wait is a pause.
enum class DemoState {
  Off = 0,
  Running = 1,
  Interrupted = 2,  // a key was pressed during a pause; the demonstration ends
};

// How ZoomSystem (and the planetarium) find their system.
enum class ZoomEntry {
  SelectSystem = 0,  // through the system selection
  CurrentCell = 1,   // the cell (cellX, cellY) is already chosen
};

// The kinds of ShowFileWarning.
enum class FileWarning {
  SectorLoad = 1,  // "Unable to load sector file"
  SectorSave = 2,  // "Unable to save sector file"
  TextFile = 3,    // a text file (textFileName) that cannot be read
  HelpFile = 4,    // the help file SW.HLP
};

}  // namespace sw
