// The program-wide state through which every operation communicates: the sector in memory, the
// current cell and record, the settings, the mode and outcome fields and the random source.
// Operations receive one ProgramState; its `pc` is the machine they run on.
#pragma once

#include <cstdint>
#include <vector>

#include "model/bounded_text.h"
#include "model/editor_state.h"
#include "model/modes.h"
#include "model/random_source.h"
#include "model/sector.h"
#include "model/stars.h"
#include "model/zoom_state.h"

namespace sw {

class Pc;

enum class DisplayPalette { Mono1 = 0, Mono2 = 1, Colour = 2, NotSelected = 3 };

inline constexpr int kCodeWordCapacity = 20;
inline constexpr int kSectorNameCapacity = 15;
inline constexpr int kTextFileNameCapacity = 12;

// Values of mainMode.
inline constexpr int kModeGenerate = 1;
inline constexpr int kModeScan = 2;
inline constexpr int kModeQuit = 9;

// Values of mapPrinterType.
inline constexpr int kPrinterEpsonLarge = 0;
inline constexpr int kPrinterGeneric = 1;
inline constexpr int kPrinterPlotter = 2;
inline constexpr int kPrinterEpsonSmall = 3;

struct ProgramState {
  explicit ProgramState(Pc& machine) : pc(machine) {}

  Pc& pc;

  // The sector and the current system.
  SectorGrid grid;
  int cellX = 0, cellY = 0, cellZ = 0;
  int systemCount = 0;
  SystemRecord workRecord;
  int starCount = 0;
  CurrentStar currentStar;

  // Key input.
  char lastKey = 0;

  // Settings.
  bool beepOn = true;
  int beepTone = 400;
  DisplayPalette displayPalette = DisplayPalette::NotSelected;
  bool graphicsActive = false;
  DemoState demoState = DemoState::Off;
  BoundedText<kCodeWordCapacity> codeWord;
  int securityLevel = 0;
  BoundedText<kCodeWordCapacity> enteredCode;
  int mapPrinterType = kPrinterEpsonSmall;
  int pageLength = 0;

  // Modes and outcomes.
  ReportKind ReportMode = ReportKind::Interactive;
  bool IoOk = false;
  int mainMode = 0;
  SelectionStatus selectionStatus = SelectionStatus::Left;

  // The text file that ShowTextFile displays; set by its callers.
  BoundedText<kTextFileNameCapacity> textFileName;

  RandomSource random;
  EditorState editor;  // the system editor

  // Drawing state of the sector chart and the system strip.
  int stripX = 0;      // pixel position of the slot being drawn: 17 x slot number
  int planetType = 0;  // the planet type digit being drawn (the generator sets and reads it too)
  std::vector<std::uint8_t> markerBackground;  // the 21 x 21 chart area under the map cursor

  ZoomState zoom;
};

// Sets cellZ from the z digit (position 3) of the current cell's record.
void ReadCellZ(ProgramState& state);

}  // namespace sw
