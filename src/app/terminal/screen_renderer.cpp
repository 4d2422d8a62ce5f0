#include "app/terminal/screen_renderer.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "platform/cga_colours.h"
#include "platform/digit_glyphs.h"
#include "platform/font.h"
#include "platform/pc.h"
#include "platform/screen_image.h"

namespace sw {
namespace {

constexpr char32_t kUpperHalfBlock = U'\u2580';

// The terminal's number (0 to 7) of a CGA colour of 0 to 7: the CGA numbers its colours blue,
// green, red; the terminal red, green, blue.
int AnsiColourOf(int colour) {
  switch (colour) {
    case cga::kBlue:
      return 4;
    case cga::kGreen:
      return 2;
    case cga::kCyan:
      return 6;
    case cga::kRed:
      return 1;
    case cga::kMagenta:
      return 5;
    case cga::kBrown:
      return 3;
    case cga::kLightGrey:
      return 7;
    default:
      return 0;  // black
  }
}

// The CGA colour number of an RGB colour of the CGA's 16.
std::uint8_t CgaIndexOf(Rgb rgb) {
  for (int i = 0; i < 16; ++i) {
    if (CgaColour(i) == rgb) return static_cast<std::uint8_t>(i);
  }
  return 0;
}

void ComposeText(const Pc& pc, TerminalFrame& frame, bool blinkOn) {
  const TextConsole& console = pc.console;
  const int left = (frame.width - kTextColumns) / 2, top = (frame.height - kTextRows) / 2;
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 0; column < kTextColumns; ++column) {
      const TextCell& cell = console.Cell(column, row);
      TerminalCell& out = frame.At(left + column, top + row);
      out.ch = cell.blink && !blinkOn ? U' ' : Cp437ToUnicode(cell.character);
      out.fg = cell.colour & 15;
      out.bg = cell.background & 15;
      if (cell.blink) frame.hasBlink = true;
    }
  }
  const int column =
      std::clamp(console.WindowLeft() - 1 + console.WhereX() - 1, 0, kTextColumns - 1);
  const int row = std::clamp(console.WindowTop() - 1 + console.WhereY() - 1, 0, kTextRows - 1);
  frame.cursor = TerminalCursor{left + column, top + row};
}

// Pixels that belong to a chemical subscript (a digit glyph set low after a letter), which the
// scaled picture writes as a character instead.
using PixelMask = std::vector<bool>;

bool Masked(const PixelMask& mask, int x, int y) {
  return !mask.empty() && mask[static_cast<std::size_t>(y * kScreenWidth + x)];
}

// The colour a block of pixels shows when scaled down: the commonest value other than 0 (so that
// lines one pixel wide survive), 0 when there is none.
int BlockValue(const Graphics& graphics, const PixelMask& mask, int x0, int x1, int y0, int y1) {
  std::array<int, 4> count{};
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) ++count[Masked(mask, x, y) ? 0 : graphics.RawPixel(x, y) & 3];
  }
  int best = 0;
  for (int v = 1; v < 4; ++v) {
    if (count[v] > 0 && (best == 0 || count[v] > count[best])) best = v;
  }
  return best;
}

// Whether the 8 x 8 pixels of a graphics text cell still show its character's glyph in one colour
// on one colour (nothing has been drawn over it, subscripts aside); gives the two pixel values.
bool ShowsGlyph(const Graphics& graphics, const PixelMask& mask, int column, int row,
                std::uint8_t ch, int& on, int& off) {
  on = off = -1;
  for (int y = 0; y < 8; ++y) {
    const std::uint8_t bits = kFont8x8[ch][y];
    for (int x = 0; x < 8; ++x) {
      if (Masked(mask, column * 8 + x, row * 8 + y)) continue;
      const int value = graphics.RawPixel(column * 8 + x, row * 8 + y);
      int& expected = (bits & (0x80 >> x)) != 0 ? on : off;
      if (expected < 0) expected = value;
      if (expected != value) return false;
    }
  }
  return on >= 0 && off >= 0 && on != off;
}

// Whether the cell is one colour throughout (its pixels outside subscripts); gives it.
bool IsBlank(const Graphics& graphics, const PixelMask& mask, int column, int row, int& value) {
  value = -1;
  for (int y = row * 8; y < row * 8 + 8; ++y) {
    for (int x = column * 8; x < column * 8 + 8; ++x) {
      if (Masked(mask, x, y)) continue;
      const int v = graphics.RawPixel(x, y);
      if (value < 0) value = v;
      if (v != value) return false;
    }
  }
  if (value < 0) value = 0;
  return true;
}

bool IsLetter(std::uint8_t ch) {
  return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}

// The characters the graphics text cells show (each checked against its pixels), read once a
// frame.
class GraphicsTextCells {
 public:
  explicit GraphicsTextCells(const TextConsole& console) {
    for (int row = 0; row < kGraphicsTextRows; ++row) {
      for (int column = 0; column < kGraphicsTextColumns; ++column)
        cells_[static_cast<std::size_t>(row * kGraphicsTextColumns + column)] =
            console.GraphicsTextCell(column, row);
    }
  }
  std::uint8_t At(int column, int row) const {
    if (column < 0 || row < 0 || column >= kGraphicsTextColumns || row >= kGraphicsTextRows)
      return ' ';
    return cells_[static_cast<std::size_t>(row * kGraphicsTextColumns + column)];
  }

 private:
  std::array<std::uint8_t, kGraphicsTextColumns * kGraphicsTextRows> cells_{};
};

// One cell of the graphics text as the scaled picture writes it.
struct TextCellView {
  enum class Kind { Picture, Blank, Character } kind = Kind::Picture;
  char32_t ch = U' ';
  int on = 0, off = 0;
  bool subscript = false;
};

// The digit whose glyph (as DrawDigitGlyph draws it) has its top left at pixel (x, y): each
// pixel of the 3 x 5 box in colour on exactly where the digit's pattern has it, except on rows
// that text written afterwards has covered; -1 when no digit fits. Of digits that differ only
// on covered rows, the smallest.
int SubscriptDigit(const Pc& pc, const GraphicsTextCells& text, int x, int y, int& on) {
  const Graphics& graphics = pc.graphics;
  if (x + 3 > kScreenWidth || y + 5 > kScreenHeight) return -1;
  // Rows covered by text written after the digit: those in the next text row, under its
  // characters, or all of them when text there has blanked them (a written blank).
  on = graphics.RawPixel(x, y);  // every digit's pattern has its top left pixel
  if (on <= 0) return -1;
  bool lowerBlanked = true;
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; c < 3; ++c) {
      if ((y + r) / 8 != y / 8 && graphics.RawPixel(x + c, y + r) == on) lowerBlanked = false;
    }
  }
  const auto covered = [&](int px, int py) {
    return py / 8 != y / 8 && (lowerBlanked || text.At(px / 8, py / 8) != ' ');
  };
  for (int digit = 0; digit < 10; ++digit) {
    bool fits = true;
    int checkedRows = 0;
    for (int r = 0; r < 5 && fits; ++r) {
      bool checked = false;
      for (int c = 0; c < 3 && fits; ++c) {
        if (covered(x + c, y + r)) continue;
        checked = true;
        const bool set = (kDigitGlyphs[static_cast<std::size_t>(digit)][r] & (0x40 >> c)) != 0;
        fits = (graphics.RawPixel(x + c, y + r) == on) == set;
      }
      checkedRows += checked ? 1 : 0;
    }
    if (fits && checkedRows >= 2) return digit;
  }
  return -1;
}

// The chemical subscripts of the graphics screen: digit glyphs whose top lies in the lower half
// of a text row, right after a letter of that row (or over its last pixel column). Each is
// marked in the mask and put into the cell its middle falls on.
void FindSubscripts(const Pc& pc, const GraphicsTextCells& text, PixelMask& mask,
                    std::vector<std::vector<TextCellView>>& cells) {
  for (int row = 0; row < kGraphicsTextRows; ++row) {
    bool letters = false;
    for (int column = 0; column < kGraphicsTextColumns; ++column)
      letters |= IsLetter(text.At(column, row));
    if (!letters) continue;
    for (int y = row * 8 + 3; y < row * 8 + 8; ++y) {
      for (int x = 0; x + 3 <= kScreenWidth; ++x) {
        const int column = (x + 1) / 8;
        if (text.At(column, row) != ' ' || !IsLetter(text.At(column - 1, row))) continue;
        int on = 0;
        const int digit = SubscriptDigit(pc, text, x, y, on);
        if (digit < 0) continue;
        for (int r = 0; r < 5; ++r) {
          for (int c = 0; c < 3; ++c) {
            if ((kDigitGlyphs[static_cast<std::size_t>(digit)][r] & (0x40 >> c)) != 0)
              mask[static_cast<std::size_t>((y + r) * kScreenWidth + x + c)] = true;
          }
        }
        const TextCellView& letter = cells[row][column - 1];
        const int off = letter.kind == TextCellView::Kind::Character ? letter.off : 0;
        cells[row][column] = {TextCellView::Kind::Character,
                              U'\u2080' + static_cast<char32_t>(digit), on, off, true};
        x += 3;
      }
    }
  }
}

// The graphics text as the scaled picture shows it: each cell a character (its glyph still on
// the screen, or a subscript), a blank of one colour, or part of the picture.
std::vector<std::vector<TextCellView>> ReadGraphicsText(const Pc& pc, PixelMask& mask) {
  const GraphicsTextCells text(pc.console);
  const Graphics& graphics = pc.graphics;
  std::vector<std::vector<TextCellView>> cells(kGraphicsTextRows,
                                               std::vector<TextCellView>(kGraphicsTextColumns));
  const auto classify = [&](int column, int row) {
    TextCellView& cell = cells[row][column];
    if (cell.subscript) return;
    const std::uint8_t ch = text.At(column, row);
    int on = 0, off = 0;
    if (ch != ' ' && ShowsGlyph(graphics, mask, column, row, ch, on, off)) {
      cell = {TextCellView::Kind::Character, Cp437ToUnicode(ch), on, off, false};
    } else if (IsBlank(graphics, mask, column, row, off)) {
      cell = {TextCellView::Kind::Blank, U' ', off, off, false};
    } else {
      cell = {};
    }
  };
  for (int row = 0; row < kGraphicsTextRows; ++row) {
    for (int column = 0; column < kGraphicsTextColumns; ++column) classify(column, row);
  }
  FindSubscripts(pc, text, mask, cells);
  // With the subscripts' pixels set aside, the cells they touched show their glyphs again.
  for (int row = 0; row < kGraphicsTextRows; ++row) {
    for (int column = 0; column < kGraphicsTextColumns; ++column) classify(column, row);
  }
  return cells;
}

// A stretch of one text row: characters, and the blanks between them.
struct TextRun {
  int row, first, last;  // columns, both included
  int block;             // the runs of one block of text share its left edge
};

std::vector<TextRun> FindRuns(const std::vector<std::vector<TextCellView>>& cells) {
  std::vector<TextRun> runs;
  for (int row = 0; row < kGraphicsTextRows; ++row) {
    int column = 0;
    while (column < kGraphicsTextColumns) {
      if (cells[row][column].kind != TextCellView::Kind::Character) {
        ++column;
        continue;
      }
      TextRun run{row, column, column, 0};
      const int background = cells[row][column].off;
      for (int next = column + 1; next < kGraphicsTextColumns; ++next) {
        const TextCellView& cell = cells[row][next];
        if (cell.kind == TextCellView::Kind::Picture) break;
        if (cell.kind == TextCellView::Kind::Blank && cell.off != background) break;
        if (cell.kind == TextCellView::Kind::Character) run.last = next;
      }
      runs.push_back(run);
      column = run.last + 1;
    }
  }
  // Runs that overlap on neighbouring rows, or with one empty row between them, form one block of
  // text (a menu, a panel).
  std::vector<int> parent(runs.size());
  for (std::size_t i = 0; i < runs.size(); ++i) parent[i] = static_cast<int>(i);
  const auto root = [&parent](int i) {
    while (parent[static_cast<std::size_t>(i)] != i) i = parent[static_cast<std::size_t>(i)];
    return i;
  };
  for (std::size_t i = 0; i < runs.size(); ++i) {
    for (std::size_t j = i + 1; j < runs.size(); ++j) {
      if (runs[j].row > runs[i].row + 2) break;
      if (runs[j].row > runs[i].row && runs[j].first <= runs[i].last &&
          runs[i].first <= runs[j].last)
        parent[static_cast<std::size_t>(root(static_cast<int>(j)))] = root(static_cast<int>(i));
    }
  }
  for (std::size_t i = 0; i < runs.size(); ++i) runs[i].block = root(static_cast<int>(i));
  return runs;
}

void ComposeGraphics(const Pc& pc, TerminalFrame& frame) {
  const TextConsole& console = pc.console;
  const Graphics& graphics = pc.graphics;
  std::array<std::uint8_t, 4> colours{};
  for (int v = 0; v < 4; ++v) {
    colours[v] = CgaIndexOf(GraphicsColour(static_cast<int>(console.Mode()), console.Palette(),
                                           graphics.Background(), v));
  }
  // The picture's size in cells: every pixel when it fits, else as large as fits with pixels
  // kept square (a cell is about twice as high as wide).
  int width = kScreenWidth, height = kScreenHeight / 2;
  const bool full = frame.width >= width && frame.height >= height;
  if (!full) {
    width = std::min(frame.width, frame.height * 2 * kScreenWidth / kScreenHeight);
    height = width * kScreenHeight / kScreenWidth / 2;
  }
  PixelMask mask;
  std::vector<std::vector<TextCellView>> text;
  if (!full) {
    mask.assign(static_cast<std::size_t>(kScreenWidth * kScreenHeight), false);
    text = ReadGraphicsText(pc, mask);
  }
  const int left = (frame.width - width) / 2, top = (frame.height - height) / 2;
  const auto px = [&](int column) { return column * kScreenWidth / width; };
  const auto py = [&](int halfRow) { return halfRow * kScreenHeight / (2 * height); };
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      const int x0 = px(column), x1 = std::max(px(column + 1), x0 + 1);
      const int upper0 = py(2 * row), upper1 = std::max(py(2 * row + 1), upper0 + 1);
      const int lower0 = py(2 * row + 1), lower1 = std::max(py(2 * row + 2), lower0 + 1);
      const std::uint8_t upper = colours[BlockValue(graphics, mask, x0, x1, upper0, upper1)];
      const std::uint8_t lower = colours[BlockValue(graphics, mask, x0, x1, lower0, lower1)];
      TerminalCell& cell = frame.At(left + column, top + row);
      cell = upper == lower ? TerminalCell{U' ', upper, lower}
                            : TerminalCell{kUpperHalfBlock, upper, lower};
    }
  }
  if (full) return;
  // The graphics text as characters, each row's packed one a cell (the picture has two or more
  // cells for each of its 40 columns): every block of text keeps its left edge where the picture
  // has it, and its columns line up as on the screen.
  const auto cellColumn = [&](int column) { return column * 8 * width / kScreenWidth; };
  const auto cellRows = [&](int row, int& r0, int& r1) {
    r0 = row * 8 * height / (kScreenHeight / 2) / 2;
    r1 = std::max((row + 1) * 8 * height / (kScreenHeight / 2) / 2, r0 + 1);
  };
  const std::vector<TextRun> runs = FindRuns(text);
  std::vector<int> blockLeft(runs.size(), kGraphicsTextColumns);
  for (const TextRun& run : runs) {
    int& edge = blockLeft[static_cast<std::size_t>(run.block)];
    edge = std::min(edge, run.first);
  }
  for (const TextRun& run : runs) {
    int r0 = 0, r1 = 0;
    cellRows(run.row, r0, r1);
    for (int column = run.first; column <= run.last; ++column) {
      const TextCellView& cell = text[run.row][column];
      const int c0 = cellColumn(column), c1 = std::max(cellColumn(column + 1), c0 + 1);
      for (int r = r0; r < r1; ++r) {
        for (int c = c0; c < c1; ++c)
          frame.At(left + c, top + r) = {U' ', colours[cell.off], colours[cell.off]};
      }
    }
  }
  for (const TextRun& run : runs) {
    int r0 = 0, r1 = 0;
    cellRows(run.row, r0, r1);
    const int edge = blockLeft[static_cast<std::size_t>(run.block)];
    for (int column = run.first; column <= run.last; ++column) {
      const TextCellView& cell = text[run.row][column];
      const int c = cellColumn(edge) + column - edge;
      frame.At(left + c, top + r0 + (r1 - r0 - 1) / 2) = {cell.ch, colours[cell.on],
                                                          colours[cell.off]};
    }
  }
}

// Words of text broken into lines of at most width characters.
std::vector<std::string> WrapWords(std::string_view text, int width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    std::string word(text.substr(at, end - at));
    at = end + 1;
    if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > width) {
      lines.push_back(line);
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
    while (static_cast<int>(line.size()) > width && width > 0) {
      lines.push_back(line.substr(0, width));
      line.erase(0, width);
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

void ComposeTooSmall(TerminalFrame& frame) {
  const std::string text =
      "Stellwright needs a terminal of at least " + std::to_string(kTerminalMinColumns) + " x " +
      std::to_string(kTerminalMinRows) + " characters; this one has " +
      std::to_string(frame.width) + " x " + std::to_string(frame.height) + ". Please enlarge it.";
  const std::vector<std::string> lines = WrapWords(text, frame.width);
  const int top = std::max(0, (frame.height - static_cast<int>(lines.size())) / 2);
  for (int i = 0; i < static_cast<int>(lines.size()) && top + i < frame.height; ++i) {
    const int left = (frame.width - static_cast<int>(lines[i].size())) / 2;
    for (int k = 0; k < static_cast<int>(lines[i].size()); ++k) {
      frame.At(left + k, top + i) = {static_cast<char32_t>(lines[i][k]), 15, 0};
    }
  }
}

void AppendNumber(std::string& out, int value) {
  out += std::to_string(value);
}

void AppendMove(std::string& out, int column, int row) {
  out += "\x1b[";
  AppendNumber(out, row + 1);
  out += ';';
  AppendNumber(out, column + 1);
  out += 'H';
}

}  // namespace

TerminalFrame ComposeFrame(const Pc& pc, int columns, int rows, bool blinkOn) {
  TerminalFrame frame(std::max(columns, 0), std::max(rows, 0));
  for (TerminalCell& cell : frame.cells) cell = {U' ', 7, 0};
  if (columns < kTerminalMinColumns || rows < kTerminalMinRows) {
    ComposeTooSmall(frame);
  } else if (pc.console.IsGraphics()) {
    ComposeGraphics(pc, frame);
  } else {
    ComposeText(pc, frame, blinkOn);
  }
  return frame;
}

void TerminalRenderer::AppendColours(std::string& out, std::uint8_t fg, std::uint8_t bg) {
  if (fg == sgrFg_ && bg == sgrBg_) return;
  out += "\x1b[";
  bool first = true;
  const auto add = [&](std::uint8_t colour, bool foreground) {
    if (!first) out += ';';
    first = false;
    if (depth_ == ColourDepth::TrueColour) {
      const Rgb rgb = CgaColour(colour);
      out += foreground ? "38;2;" : "48;2;";
      AppendNumber(out, rgb.r);
      out += ';';
      AppendNumber(out, rgb.g);
      out += ';';
      AppendNumber(out, rgb.b);
    } else {
      const bool bright = colour >= cga::kBright;
      const int base = foreground ? (bright ? 90 : 30) : (bright ? 100 : 40);
      AppendNumber(out, base + AnsiColourOf(colour & 7));
    }
  };
  if (fg != sgrFg_) add(fg, true);
  if (bg != sgrBg_) add(bg, false);
  out += 'm';
  sgrFg_ = fg;
  sgrBg_ = bg;
}

std::string TerminalRenderer::Render(const TerminalFrame& frame) {
  std::string out;
  const bool full = !valid_ || frame.width != shown_.width || frame.height != shown_.height;
  if (full) {
    out += "\x1b[0m\x1b[2J";
    sgrFg_ = sgrBg_ = -1;
  }
  int cursorColumn = -1, cursorRow = -1;  // where the terminal's cursor is, -1 unknown
  for (int row = 0; row < frame.height; ++row) {
    for (int column = 0; column < frame.width; ++column) {
      const TerminalCell& cell = frame.At(column, row);
      if (!full && shown_.At(column, row) == cell) continue;
      if (column != cursorColumn || row != cursorRow) AppendMove(out, column, row);
      AppendColours(out, cell.fg, cell.bg);
      out += Utf8(cell.ch);
      // Terminals differ on the width of some symbols: after anything but ASCII the cursor is
      // placed again. Auto-wrap is off, so the last column keeps the cursor in place.
      cursorColumn = cell.ch < 0x80 && column + 1 < frame.width ? column + 1 : -1;
      cursorRow = row;
    }
  }
  if (frame.cursor) {
    const bool moved = cursorRow >= 0 || !shown_.cursor || *shown_.cursor != *frame.cursor;
    if (full || moved) AppendMove(out, frame.cursor->column, frame.cursor->row);
    if (full || !shown_.cursor) out += "\x1b[?25h";
  } else if (full || shown_.cursor) {
    out += "\x1b[?25l";
  }
  shown_ = frame;
  valid_ = true;
  return out;
}

}  // namespace sw
