// What the terminal front-end shows: the Pc's screen composed into a frame of terminal character
// cells, and the escape sequences that bring a terminal from the frame it shows to the next one.
//
// - Text mode: the 80 x 25 cells, centred, code page 437 shown as Unicode, the 16 colours, and
//   blinking cells drawn blank in the blink's off phase.
// - Graphics: half blocks ("▀" with the upper pixel as foreground, the lower as background), two
//   pixels a cell vertically. A terminal of 320 x 100 cells or more shows every pixel; a smaller
//   one a scaled-down picture (each cell showing the commonest non-background colour of the pixels
//   it covers, so that thin lines stay visible) in which the 40 x 25 graphics text is written as
//   characters, so that it stays legible: each row's characters packed one a cell, every block
//   of text starting where the picture has it, its columns lined up, and the chemical subscripts
//   (digit glyphs set low after a letter) as subscript characters.
// - A terminal smaller than 80 x 25 shows a message asking for a larger one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sw {

class Pc;

inline constexpr int kTerminalMinColumns = 80;
inline constexpr int kTerminalMinRows = 25;

struct TerminalCell {
  char32_t ch = U' ';
  std::uint8_t fg = 7;  // colours 0..15 of the CGA
  std::uint8_t bg = 0;
  bool operator==(const TerminalCell&) const = default;
};

struct TerminalCursor {
  int column = 0, row = 0;  // 0-based
  bool operator==(const TerminalCursor&) const = default;
};

struct TerminalFrame {
  int width = 0, height = 0;
  std::vector<TerminalCell> cells;       // row by row
  std::optional<TerminalCursor> cursor;  // shown when set
  bool hasBlink = false;                 // some cells blink: the frame changes with the phase

  TerminalFrame() = default;
  TerminalFrame(int w, int h) : width(w), height(h), cells(static_cast<std::size_t>(w) * h) {}
  TerminalCell& At(int column, int row) { return cells[row * width + column]; }
  const TerminalCell& At(int column, int row) const { return cells[row * width + column]; }
};

// The frame a terminal of columns x rows shows of pc's screen; blinkOn: the blink's phase.
TerminalFrame ComposeFrame(const Pc& pc, int columns, int rows, bool blinkOn);

// The 16 colours as 24-bit colour, or as the terminal's own 16 (whose shades vary).
enum class ColourDepth { TrueColour, Ansi16 };

class TerminalRenderer {
 public:
  explicit TerminalRenderer(ColourDepth depth = ColourDepth::TrueColour) : depth_(depth) {}

  // The output that turns what the terminal shows into frame: only the cells that changed, or
  // everything after Invalidate and when the frame's size changes.
  std::string Render(const TerminalFrame& frame);
  // What the terminal shows is unknown (start, resize, return from a suspension).
  void Invalidate() { valid_ = false; }

 private:
  void AppendColours(std::string& out, std::uint8_t fg, std::uint8_t bg);

  ColourDepth depth_;
  bool valid_ = false;
  TerminalFrame shown_;
  int sgrFg_ = -1, sgrBg_ = -1;  // the colours the terminal writes with, -1 unknown
};

}  // namespace sw
