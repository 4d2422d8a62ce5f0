// The console of the emulated PC: the 80 x 25 colour text mode and the two 320 x 200 graphics
// modes, with the BIOS-style text output (cursor, window, wrapping, scrolling) in every mode.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace sw {

class Graphics;
class Speaker;

inline constexpr int kTextColumns = 80;
inline constexpr int kTextRows = 25;
inline constexpr int kGraphicsTextColumns = 40;
inline constexpr int kGraphicsTextRows = 25;

enum class VideoMode {
  Text80 = 3,           // 80 x 25 colour text
  Graphics4Colour = 4,  // 320 x 200, four colours
  GraphicsMono = 5,     // 320 x 200, colour burst off
};

struct TextCell {
  std::uint8_t character = ' ';
  std::uint8_t colour = 7;  // 0..15 foreground
  std::uint8_t background = 0;
  bool blink = false;
  bool operator==(const TextCell&) const = default;
};

class TextConsole {
 public:
  TextConsole(Graphics& graphics, Speaker& speaker);

  // Switches mode. Setting a mode clears the screen, resets the text window to the whole screen,
  // homes the cursor; a graphics mode also resets the graphics surface (Graphics::Reset).
  // palette: the CGA palette number the graphics modes show (1, 2 or 3; see ScreenPalette).
  void SetMode(VideoMode mode, int palette = 0);
  VideoMode Mode() const { return mode_; }
  int Palette() const { return palette_; }
  bool IsGraphics() const { return mode_ != VideoMode::Text80; }
  int Columns() const { return IsGraphics() ? kGraphicsTextColumns : kTextColumns; }
  int Rows() const { return kTextRows; }

  // Text colour: 0..15 foreground plus 128 for blink. In a graphics mode only the low two bits
  // give the glyph colour, and 128 means the glyph is XORed onto the cell.
  void SetTextColour(int colour);
  int TextColour() const { return colour_; }
  void SetTextBackground(int colour) { background_ = colour & 7; }

  // Text window, 1-based columns and rows, corners included; the cursor goes to its top left.
  void SetWindow(int left, int top, int right, int bottom);
  int WindowLeft() const { return winLeft_; }
  int WindowTop() const { return winTop_; }
  int WindowRight() const { return winRight_; }
  int WindowBottom() const { return winBottom_; }

  void ClearScreen();  // clears the window (as the PC's ClrScr does) and homes the cursor
  void ClearToEndOfLine();
  // Cursor position relative to the window, 1-based.
  void GotoXY(int column, int row);
  int WhereX() const;
  int WhereY() const;

  // Writing: printable bytes go to the cursor cell; CR, LF, BS and BEL act as on the PC.
  void Write(std::uint8_t byte);
  void Write(std::string_view text);
  void WriteLine(std::string_view text);  // text followed by CR LF
  // Writes the byte's glyph at the cursor cell and leaves the cursor there, as the BIOS's
  // write-character service does: the last cell of a window is written without scrolling it.
  void PutCharacter(std::uint8_t byte);

  // --- Reading the screen (front-ends, screenshots, tests) ---
  const TextCell& Cell(int column, int row) const;  // 0-based, text mode
  // The characters of row (0-based) as bytes, trailing blanks removed: the 80 text cells, or in
  // a graphics mode the 40 graphics text cells.
  std::string RowText(int row) const;
  // The character a graphics text cell shows (0-based, 40 x 25): the one last written there,
  // as long as the cell's pixels still show its glyph (GlyphShown); otherwise, and in a cleared
  // window, a space.
  std::uint8_t GraphicsTextCell(int column, int row) const;

 private:
  void PutPrintable(std::uint8_t byte);
  void LineFeed();
  void ScrollWindowUp();
  void ClearCells(int row, int fromColumn, int toColumn);  // 0-based, both ends included
  void DrawGraphicsGlyph(int column, int row, std::uint8_t byte);
  bool GlyphShown(int column, int row, std::uint8_t byte) const;

  Graphics& graphics_;
  Speaker& speaker_;
  VideoMode mode_ = VideoMode::Text80;
  int palette_ = 0;
  int colour_ = 7;
  int background_ = 0;
  int winLeft_ = 1, winTop_ = 1, winRight_ = kTextColumns, winBottom_ = kTextRows;
  int cursorX_ = 0, cursorY_ = 0;  // absolute, 0-based
  std::array<TextCell, kTextColumns * kTextRows> cells_{};
  std::array<std::uint8_t, kGraphicsTextColumns * kGraphicsTextRows> graphicsText_{};
};

}  // namespace sw
