// The sector chart, its system markers, the system strip with its symbols, and the arrow-key map
// view. Every drawing is window-relative; the strip's symbols expect the strip window that
// DrawStripFrame leaves current.
#include "sectorview/sector_view.h"

#include <algorithm>
#include <string>

#include "console/console.h"
#include "generator/generator.h"
#include "model/program_state.h"
#include "model/sector.h"
#include "platform/pc.h"
#include "sectorview/chart_geometry.h"

namespace sw {
namespace {

// Saves the 21 x 21 pixels centred on (cx, cy) of the whole-screen window.
std::vector<std::uint8_t> SaveAround(const Graphics& g, int cx, int cy) {
  return g.SavePicture(cx - 10, cy - 10, cx + 10, cy + 10);
}

// Puts back what SaveAround took. The saved rectangle is clipped to the screen (the floor points
// of the front row lie less than 10 pixels above its bottom edge), so the picture goes back with
// its lower left corner on the clipped rectangle's bottom row, not below the screen.
void RestoreAround(Graphics& g, const std::vector<std::uint8_t>& saved, int cx, int cy) {
  g.RestorePicture(saved, std::max(cx - 10, 0), std::min(cy + 10, kScreenHeight - 1));
}

// The gas giant of the planet symbol, at s = stripX.
void DrawGasGiant(Graphics& g, int s) {
  g.Circle(s + 5, 15, 3, 2);
  g.Circle(s + 5, 15, 4, 0);
  g.FloodFill(s + 5, 15, 3, 2);
  g.Line(s + 2, 15, s + 8, 15, 2);
}

void DrawSmallPlanet(ProgramState& state, Graphics& g, int s) {
  if (state.planetType > 3) state.planetType = 3;
  const int colour = state.planetType;
  g.Circle(s + 5, 15, 2, colour);
  g.Circle(s + 5, 15, 1, colour);
  g.Point(s + 5, 15, colour);
  if (state.displayPalette != DisplayPalette::Colour) {
    // A black bar at a row of its own tells the three kinds apart on a mono screen.
    const int t = state.planetType + 13;
    g.Line(s + 3, t, s + 7, t, 0);
  }
}

void DrawAsteroids(Graphics& g, int s) {
  g.Line(s + 5, 12, s + 5, 18, 0);
  g.Point(s + 5, 13, 2);
  g.Point(s + 5, 15, 2);
  g.Point(s + 5, 17, 2);
}

// Reads one key straight from the keyboard (no beep, no upper-casing) and moves the cursor by
// the arrow keys, never off the grid. Returns true for Enter.
bool ReadMapKey(ProgramState& state) {
  Keyboard& keyboard = state.pc.keyboard;
  const std::uint8_t key = keyboard.ReadKey();
  state.lastKey = static_cast<char>(key);
  if (key == kKeyEnter) return true;
  if (key == kKeyEsc && keyboard.KeyPressed()) {
    const char code = static_cast<char>(keyboard.ReadKey());
    state.lastKey = code;
    if (code == kExtendedUp && state.cellY > 0) --state.cellY;
    if (code == kExtendedDown && state.cellY < kSectorSize - 1) ++state.cellY;
    if (code == kExtendedLeft && state.cellX > 0) --state.cellX;
    if (code == kExtendedRight && state.cellX < kSectorSize - 1) ++state.cellX;
  }
  return false;
}

// The cursor on a system: its disc turns colour 2 while the strip is drawn, then the chart
// under it is put back as it was.
void ShowSystemCell(ProgramState& state) {
  Graphics& g = state.pc.graphics;
  ReadCellZ(state);
  g.SetWholeScreenWindow();
  const auto [px, py] = ChartDiscCentre(state.cellX, state.cellY, state.cellZ);
  state.markerBackground = SaveAround(g, px, py);
  g.Circle(px, py, 2, 2);
  g.FloodFill(px, py, 2, 2);
  DrawSystemStrip(state);
  g.SetWholeScreenWindow();
  g.Circle(px, py, 2, 3);
  g.FloodFill(px, py, 3, 3);
  RestoreAround(g, state.markerBackground, px, py);
}

// The cursor on an empty cell: the strip shows only x and y, and the floor point blinks.
void ShowEmptyCell(ProgramState& state) {
  Graphics& g = state.pc.graphics;
  DrawStripFrame(state);
  DrawDigitGlyph(state, 2, 24, state.cellX, 1);
  DrawDigitGlyph(state, 7, 24, state.cellY, 3);
  g.SetWholeScreenWindow();
  const auto [px, base] = ChartFloorPoint(state.cellX, state.cellY);
  const std::vector<std::uint8_t> saved = SaveAround(g, px, base);
  for (int i = 0; i < 5; ++i) {
    g.Circle(px, base, 2, 2);
    state.pc.clock.Delay(20);
    g.Circle(px, base, 2, 0);
  }
  RestoreAround(g, saved, px, base);
}

}  // namespace

void DrawSectorChart(ProgramState& state) {
  EnterGraphicsScreen(state);
  state.pc.console.WriteLine("        Sector Solar System Locations");
  Graphics& g = state.pc.graphics;
  // With the drawing off (batch runs) the strokes would change no pixel and leave nothing else.
  if (g.Discarding()) return;
  for (const ChartStroke& stroke : ChartGrid()) {
    if (IsChartDigit(stroke.part)) {
      DrawDigitGlyph(state, stroke.x1, stroke.y1, stroke.digit, stroke.colour);
    } else {
      g.Line(stroke.x1, stroke.y1, stroke.x2, stroke.y2, stroke.colour);
    }
  }
}

void DrawSystemMarker(ProgramState& state) {
  Graphics& g = state.pc.graphics;
  const ChartPoint base = ChartFloorPoint(state.cellX, state.cellY);
  const ChartPoint top = ChartDiscCentre(state.cellX, state.cellY, state.cellZ);
  const int r = kChartDiscRadius;
  g.FloodFill(base.x, base.y, 3, 1);            // the floor cell
  g.Line(base.x, base.y, top.x, top.y + r, 2);  // the stalk
  g.Circle(top.x, top.y, r, 0);
  g.FloodFill(top.x, top.y + 1, 0, 0);
  g.Circle(top.x, top.y, r, 2);
  g.FloodFill(top.x, top.y + 1, 3, 2);
}

void DrawStripFrame(ProgramState& state) {
  Graphics& g = state.pc.graphics;
  g.SetWindow(0, 0, kScreenWidth - 1, 32);
  g.Line(0, 0, 319, 0, 2);
  g.Line(0, 32, 319, 32, 2);
  state.workRecord = state.grid.At(state.cellX, state.cellY);
  g.SetWindow(0, 1, kScreenWidth - 1, 31);
  g.ClearWindow();
  g.Line(0, 0, 0, 30, 2);
  g.Line(319, 0, 319, 30, 2);
}

void DrawPrimaryStar(ProgramState& state) {
  Graphics& g = state.pc.graphics;
  g.Circle(5, 15, state.currentStar.drawRadius, 3);
  g.FloodFill(5, 15, 2, 3);
}

void DrawBinarySymbol(ProgramState& state) {
  Graphics& g = state.pc.graphics;
  g.Circle(5, 16, 3, 3);
  g.FloodFill(5, 16, 2, 3);
  g.Circle(7, 14, 3, 0);
  g.Circle(7, 14, 2, 2);
  g.FloodFill(7, 14, 2, 2);
  g.Circle(7, 14, 2, 3);
}

void DrawBlackHole(ProgramState& state) {
  Graphics& g = state.pc.graphics;
  g.Circle(5, 15, 3, 2);
  g.Circle(5, 15, 4, 0);
  g.Line(0, 14, 5, 14, 2);
  g.Line(5, 16, 10, 16, 2);
}

void DrawProtostar(ProgramState& state) {
  DrawBlackHole(state);
  state.pc.graphics.FloodFill(5, 15, 3, 2);
}

void DrawCompanionStar(ProgramState& state) {
  Graphics& g = state.pc.graphics;
  const int s = state.stripX;
  const int r = state.currentStar.drawRadius;
  g.Circle(5, 15, s, 2);  // the orbit
  g.Circle(s + 5, 15, r + 1, 0);
  g.Point(s + 5, 15, 0);
  g.Circle(s + 5, 15, r, 3);
  g.FloodFill(s + 5, 15, 2, 3);
}

void DrawPlanetSymbol(ProgramState& state) {
  Graphics& g = state.pc.graphics;
  const int s = state.stripX;
  g.Circle(5, 15, s, 1);  // the orbit, with a gap where the planet stands
  g.Line(s + 4, 12, s + 4, 18, 0);
  g.Line(s + 5, 12, s + 5, 18, 0);
  switch (state.planetType) {
    case 8:
    case 9:
      DrawGasGiant(g, s);
      g.Line(s - 2, 11, s + 12, 19, 1);  // the ring
      break;
    case 6:
    case 7:
      DrawGasGiant(g, s);
      break;
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
      DrawSmallPlanet(state, g, s);
      break;
    case 0:
      DrawAsteroids(g, s);
      break;
    default:
      break;
  }
}

void DrawRingworld(ProgramState& state) {
  Graphics& g = state.pc.graphics;
  const int s = state.stripX;
  const int inner = s / 3;
  g.Circle(5, 15, inner, 1);
  // Gaps cut the inner circle into the ring's shadow squares.
  for (int k = 1; k <= 5; ++k) {
    g.Line(inner, 5 * k, inner + 8, 5 * k, 0);
    g.Line(inner, 5 * k + 1, inner + 8, 5 * k + 1, 0);
  }
  g.Circle(5, 15, s, 1);
  g.Circle(5, 15, s + 1, 1);
  g.Circle(5, 15, s + 2, 3);
  if (SlotKind(state.workRecord, s / 17) == 'Q') {  // a poison atmosphere
    g.Circle(5, 15, s, 2);
    g.Circle(5, 15, s + 1, 2);
  }
}

void DrawDustCloud(ProgramState& state) {
  Graphics& g = state.pc.graphics;
  const int s = state.stripX;
  constexpr int kSpecks = 50;
  if (g.Discarding()) {
    // Nothing would show: the draws are passed over, so what follows sees the same sequence.
    state.random.Skip(2 * kSpecks);
    return;
  }
  for (int i = 0; i < kSpecks; ++i) {
    const int x = s + 7 - state.random.RandomInt(5);  // x is drawn before y
    const int y = 28 - state.random.RandomInt(26);
    g.Point(x, y, 3);
  }
}

namespace {

class StripDisplay final : public GenerationDisplay {
 public:
  void ShowPlacedSystem(ProgramState& state) override { DrawSystemMarker(state); }
  void BeginStrip(ProgramState& state) override { DrawStripFrame(state); }
  void ShowBinaryPair(ProgramState& state) override { DrawBinarySymbol(state); }
  void ShowPrimaryStar(ProgramState& state) override { DrawPrimaryStar(state); }
  void ShowCompanionStar(ProgramState& state) override { DrawCompanionStar(state); }
  void ShowPlanet(ProgramState& state) override { DrawPlanetSymbol(state); }
  void ShowDustCloud(ProgramState& state) override { DrawDustCloud(state); }
};

}  // namespace

GenerationDisplay& ChartDisplay() {
  static StripDisplay display;
  return display;
}

void RunGridPass(ProgramState& state) {
  if (state.systemCount == 0 && state.mainMode > kModeGenerate) {
    ShowNoSectorWarning(state);
    return;
  }
  DrawSectorChart(state);
  for (int x = 0; x < kSectorSize; ++x) {
    for (int y = 0; y < kSectorSize; ++y) {
      state.cellX = x;
      state.cellY = y;
      if (!IsSystemPresent(state.grid, x, y)) continue;
      state.pc.graphics.SetWholeScreenWindow();
      ReadCellZ(state);
      DrawSystemMarker(state);
      if (state.mainMode == kModeGenerate) {
        GenerateSystem(state, ChartDisplay());
      } else {
        DrawSystemStrip(state);
      }
    }
  }
  state.pc.graphics.SetWholeScreenWindow();
  GetKey(state);
}

void DrawSystemStrip(ProgramState& state) {
  // With the drawing off (batch reports) no pixel changes, so the frame, the digits and the
  // symbols' geometry are passed over; what the strip leaves for the steps after it is kept: the
  // strip window with the turtle at home, the record, the number of stars, the place, kind and
  // star of the last symbol, and the dust clouds' draws.
  Graphics& g = state.pc.graphics;
  const bool drawing = !g.Discarding();
  if (drawing) {
    DrawStripFrame(state);
    DrawDigitGlyph(state, 2, 24, state.cellX, 1);
    DrawDigitGlyph(state, 7, 24, state.cellY, 3);
    DrawDigitGlyph(state, 12, 24, state.cellZ, 2);
  } else {
    state.workRecord = state.grid.At(state.cellX, state.cellY);
    g.SetWindow(0, 1, kScreenWidth - 1, 31);
    g.Home();
  }
  state.starCount = 0;
  for (int i = 0; i <= kOrbitCount; ++i) {
    const char c = SlotKind(state.workRecord, i);
    if (c == ' ') continue;
    state.stripX = 17 * i;
    if (c == '*') {
      if (drawing) DrawBinarySymbol(state);
      state.starCount = 2;
    } else if (c == '(') {
      if (drawing) DrawBlackHole(state);
      state.starCount = 3;
    } else if (c == ')') {
      if (drawing) DrawProtostar(state);
      state.starCount = 2;
    } else if (c >= 'A' && c <= 'M') {
      state.currentStar.starCode = Slot(state.workRecord, i);
      LoadStarProperties(state.currentStar);
      if (drawing && i == 0) {
        DrawPrimaryStar(state);
      } else if (drawing) {
        DrawCompanionStar(state);
      }
      ++state.starCount;
    } else if (c == 'Q' || c == 'R') {
      if (drawing) DrawRingworld(state);
    } else if (c == 'S') {
      DrawDustCloud(state);  // skips its draws itself when nothing is drawn
    } else if (c >= '0' && c <= '9') {
      state.planetType = c - '0';
      if (drawing) {
        DrawPlanetSymbol(state);
      } else if (state.planetType == 4 || state.planetType == 5) {
        state.planetType = 3;  // as the small planet's symbol leaves it
      }
    }
  }
}

void DrawAllMarkers(ProgramState& state) {
  for (int x = 0; x < kSectorSize; ++x) {
    for (int y = 0; y < kSectorSize; ++y) {
      if (!IsSystemPresent(state.grid, x, y)) continue;
      state.cellX = x;
      state.cellY = y;
      ReadCellZ(state);
      DrawSystemMarker(state);
    }
  }
}

void ViewSector(ProgramState& state) {
  if (state.systemCount == 0) {
    ShowNoSectorWarning(state);
    return;
  }
  StartMapView(state);
  while (!ReadMapKey(state)) ShowMapViewCell(state);
}

void StartMapView(ProgramState& state) {
  TextConsole& console = state.pc.console;
  console.WriteLine("");
  console.WriteLine("   Use arrow keys to move around sector");
  console.WriteLine("       use ENTER to select or exit");
  console.WriteLine("          Press a key to start");
  GetKey(state);

  state.pc.graphics.SetWholeScreenWindow();
  DrawSectorChart(state);
  DrawAllMarkers(state);

  state.cellX = 0;
  state.cellY = 0;
  ShowMapViewCell(state);
}

void ShowMapViewCell(ProgramState& state) {
  if (IsSystemPresent(state.grid, state.cellX, state.cellY)) {
    ShowSystemCell(state);
  } else {
    ShowEmptyCell(state);
  }
}

void MoveMapViewTo(ProgramState& state, Cell target) {
  while (state.cellX != target.x || state.cellY != target.y) {
    if (target.x > state.cellX) {
      ++state.cellX;
    } else if (target.x < state.cellX) {
      --state.cellX;
    } else if (target.y < state.cellY) {
      --state.cellY;
    } else {
      ++state.cellY;
    }
    ShowMapViewCell(state);
  }
}

}  // namespace sw
