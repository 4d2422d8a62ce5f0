// The 320 x 200 four-colour graphics surface of the emulated PC, with the drawing operations the
// program's pictures rely on. Every operation clips to the graphics window and (except the turtle)
// takes coordinates relative to the window's top left corner.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace sw {

inline constexpr int kScreenWidth = 320;
inline constexpr int kScreenHeight = 200;

// A drawing colour outside 0..3 (the program uses -1) translates the pixel's present colour
// through the translation table instead of setting it.
inline constexpr int kTranslateColour = -1;

class Graphics {
 public:
  Graphics();

  // Resets everything that entering a graphics mode resets: clears the screen, whole-screen
  // window, identity translation table, all-ones pattern, turtle reset (pen down, colour 3, wrap
  // off, whole-screen turtle window, home), background colour 0.
  void Reset();

  // --- Pixels of the whole screen (for front-ends, screenshots and tests) ---
  std::uint8_t RawPixel(int x, int y) const;  // 0..3, screen coordinates; 0 outside the screen
  void SetRawPixel(int x, int y, int colour);
  // Whole rows of raw pixels for the text console's characters, clipped to the screen: a
  // rectangle filled (corners included), a rectangle's rows moved up by `distance` (rows read
  // from below the screen are 0), and one row of a character from its eight bits (leftmost
  // pixel in the top bit), set or combined by exclusive or.
  void FillRaw(int x1, int y1, int x2, int y2, int colour);
  void MoveRawUp(int x1, int y1, int x2, int y2, int distance);
  void PutRawBits(int x, int y, std::uint8_t bits, int colour, bool exclusiveOr);
  const std::array<std::uint8_t, kScreenWidth * kScreenHeight>& Pixels() const { return pixels_; }

  // Runs that want only the values the program works out (batch reports) switch the drawing off:
  // the primitives then change no pixel and reads see the screen as it was. The window, the
  // translation table, the pattern and the turtle's position and heading keep working, and the
  // raw pixels above (the text console's characters) and Reset still change the screen.
  void SetDiscarding(bool on) { discarding_ = on; }
  bool Discarding() const { return discarding_; }

  // --- Graphics window ---
  // Corners included, clamped to the screen; an empty rectangle after clamping changes nothing.
  void SetWindow(int x1, int y1, int x2, int y2);
  void SetWholeScreenWindow() { SetWindow(0, 0, kScreenWidth - 1, kScreenHeight - 1); }
  int WindowLeft() const { return wx1_; }
  int WindowTop() const { return wy1_; }
  int WindowRight() const { return wx2_; }
  int WindowBottom() const { return wy2_; }
  int WindowWidth() const { return wx2_ - wx1_ + 1; }
  int WindowHeight() const { return wy2_ - wy1_ + 1; }

  // --- Colour translation (new colour for old colours 0..3) ---
  void SetTranslation(int for0, int for1, int for2, int for3);
  const std::array<std::uint8_t, 4>& Translation() const { return translation_; }

  // --- Primitives (window-relative) ---
  void Point(int x, int y, int colour) {
    if (!discarding_) PlotRelative(x, y, colour);
  }
  int ReadPoint(int x, int y) const;  // 0..3, or -1 outside the window
  void Line(int x1, int y1, int x2, int y2, int colour);
  void Circle(int x, int y, int radius, int colour);
  void FloodFill(int x, int y, int fillColour, int borderColour);
  void SetPattern(const std::array<std::uint8_t, 8>& pattern);
  const std::array<std::uint8_t, 8>& Pattern() const { return pattern_; }
  void PatternFill(int x1, int y1, int x2, int y2, int colour);
  void FillWindow(int colour);
  void ClearWindow();  // colour 0, and the turtle goes home

  // Background colour (the CGA overscan/background register); shown by the front-ends for pixels
  // of colour 0 in palette-background terms. 0..15.
  void SetBackground(int colour) { background_ = colour & 15; }
  int Background() const { return background_; }

  // --- Save and restore (buffer format: three 16-bit little-endian words: bits per pixel (2),
  // width, height; then the rows bottom row first, four pixels a byte, leftmost pixel in the two
  // most significant bits, each row rounded up to whole bytes) ---
  std::vector<std::uint8_t> SavePicture(int x1, int y1, int x2, int y2) const;
  // (x, y) is the picture's lower left corner, window-relative; rows go upwards from y.
  void RestorePicture(const std::vector<std::uint8_t>& buffer, int x, int y);

  // --- Turtle ---
  // Window from centre and size in screen coordinates; ignored when width or height is below 2.
  void TurtleWindow(int centreX, int centreY, int width, int height);
  void Home();
  void Forward(int distance);
  void Back(int distance) { Forward(-distance); }
  void TurnLeft(int degrees);
  void TurnRight(int degrees);
  void SetHeading(int degrees);
  int Heading() const { return heading_; }  // 0..359
  int TurtleX() const;                      // relative to the turtle window's centre, x right
  int TurtleY() const;                      // relative to the centre, y up
  void SetTurtlePosition(int x, int y);     // relative to the centre, y up; no line drawn
  void PenUp() { penDown_ = false; }
  void PenDown() { penDown_ = true; }
  void SetPenColour(int colour) { penColour_ = colour; }
  int PenColour() const { return penColour_; }
  void SetWrap(bool on) { wrap_ = on; }
  bool Wrap() const { return wrap_; }

 private:
  void Plot(int sx, int sy, int colour);  // screen coordinates, clipped to the window
  void PlotRelative(long long x, long long y, int colour);  // window-relative, clipped
  // Pixels `from` to `to` of screen row `sy` (screen coordinates, already inside the window)
  // painted as Plot paints each.
  void PaintRun(int sy, int from, int to, int colour);
  // Screen coordinates; wrapped into the turtle window (wrap on) or clipped to it (wrap off).
  void PlotTurtle(long long sx, long long sy, int colour);
  void WrapPosition();
  int TurtleCentreX() const;
  int TurtleCentreY() const;

  std::array<std::uint8_t, kScreenWidth * kScreenHeight> pixels_{};
  int wx1_ = 0, wy1_ = 0, wx2_ = kScreenWidth - 1, wy2_ = kScreenHeight - 1;
  std::array<std::uint8_t, 4> translation_{0, 1, 2, 3};
  std::array<std::uint8_t, 8> pattern_{};
  int background_ = 0;
  bool discarding_ = false;
  // The rows that may hold a painted pixel since the screen was last cleared (none while
  // paintedTop_ > paintedBottom_): the raw writes (the text console's characters) mark their
  // rows, a drawing primitive the whole screen; a clear fills only these rows.
  int paintedTop_ = 0, paintedBottom_ = kScreenHeight - 1;
  void Painted(int top, int bottom) {
    paintedTop_ = std::min(paintedTop_, top);
    paintedBottom_ = std::max(paintedBottom_, bottom);
  }
  void PaintedAnywhere() {
    paintedTop_ = 0;
    paintedBottom_ = kScreenHeight - 1;
  }
  std::vector<int> fillStack_;             // scratch space for flood fill, reused between calls
  std::vector<std::uint8_t> fillVisited_;  // painted marks for a translating flood fill

  // Turtle window in screen coordinates, corners included. Set only by TurtleWindow and Reset;
  // a later SetWindow leaves it (and the turtle's origin) alone.
  int tx1_ = 0, ty1_ = 0, tx2_ = kScreenWidth - 1, ty2_ = kScreenHeight - 1;

  // Turtle state: position in screen coordinates with fractions.
  double turtleX_ = 0.0, turtleY_ = 0.0;
  int heading_ = 0;
  bool penDown_ = true;
  int penColour_ = 3;
  bool wrap_ = false;
};

}  // namespace sw
