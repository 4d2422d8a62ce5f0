// Where the sector chart draws, in pixels of the 320 x 200 graphics screen: the oblique
// projection of its cells, and its grid and axis digits as one table in the order the chart draws
// them. The chart on the screen and every drawing of the chart outside it (a label layer over its
// picture, a poster) read these, so that they agree to the pixel.
#pragma once

#include <array>

namespace sw {

struct ChartPoint {
  int x = 0, y = 0;
  bool operator==(const ChartPoint&) const = default;
};

// x runs to the right in steps of 18 pixels, y towards the viewer (10 left and 5 down a step),
// z upwards at 10 pixels a light-year.
constexpr ChartPoint ChartFloorPoint(int x, int y) {
  return {18 * x - 10 * y + 117, 5 * y + 147};
}
constexpr ChartPoint ChartDiscCentre(int x, int y, int z) {
  return {18 * x - 10 * y + 117, 5 * y + 147 - 10 * z};
}
// The radius of a system's disc.
inline constexpr int kChartDiscRadius = 3;

// What a stroke of the chart's grid is.
enum class ChartPart {
  LeftWallUpright,
  FloorRow,  // between the y rows
  BackWallLevel,
  BackWallUpright,
  FloorColumn,  // between the x columns
  LeftWallLevel,
  XDigit,  // above the back wall, colour 1
  YDigit,  // along the top of the left wall, colour 3
  ZDigit,  // at the left, colour 2
};

constexpr bool IsChartDigit(ChartPart part) {
  return part == ChartPart::XDigit || part == ChartPart::YDigit || part == ChartPart::ZDigit;
}

// A line from (x1, y1) to (x2, y2), both ends included; or a digit glyph whose box has its top
// left at (x1, y1) (the digit shows on columns x1 + 1 to x1 + 3 and rows y1 to y1 + 4).
struct ChartStroke {
  ChartPart part = ChartPart::FloorRow;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int colour = 1;
  int digit = 0;
};

inline constexpr int kChartStrokes = 11 * 6 + 10 * 3;

// The empty chart's strokes in the order they are drawn (a digit painted over a line, or a line
// over a digit, keeps that order's pixels).
constexpr std::array<ChartStroke, kChartStrokes> ChartGrid() {
  std::array<ChartStroke, kChartStrokes> strokes{};
  int n = 0;
  const auto line = [&](ChartPart part, int x1, int y1, int x2, int y2) {
    strokes[n++] = {part, x1, y1, x2, y2, 1, 0};
  };
  const auto digit = [&](ChartPart part, int x, int y, int d, int colour) {
    strokes[n++] = {part, x, y, x, y, colour, d};
  };
  for (int a = 1; a <= 11; ++a) {
    const int b = 5 * a, d = 9 * a, c = 10 * a, e = 18 * a;
    line(ChartPart::LeftWallUpright, c, 200 - b, c, 110 - b);
    line(ChartPart::FloorRow, c, 200 - b, c + 180, 200 - b);
    if (a > 1) {
      digit(ChartPart::YDigit, c - 10, 105 - b, 11 - a, 3);
      digit(ChartPart::ZDigit, 3, d + 90, 11 - a, 2);
      digit(ChartPart::XDigit, e + 87, 49, a - 2, 1);
    }
    line(ChartPart::BackWallLevel, 110, d + 46, 290, d + 46);
    line(ChartPart::BackWallUpright, e + 93, 55, e + 93, 145);
    line(ChartPart::FloorColumn, e + 93, 145, e - 8, 195);
    line(ChartPart::LeftWallLevel, 10, d + 95, 110, d + 46);
  }
  return strokes;
}

}  // namespace sw
