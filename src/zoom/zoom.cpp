#include "zoom/zoom.h"

#include <cmath>
#include <cstdint>
#include <numbers>

#include "console/console.h"
#include "console/printer_output.h"
#include "model/program_state.h"
#include "model/security.h"
#include "pictures/belt_pictures.h"
#include "pictures/orbit_map.h"
#include "pictures/picture_tools.h"
#include "pictures/planet_pictures.h"
#include "pictures/star_pictures.h"
#include "platform/format.h"
#include "platform/graphics.h"
#include "platform/pc.h"
#include "sectorview/sector_view.h"
#include "sectorview/selection.h"
#include "zoom/map_view.h"
#include "zoom/panels.h"
#include "zoom/zoom_printing.h"
#include "zoom/zoom_steps.h"

namespace sw {

namespace {

int DigitValue(char c) {
  return c >= '0' && c <= '9' ? c - '0' : 0;
}

bool Interactive(const ProgramState& state) {
  return state.ReportMode == ReportKind::Interactive && !state.zoom.planetariumOn;
}

// The end of a zoom that ran its course (or found nothing to show).
void EndZoom(ProgramState& state) {
  state.selectionStatus = SelectionStatus::Left;
  state.random.SeedFromClock(state.pc.clock);
  if (!state.zoom.planetariumOn && state.ReportMode != ReportKind::Printed) {
    state.pc.console.SetMode(VideoMode::Text80);
  }
}

enum class SlotOutcome { Next, EndZoom };

SlotOutcome ShowSlot(ProgramState& state, const BodyPrinter& printBody) {
  ZoomState& z = state.zoom;
  PrepareBody(state);

  if (Interactive(state)) {
    if (z.zoomSlot == 0) {
      DrawCentreBox(state);
    } else {
      DrawOrbitSketch(state);
    }
    if (z.slotSymbol == '*') {
      ShowPairPanel(state);
    } else if (z.slotSymbol == '(') {
      ShowNoDataPanel(state);
    } else {
      ShowBodyPanel(state);
    }
    GetKey(state);
    if (state.demoState == DemoState::Interrupted) return SlotOutcome::EndZoom;
  } else if (z.planetariumOn) {
    if (z.zoomSlot == 0) {
      DrawOrbitMapCentre(state);
    } else {
      DrawOrbitMapBody(state);
    }
    // The planetarium reads no key per body: lastKey is left over from before, and a stale
    // D or M must not print a report or a map for every body.
    return state.lastKey == 'X' ? SlotOutcome::EndZoom : SlotOutcome::Next;
  } else {
    printBody(state);
  }

  // The body's key: read on the interactive screen; a printed report reads none, so there the key
  // is whatever was read last (while all systems print, the key that continued the run).
  switch (state.lastKey) {
    case 'D':
      PrintBodyReport(state);
      break;
    case 'X':
      return SlotOutcome::EndZoom;
    case 'M':
      if (z.slotSymbol >= '1' && z.slotSymbol <= '5') {
        MapView(state);
      } else {
        PrintMap(state);
      }
      break;
    default:
      break;
  }
  return SlotOutcome::Next;
}

}  // namespace

void PrepareBody(ProgramState& state) {
  ZoomState& z = state.zoom;
  Graphics& g = state.pc.graphics;
  const int k = z.zoomSlot;

  g.SetBackground(0);
  ReadCellZ(state);
  if (!z.planetariumOn && state.ReportMode != ReportKind::Printed) g.ClearWindow();
  DrawSystemStrip(state);  // which makes the cell's record the work record
  SeedSlot(state);
  if (k >= 1) {
    OrbitStep(state);
    if (state.ReportMode != ReportKind::Printed) g.Circle(state.stripX, 15, 5, 2);
  }
  if (PicturesShown(state)) {
    g.SetWindow(100, 134, 319, 199);
    g.ClearWindow();
    g.SetWindow(0, 34, 99, 133);
    g.ClearWindow();
    g.SetWindow(100, 34, 319, 133);
    g.ClearWindow();
  } else if (state.ReportMode == ReportKind::Interactive) {
    g.SetWindow(0, 33, 319, 199);  // the planetarium's orbit map
  }
  RollBody(state);
  if (z.slotSymbol != '*') FormatBodyTexts(state);
}

void StartZoomFigures(ProgramState& state) {
  // Every zoom starts from the same figures, so that a body's values never depend on what was
  // shown before it: Earth's gravity for a ringworld first in its system, Sol's luminosity for
  // a system without a star code.
  state.zoom.bodyGravity = 1.0;
  state.currentStar.luminosity = 1.0;
  StartSeedSums(state);
}

bool ForEachOccupiedSlot(ProgramState& state, const std::function<bool()>& showSlot) {
  ZoomState& z = state.zoom;
  for (int k = 0; k <= kOrbitCount; ++k) {
    z.zoomSlot = k;
    const auto position = static_cast<std::size_t>(SlotPosition(k));
    if (state.workRecord.size() < position) continue;
    z.slotSymbol = state.workRecord.At(position);
    if (z.slotSymbol == ' ') continue;
    if (!showSlot()) return false;
  }
  return true;
}

void StartSeedSums(ProgramState& state) {
  ZoomState& z = state.zoom;
  z.bodyNumber = 0;
  z.totalMass = 0;
  z.zoomSeedA = static_cast<std::int16_t>(state.cellX + state.cellY);
  const int depth = DigitValue(state.workRecord.At(3));
  z.zoomSeedB = static_cast<std::int16_t>(depth * depth);
}

void SeedSlot(ProgramState& state) {
  ZoomState& z = state.zoom;
  const int k = z.zoomSlot;
  if (k >= 1) ++z.bodyNumber;
  z.slotDigit = DigitValue(z.slotSymbol);
  state.stripX = 17 * k + 5;
  z.zoomSeedA = static_cast<std::int16_t>(z.zoomSeedA + static_cast<unsigned char>(z.slotSymbol) +
                                          z.bodyNumber);
  z.zoomSeedB = static_cast<std::int16_t>(z.zoomSeedB + state.stripX);
  state.random.seed = static_cast<std::uint32_t>(static_cast<std::int32_t>(z.zoomSeedA) +
                                                 static_cast<std::int32_t>(z.zoomSeedB));
}

void OrbitStep(ProgramState& state) {
  ZoomState& z = state.zoom;
  CurrentStar& star = state.currentStar;
  RandomSource& random = state.random;
  const int k = z.zoomSlot;
  const auto symbol = static_cast<unsigned char>(z.slotSymbol);

  z.orbitRadius = z.totalMass * OrbitDistanceFactors[static_cast<std::size_t>(k - 1)];
  // Not greater than 4.2 includes an undefined result (no luminosity, no mass).
  const double heat = 374.5 * std::exp(std::log(star.luminosity) / 4) / std::sqrt(z.orbitRadius);
  star.surfaceTemperature = heat > 4.2 ? heat : 4.2;

  double e = 0.01 * (random.RandomInt(10) + 1);
  if (k >= 3 && k <= 14) e = 0.5 * e;
  if (symbol == '0') e = random.RandomInt(20) * e;
  e = static_cast<double>(state.starCount) * state.starCount * e;
  if (symbol >= 'A') e = 0;
  if (random.RandomInt(2) == 0) e = -e;
  z.orbitEccentricity = e;

  z.orbitPeriod = std::sqrt(z.orbitRadius * z.orbitRadius * z.orbitRadius / z.totalMass) * 365.25;

  if (symbol == 'Q' || symbol == 'R') {
    z.orbitRadius = 1e9 * (150 * z.orbitRadius);
    // A ringworld spins for the gravity of the body before it; a dust cloud there has none,
    // which would leave the ring without spin: take Earth's.
    if (z.bodyGravity == 0) z.bodyGravity = 1.0;
    z.bodyGravity = 9.81 * z.bodyGravity;
    z.ringSpeed = std::sqrt(z.bodyGravity * z.orbitRadius);
    z.ringCircumference = 2 * (std::numbers::pi * z.orbitRadius);
    z.orbitPeriod = z.ringCircumference / z.ringSpeed / 86400;
  }
}

void RollBody(ProgramState& state) {
  ZoomState& z = state.zoom;
  ResetBodySurvey(state);
  const auto symbol = static_cast<unsigned char>(z.slotSymbol);
  if (symbol == 'Q') {
    RingworldPicture(state, 2);
  } else if (symbol == 'R') {
    RingworldPicture(state, 1);
  } else if (symbol == 'S') {
    DustCloudPicture(state);
  } else if (symbol == '*') {
    BinaryPairPicture(state);
  } else if (symbol == '(') {
    BlackHolePicture(state);
  } else if (symbol == ')') {
    ProtostarPicture(state);
  } else if (symbol == '0') {
    AsteroidBeltPicture(state);
  } else if (symbol == '1' || symbol == '2') {
    WorldPicture(state, z.slotDigit);
  } else if (symbol >= '3' && symbol <= '5') {
    SmallWorldPicture(state);
  } else if (symbol >= '6' && symbol <= '9') {
    GasGiantPicture(state, z.slotDigit);
  } else if (symbol >= 'A' && symbol <= 'M') {
    StarPicture(state);
  }
}

void FormatBodyTexts(ProgramState& state) {
  ZoomState& z = state.zoom;
  // Each text is put together in place and keeps as many characters as its field holds.
  if (z.slotSymbol == '(') {
    z.gravityText.assign(LineText<kNumberTextCapacity + 10>().Fixed(z.bodyGravity, 10, 0).View());
  } else if (z.bodyGravity > 1) {
    z.gravityText.assign(LineText<7>().Fixed(z.bodyGravity, 6, 1).View());
  } else {
    z.gravityText.assign(LineText<7>().Fixed(z.bodyGravity, 5, 4).View());
  }
  z.temperatureText.Assign(LineText<decltype(z.temperatureText)::kCapacity>()
                               .Fixed(state.currentStar.surfaceTemperature, 6, 0)
                               .View());
  FormatPressureText(z);
}

void FormatPressureText(ZoomState& z) {
  z.pressureText.Assign(LineText<decltype(z.pressureText)::kCapacity>()
                            .Fixed(z.bodyPressure, 5, z.bodyPressure > 1 ? 2 : 4)
                            .View());
}

void ZoomSystem(ProgramState& state, ZoomEntry entry) {
  ZoomSystem(state, entry, PrintBodyReport);
}

void ZoomSystem(ProgramState& state, ZoomEntry entry, const BodyPrinter& printBody) {
  ZoomState& z = state.zoom;
  if (entry == ZoomEntry::SelectSystem) {
    SelectSystem(state, SelectionPurpose::Zoom);
  } else {
    state.selectionStatus = SelectionStatus::CellChosen;
  }
  if (state.selectionStatus != SelectionStatus::CellChosen) {
    EndZoom(state);
    return;
  }
  state.workRecord = state.grid.At(state.cellX, state.cellY);
  if (IsClosed(Gate::RestrictedZoom, state.securityLevel) &&
      state.workRecord.At(kRecordLength) == '*') {
    state.pc.console.WriteLine("ACCESS DENIED!!\n\rDATA ON SYSTEM RESTRICTED!");
    if (state.ReportMode == ReportKind::Interactive) {
      GetKey(state);
    } else {
      state.pc.clock.Delay(1000);
    }
    return;
  }
  if (state.ReportMode != ReportKind::Printed) EnterGraphicsScreen(state);
  SetTextColour(state, 2);

  StartZoomFigures(state);
  if (!ForEachOccupiedSlot(state,
                           [&] { return ShowSlot(state, printBody) != SlotOutcome::EndZoom; })) {
    return;
  }
  if (z.planetariumOn) GetKey(state);
  EndZoom(state);
}

}  // namespace sw
