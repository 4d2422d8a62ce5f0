/*
 * Draws the zoom screen's lower panels and clears the survey values they show. The drawing
 * routines select a graphics window, bottom left or bottom right, and then use coordinates local
 * to it, while text is placed by column and row of the text grid. Bars and their labels therefore
 * line up only through matching constants. The panels read their figures from state.zoom and
 * state.currentStar, which must be filled in beforehand.
 */
#include "zoom/panels.h"

#include <string>

#include "console/console.h"
#include "model/program_state.h"
#include "pictures/picture_tools.h"
#include "platform/format.h"
#include "platform/graphics.h"
#include "platform/pc.h"

namespace sw {

namespace {

void SetDataPanel(ProgramState& state) {
  state.pc.graphics.SetWindow(100, 134, 319, 199);
}
void SetLowerLeftBox(ProgramState& state) {
  state.pc.graphics.SetWindow(0, 134, 99, 199);
}

// Text at a cell of the 40 x 25 graphics text grid, without a line end.
void WriteAt(ProgramState& state, int column, int row, std::string_view text) {
  // Columns and rows count from 1 at 8 pixels a cell, so column 14 starts at pixel 104, just
  // inside the data panel's left edge at 100.
  state.pc.console.GotoXY(column, row);
  state.pc.console.Write(text);
}

// A bar of the gas chart from the base row 21 up to the share's height, with its cap.
void DrawGasBar(Graphics& g, int x, int percent) {
  // One pixel stands for 5 percent, rounded down: 100 reaches y = 1, 50 reaches 11, and 4 stays on
  // the base line at 21 with just its cap showing.
  const int top = 21 - percent / 5;
  g.Line(x, 21, x, top, 2);
  g.Line(x - 1, top, x + 1, top, 2);
}

}  // namespace

// The gravity, temperature and pressure texts are not cleared here and keep the last body's values
// until they are set again.
void ResetBodySurvey(ProgramState& state) {
  ZoomState& z = state.zoom;
  z.gasPercent.fill(0);
  // -1 marks a place without a moon, because size 0 is already a small moon.
  z.moonSize.fill(-1);
  for (auto& marks : z.moonColonies) marks.fill(0);
  z.bodyPressure = 0;
  z.axialTilt = 0;
  z.lifeLevel = 0;
  z.techLevel = 0;
  z.humanColonies = 0;
  z.alienColonies = 0;
  z.nativeColonies = 0;
}

void DrawCentreBox(ProgramState& state) {
  Graphics& g = state.pc.graphics;
  SetLowerLeftBox(state);
  g.SetPattern(GridPattern);
  g.PatternFill(2, 1, 98, 65, 1);
  // A centre symbol below 'A', such as '*', is drawn as two small discs set diagonally, any other
  // as one larger disc.
  if (static_cast<unsigned char>(state.workRecord.At(4)) < 'A') {
    g.Circle(49, 32, 1, 2);
    g.FloodFill(49, 32, 2, 2);
    g.Circle(51, 34, 1, 2);
    g.FloodFill(51, 34, 2, 2);
  } else {
    g.Circle(50, 33, 2, 2);
    g.FloodFill(50, 33, 2, 2);
  }
}

void DrawOrbitSketch(ProgramState& state) {
  Graphics& g = state.pc.graphics;
  const ZoomState& z = state.zoom;
  const int k = z.zoomSlot;
  SetLowerLeftBox(state);
  int dx = 0, dy = 0;
  if (z.slotSymbol == 'R') g.Circle(50, 33, k, 2);
  if (z.slotSymbol != 'Q' && z.slotSymbol != 'R') {
    // Each shift is the difference of two draws of 0 or 1, so it is -1, 0 or 1. The sketch uses no
    // draws, two or four depending on the eccentricity, which moves the random sequence for
    // whatever draws next.
    if (z.orbitEccentricity > 0.1) {
      const int a = state.random.RandomInt(2);
      dx = state.random.RandomInt(2) - a;
      if (z.orbitEccentricity > 0.3) {
        const int c = state.random.RandomInt(2);
        dy = state.random.RandomInt(2) - c;
      }
    }
  }
  g.Circle(50 + dx, 33 + dy, 3 * k, 3);
}

// Writes 100 at the top of the gas bars and 0 near their base, in the window in force, so the data
// panel must be selected first.
void DrawChartScale(ProgramState& state) {
  DrawDigitGlyph(state, 205, 1, 1, 3);
  DrawDigitGlyph(state, 210, 1, 0, 3);
  DrawDigitGlyph(state, 215, 1, 0, 3);
  DrawDigitGlyph(state, 205, 18, 0, 3);
}

void ShowBodyPanel(ProgramState& state) {
  Graphics& g = state.pc.graphics;
  const ZoomState& z = state.zoom;
  const char symbol = z.slotSymbol;
  SetDataPanel(state);
  for (int i = 0; i < kGasCount; ++i) {
    const int x = 24 * i + 5;
    g.Line(x, 1, x, 21, 1);
    DrawGasBar(g, x, z.gasPercent[i]);
  }
  DrawChartScale(state);
  WriteAt(state, 14, 21, "H He  O N Hal Ar CO H O CH");
  // These small digits complete the labels above as CH4, H2O and CO2; if the label text moves,
  // they must move with it.
  DrawDigitGlyph(state, 210, 32, 4, 2);
  DrawDigitGlyph(state, 175, 32, 2, 2);
  DrawDigitGlyph(state, 155, 32, 2, 2);

  std::string line;
  if (symbol >= 'A' && symbol <= 'M')
    line = "Star type = " + state.currentStar.starCode.str() + "  ";
  line += "g =" + z.gravityText;
  if (symbol == '0') line += " <Av.>";
  WriteAt(state, 14, 22, line);
  WriteAt(state, 14, 23, "Av. Temperature " + z.temperatureText.str() + " K");
  if (symbol == 'R' || (symbol >= '0' && symbol <= '9')) {
    WriteAt(state, 14, 24, "Pressure: " + z.pressureText.str() + " [Earth = 1]");
  }
  WriteAt(state, 14, 25, "M:Map D:Data     X:eXit");
}

void ShowPairPanel(ProgramState& state) {
  Graphics& g = state.pc.graphics;
  ZoomState& z = state.zoom;
  SetDataPanel(state);
  for (int i = 0; i <= 3; ++i) g.Line(50 * i + 5, 1, 50 * i + 5, 21, 1);
  WriteAt(state, 14, 21, "H     He    H     He");
  WriteAt(state, 14, 22, "Star 1      Star 2");
  for (int s = 0; s <= 1; ++s) {
    const PairStar& star = z.pairStars[s];
    // Star 0 has its bars at x = 5 and 55, star 1 at 105 and 155, on the four lines drawn above.
    DrawGasBar(g, 100 * s + 5, star.hydrogenShare);
    DrawGasBar(g, 100 * s + 55, star.heliumShare);
    DrawChartScale(state);
    const int column = 12 * s + 14;
    WriteAt(state, column, 23, "Type = " + star.code.str());
    // The shared zoom texts serve as scratch here, so after the loop they hold the second star's
    // temperature and gravity.
    z.temperatureText = FormatFixed(star.temperature, 6, 0);
    WriteAt(state, column, 24, z.temperatureText.str() + " K");
    z.gravityText = KeepCapacity(FormatFixed(star.gravity, 5, 0), 7);
    WriteAt(state, column, 25, "g =" + z.gravityText);
  }
}

void ShowNoDataPanel(ProgramState& state) {
  SetDataPanel(state);
  WriteAt(state, 14, 18, "No data on composition");
  WriteAt(state, 14, 19, "Estimated g = " + state.zoom.gravityText);
  WriteAt(state, 14, 20, "Mass = " + FormatFixed(state.currentStar.mass, 5, 0) + " [Sol = 1]");
  WriteAt(state, 14, 21, "Temperature unknown");
  WriteAt(state, 14, 22, "WARNING - LETHAL RADIATION");
  WriteAt(state, 14, 23, "THROUGHOUT SYSTEM!");
  WriteAt(state, 14, 25, "M:Map D:Data     X:eXit");
}

}  // namespace sw
