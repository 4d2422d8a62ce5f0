/*
 * Places written bytes at a cursor inside a window, wrapping and scrolling at the window's edges.
 * Window edges are kept counted from 1 and the cursor from 0, both relative to the whole screen,
 * hence the many "- 1" terms. Text mode stores its screen in cells_; graphics mode draws glyphs
 * into Graphics and records their bytes in graphicsText_. Other drawing can alter those pixels, so
 * reading a graphics character back compares the record with them.
 */
#include "platform/text_console.h"

#include <algorithm>

#include "platform/clock.h"
#include "platform/font.h"
#include "platform/graphics.h"

namespace sw {

namespace {

constexpr int kGlyphSize = 8;  // graphics text cells are 8 x 8 pixels

}  // namespace

TextConsole::TextConsole(Graphics& graphics, Speaker& speaker)
    : graphics_(graphics), speaker_(speaker) {
  graphicsText_.fill(' ');
}

// The current text colour and background survive a mode change, but the cells are reset to default
// ones, not to blanks in those colours as ClearScreen would do.
void TextConsole::SetMode(VideoMode mode, int palette) {
  mode_ = mode;
  palette_ = palette;
  cells_.fill(TextCell{});
  graphicsText_.fill(' ');
  if (IsGraphics()) graphics_.Reset();
  winLeft_ = 1;
  winTop_ = 1;
  winRight_ = Columns();
  winBottom_ = Rows();
  cursorX_ = 0;
  cursorY_ = 0;
}

void TextConsole::SetTextColour(int colour) {
  // Keeps the colour 0 to 15 and bit 7, which means blinking in text mode and exclusive-or drawing
  // in graphics: 0x7E becomes 0x0E.
  colour_ = colour & 0x8F;
}

void TextConsole::SetWindow(int left, int top, int right, int bottom) {
  // As on the PC, a window that does not fit the screen is ignored.
  if (left < 1 || top < 1 || right > Columns() || bottom > Rows() || left > right || top > bottom) {
    return;
  }
  winLeft_ = left;
  winTop_ = top;
  winRight_ = right;
  winBottom_ = bottom;
  cursorX_ = left - 1;
  cursorY_ = top - 1;
}

// Row and columns count from 0 on the whole screen, and toColumn is included.
void TextConsole::ClearCells(int row, int fromColumn, int toColumn) {
  if (IsGraphics()) {
    for (int c = fromColumn; c <= toColumn; ++c) {
      graphicsText_[row * kGraphicsTextColumns + c] = ' ';
    }
    // The corners are inclusive pixels: columns 2 to 4 of row 1 cover x 16 to 39 and y 8 to 15.
    graphics_.FillRaw(fromColumn * kGlyphSize, row * kGlyphSize, (toColumn + 1) * kGlyphSize - 1,
                      (row + 1) * kGlyphSize - 1, 0);
    return;
  }
  TextCell blank;
  blank.colour = static_cast<std::uint8_t>(colour_ & 15);
  blank.background = static_cast<std::uint8_t>(background_);
  blank.blink = (colour_ & 128) != 0;
  for (int c = fromColumn; c <= toColumn; ++c) cells_[row * kTextColumns + c] = blank;
}

void TextConsole::ClearScreen() {
  for (int r = winTop_ - 1; r < winBottom_; ++r) ClearCells(r, winLeft_ - 1, winRight_ - 1);
  cursorX_ = winLeft_ - 1;
  cursorY_ = winTop_ - 1;
}

void TextConsole::ClearToEndOfLine() {
  ClearCells(cursorY_, cursorX_, winRight_ - 1);
}

void TextConsole::GotoXY(int column, int row) {
  // With a window starting at column 10, column 3 gives x = 11, and WhereX turns that back into 3.
  int x = winLeft_ - 1 + column - 1;
  int y = winTop_ - 1 + row - 1;
  // A position outside the window is ignored, as on the PC.
  if (column < 1 || row < 1 || x > winRight_ - 1 || y > winBottom_ - 1) return;
  cursorX_ = x;
  cursorY_ = y;
}

int TextConsole::WhereX() const {
  return cursorX_ - (winLeft_ - 1) + 1;
}
int TextConsole::WhereY() const {
  return cursorY_ - (winTop_ - 1) + 1;
}

// Only these four control codes act; others, such as Tab or Esc, are drawn as the font's glyphs.
void TextConsole::Write(std::uint8_t byte) {
  switch (byte) {
    case 7:
      speaker_.Beep();
      break;
    case 8:
      if (cursorX_ > winLeft_ - 1) --cursorX_;
      break;
    case 10:
      // The column stays as it is; a new line at the left edge needs the carriage return as well.
      LineFeed();
      break;
    case 13:
      cursorX_ = winLeft_ - 1;
      break;
    default:
      PutPrintable(byte);
      break;
  }
}

void TextConsole::Write(std::string_view text) {
  for (char ch : text) Write(static_cast<std::uint8_t>(ch));
}

void TextConsole::WriteLine(std::string_view text) {
  Write(text);
  Write(std::string_view("\r\n"));
}

const TextCell& TextConsole::Cell(int column, int row) const {
  // Static, so the reference returned for a position off the screen stays valid.
  static const TextCell kOutside{};
  if (column < 0 || row < 0 || column >= kTextColumns || row >= kTextRows) return kOutside;
  return cells_[row * kTextColumns + column];
}

std::uint8_t TextConsole::GraphicsTextCell(int column, int row) const {
  if (column < 0 || row < 0 || column >= kGraphicsTextColumns || row >= kGraphicsTextRows) {
    return ' ';
  }
  const std::uint8_t byte = graphicsText_[row * kGraphicsTextColumns + column];
  return GlyphShown(column, row, byte) ? byte : ' ';
}

// Drawings since the glyph was written may have cleared or covered it. It is still shown when its
// pixels all have one colour that stands out: some other pixel of the cell has another colour (a
// glyph that fills its cell must differ from the background). Pixels of that colour added beside
// the glyph, such as a subscript digit touching the cell, leave it legible.
bool TextConsole::GlyphShown(int column, int row, std::uint8_t byte) const {
  const auto& glyph = kFont8x8[byte];
  // No glyph pixel seen yet; the first one sets the colour that the others must match.
  int ink = -1;
  for (int y = 0; y < kGlyphSize; ++y) {
    for (int x = 0; x < kGlyphSize; ++x) {
      if ((glyph[y] & (0x80 >> x)) == 0) continue;
      const int value = graphics_.RawPixel(column * kGlyphSize + x, row * kGlyphSize + y);
      if (ink < 0) ink = value;
      if (value != ink) return false;
    }
  }
  if (ink < 0) return true;  // a blank glyph
  bool filled = true;
  for (int y = 0; y < kGlyphSize; ++y) {
    for (int x = 0; x < kGlyphSize; ++x) {
      if ((glyph[y] & (0x80 >> x)) != 0) continue;
      filled = false;
      // One differing pixel outside the glyph is enough. If there is none, the cell is a single
      // flat colour, as after clearing, and the glyph counts as gone.
      if (graphics_.RawPixel(column * kGlyphSize + x, row * kGlyphSize + y) != ink) return true;
    }
  }
  // Only a glyph without any gap, such as the full block, gets here with filled still true.
  return filled && ink != 0;
}

void TextConsole::PutCharacter(std::uint8_t byte) {
  if (IsGraphics()) {
    DrawGraphicsGlyph(cursorX_, cursorY_, byte);
    graphicsText_[cursorY_ * kGraphicsTextColumns + cursorX_] = byte;
  } else {
    TextCell& cell = cells_[cursorY_ * kTextColumns + cursorX_];
    cell.character = byte;
    cell.colour = static_cast<std::uint8_t>(colour_ & 15);
    cell.background = static_cast<std::uint8_t>(background_);
    cell.blink = (colour_ & 128) != 0;
  }
}

void TextConsole::PutPrintable(std::uint8_t byte) {
  PutCharacter(byte);
  // The wrap comes at once, not with the next character, so writing into the window's bottom right
  // cell scrolls the window.
  if (++cursorX_ > winRight_ - 1) {
    cursorX_ = winLeft_ - 1;
    LineFeed();
  }
}

void TextConsole::LineFeed() {
  if (cursorY_ < winBottom_ - 1) {
    ++cursorY_;
  } else {
    ScrollWindowUp();
  }
}

void TextConsole::ScrollWindowUp() {
  int left = winLeft_ - 1, right = winRight_ - 1;
  int top = winTop_ - 1, bottom = winBottom_ - 1;
  if (IsGraphics()) {
    // Pixels and recorded bytes must move together, or GraphicsTextCell would compare a byte with
    // another row's pixels.
    graphics_.MoveRawUp(left * kGlyphSize, top * kGlyphSize, (right + 1) * kGlyphSize - 1,
                        (bottom + 1) * kGlyphSize - 1, kGlyphSize);
    for (int r = top; r < bottom; ++r) {
      const auto below = graphicsText_.begin() + (r + 1) * kGraphicsTextColumns;
      std::copy(below + left, below + right + 1,
                graphicsText_.begin() + r * kGraphicsTextColumns + left);
    }
  } else {
    // Goes from the top down, so each row is copied before it is overwritten. A window one row
    // high copies nothing and is just cleared.
    for (int r = top; r < bottom; ++r) {
      const auto below = cells_.begin() + (r + 1) * kTextColumns;
      std::copy(below + left, below + right + 1, cells_.begin() + r * kTextColumns + left);
    }
  }
  ClearCells(bottom, left, right);
}

void TextConsole::DrawGraphicsGlyph(int column, int row, std::uint8_t byte) {
  const auto& glyph = kFont8x8[byte];
  // Graphics pixels have four values, so only the low two bits of the text colour matter: colour 7
  // draws as 3.
  int colour = colour_ & 3;
  bool exclusiveOr = (colour_ & 128) != 0;
  int x0 = column * kGlyphSize, y0 = row * kGlyphSize;
  for (int y = 0; y < kGlyphSize; ++y) {
    graphics_.PutRawBits(x0, y0 + y, glyph[y], colour, exclusiveOr);
  }
}

std::string TextConsole::RowText(int row) const {
  std::string text;
  if (row < 0 || row >= kTextRows) return text;
  for (int column = 0; column < Columns(); ++column) {
    text += static_cast<char>(IsGraphics() ? GraphicsTextCell(column, row)
                                           : Cell(column, row).character);
  }
  // For a row of spaces the search gives npos, and npos + 1 wraps to 0, which erases everything.
  // Unlike ScreenText, this trims spaces only and leaves the bytes in code page 437.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace sw
