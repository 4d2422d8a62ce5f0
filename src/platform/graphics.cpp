#include "platform/graphics.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

namespace sw {

namespace {

using Coord = long long;  // wide enough that no window offset or Bresenham term overflows

constexpr int kTurtleFullCircle = 360;

// Sines of whole degrees. The quadrants are mirrored from 0..90 so that the axis directions are
// exact (sin 180 is 0, not 1.2e-16) and a turtle going back and forth returns to the same place.
const std::array<double, kTurtleFullCircle>& SineTable() {
  static const std::array<double, kTurtleFullCircle> kTable = [] {
    std::array<double, kTurtleFullCircle> t{};
    const double pi = std::acos(-1.0);
    for (int d = 0; d <= 90; ++d) t[d] = std::sin(d * pi / 180.0);
    t[0] = 0.0;
    t[90] = 1.0;
    for (int d = 91; d < 180; ++d) t[d] = t[180 - d];
    for (int d = 180; d < 360; ++d) t[d] = -t[d - 180];
    return t;
  }();
  return kTable;
}

int NormaliseDegrees(Coord degrees) {
  Coord d = degrees % kTurtleFullCircle;
  if (d < 0) d += kTurtleFullCircle;
  return static_cast<int>(d);
}

Coord FloorDiv(Coord a, Coord b) {
  Coord q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

Coord PositiveMod(Coord a, Coord m) {
  Coord r = a % m;
  return r < 0 ? r + m : r;
}

// Both end points and the Bresenham points between them, from the first end point to the second.
template <typename PlotFn>
void BresenhamLine(Coord x1, Coord y1, Coord x2, Coord y2, PlotFn plot) {
  const Coord dx = x2 >= x1 ? x2 - x1 : x1 - x2;
  const Coord dy = -(y2 >= y1 ? y2 - y1 : y1 - y2);
  const Coord sx = x1 < x2 ? 1 : -1;
  const Coord sy = y1 < y2 ? 1 : -1;
  Coord err = dx + dy;
  Coord x = x1, y = y1;
  for (;;) {
    plot(x, y);
    if (x == x2 && y == y2) break;
    const Coord e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

bool IsDirectColour(int colour) {
  return colour >= 0 && colour <= 3;
}

void PutWord(std::vector<std::uint8_t>& out, unsigned value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

unsigned GetWord(const std::vector<std::uint8_t>& in, std::size_t at) {
  return static_cast<unsigned>(in[at]) | (static_cast<unsigned>(in[at + 1]) << 8);
}

}  // namespace

Graphics::Graphics() {
  Reset();
}

void Graphics::Reset() {
  // Only the rows painted since the last clear (with the drawing off, the few of a line of text).
  if (paintedTop_ <= paintedBottom_) {
    std::fill(pixels_.begin() + static_cast<std::ptrdiff_t>(paintedTop_) * kScreenWidth,
              pixels_.begin() + static_cast<std::ptrdiff_t>(paintedBottom_ + 1) * kScreenWidth,
              std::uint8_t{0});
  }
  paintedTop_ = kScreenHeight;
  paintedBottom_ = -1;
  wx1_ = 0;
  wy1_ = 0;
  wx2_ = kScreenWidth - 1;
  wy2_ = kScreenHeight - 1;
  translation_ = {0, 1, 2, 3};
  pattern_.fill(0xFF);
  background_ = 0;
  tx1_ = 0;
  ty1_ = 0;
  tx2_ = kScreenWidth - 1;
  ty2_ = kScreenHeight - 1;
  penDown_ = true;
  penColour_ = 3;
  wrap_ = false;
  Home();
}

// --- Raw pixels ---

std::uint8_t Graphics::RawPixel(int x, int y) const {
  if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight) return 0;
  return pixels_[static_cast<std::size_t>(y) * kScreenWidth + x];
}

void Graphics::SetRawPixel(int x, int y, int colour) {
  if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight) return;
  Painted(y, y);
  pixels_[static_cast<std::size_t>(y) * kScreenWidth + x] = static_cast<std::uint8_t>(colour & 3);
}

void Graphics::FillRaw(int x1, int y1, int x2, int y2, int colour) {
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, kScreenWidth - 1);
  y2 = std::min(y2, kScreenHeight - 1);
  if (x1 > x2) return;
  Painted(y1, y2);
  for (int y = y1; y <= y2; ++y) {
    std::uint8_t* row = &pixels_[static_cast<std::size_t>(y) * kScreenWidth];
    std::fill(row + x1, row + x2 + 1, static_cast<std::uint8_t>(colour & 3));
  }
}

void Graphics::MoveRawUp(int x1, int y1, int x2, int y2, int distance) {
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, kScreenWidth - 1);
  y2 = std::min(y2, kScreenHeight - 1);
  if (x1 > x2 || distance < 0) return;
  Painted(y1, y2 - distance);  // the rows written
  for (int y = y1; y <= y2 - distance; ++y) {
    std::uint8_t* row = &pixels_[static_cast<std::size_t>(y) * kScreenWidth];
    const int from = y + distance;
    if (from < kScreenHeight) {
      const std::uint8_t* source = &pixels_[static_cast<std::size_t>(from) * kScreenWidth];
      std::copy(source + x1, source + x2 + 1, row + x1);
    } else {
      std::fill(row + x1, row + x2 + 1, std::uint8_t{0});
    }
  }
}

void Graphics::PutRawBits(int x, int y, std::uint8_t bits, int colour, bool exclusiveOr) {
  if (y < 0 || y >= kScreenHeight) return;
  Painted(y, y);
  std::uint8_t* row = &pixels_[static_cast<std::size_t>(y) * kScreenWidth];
  const auto ink = static_cast<std::uint8_t>(colour & 3);
  if (std::endian::native == std::endian::little && x >= 0 && x + 8 <= kScreenWidth) {
    // The eight pixels in one word, pixel i in its byte i: the ink where the bit is set.
    static constexpr auto kSpread = [] {
      std::array<std::uint64_t, 256> spread{};
      for (std::size_t b = 0; b < spread.size(); ++b) {
        for (int i = 0; i < 8; ++i) {
          if ((b & (0x80u >> i)) != 0) spread[b] |= std::uint64_t{0xFF} << (8 * i);
        }
      }
      return spread;
    }();
    const std::uint64_t value = kSpread[bits] & (std::uint64_t{0x0101010101010101} * ink);
    std::uint64_t pixels = value;
    if (exclusiveOr) {
      std::memcpy(&pixels, row + x, sizeof pixels);
      pixels ^= value;
    }
    std::memcpy(row + x, &pixels, sizeof pixels);
    return;
  }
  for (int i = 0; i < 8; ++i) {
    const int px = x + i;
    if (px < 0 || px >= kScreenWidth) continue;
    const std::uint8_t value = (bits & (0x80 >> i)) != 0 ? ink : 0;
    row[px] = exclusiveOr ? static_cast<std::uint8_t>(row[px] ^ value) : value;
  }
}

// --- Window and translation ---

void Graphics::SetWindow(int x1, int y1, int x2, int y2) {
  const int left = std::max(std::min(x1, x2), 0);
  const int right = std::min(std::max(x1, x2), kScreenWidth - 1);
  const int top = std::max(std::min(y1, y2), 0);
  const int bottom = std::min(std::max(y1, y2), kScreenHeight - 1);
  if (left > right || top > bottom) return;
  wx1_ = left;
  wy1_ = top;
  wx2_ = right;
  wy2_ = bottom;
}

void Graphics::SetTranslation(int for0, int for1, int for2, int for3) {
  translation_ = {static_cast<std::uint8_t>(for0 & 3), static_cast<std::uint8_t>(for1 & 3),
                  static_cast<std::uint8_t>(for2 & 3), static_cast<std::uint8_t>(for3 & 3)};
}

// --- Plotting helpers ---

void Graphics::Plot(int sx, int sy, int colour) {
  if (discarding_) return;
  if (sx < wx1_ || sx > wx2_ || sy < wy1_ || sy > wy2_) return;
  PaintedAnywhere();
  std::uint8_t& pixel = pixels_[static_cast<std::size_t>(sy) * kScreenWidth + sx];
  pixel = IsDirectColour(colour) ? static_cast<std::uint8_t>(colour) : translation_[pixel];
}

void Graphics::PaintRun(int sy, int from, int to, int colour) {
  PaintedAnywhere();
  std::uint8_t* row = &pixels_[static_cast<std::size_t>(sy) * kScreenWidth];
  if (IsDirectColour(colour)) {
    std::fill(row + from, row + to + 1, static_cast<std::uint8_t>(colour));
  } else {
    for (int sx = from; sx <= to; ++sx) row[sx] = translation_[row[sx]];
  }
}

void Graphics::PlotRelative(long long x, long long y, int colour) {
  if (x < 0 || x >= WindowWidth() || y < 0 || y >= WindowHeight()) return;
  Plot(wx1_ + static_cast<int>(x), wy1_ + static_cast<int>(y), colour);
}

// --- Primitives ---

int Graphics::ReadPoint(int x, int y) const {
  if (x < 0 || x >= WindowWidth() || y < 0 || y >= WindowHeight()) return -1;
  return pixels_[static_cast<std::size_t>(wy1_ + y) * kScreenWidth + (wx1_ + x)];
}

void Graphics::Line(int x1, int y1, int x2, int y2, int colour) {
  if (discarding_) return;
  // Nothing to visit when the whole line lies on one side of the window.
  if (std::max(x1, x2) < 0 || std::min(x1, x2) >= WindowWidth() || std::max(y1, y2) < 0 ||
      std::min(y1, y2) >= WindowHeight())
    return;
  if (x1 == x2 || y1 == y2) {
    // Upright and level lines: Bresenham visits every pixel between the ends once.
    const int fromX = std::max(std::min(x1, x2), 0),
              toX = std::min(std::max(x1, x2), WindowWidth() - 1);
    const int fromY = std::max(std::min(y1, y2), 0),
              toY = std::min(std::max(y1, y2), WindowHeight() - 1);
    for (int y = fromY; y <= toY; ++y) PaintRun(wy1_ + y, wx1_ + fromX, wx1_ + toX, colour);
    return;
  }
  BresenhamLine(x1, y1, x2, y2, [&](Coord x, Coord y) { PlotRelative(x, y, colour); });
}

namespace {

// Circles up to this radius keep the v of every step in a table, made once per radius and
// thread; the steps of larger circles are worked out as they are drawn.
constexpr Coord kMaxTabledRadius = 2047;
// Small circles are drawn step by step: looking for the steps that reach the window would cost
// more than it saves.
constexpr Coord kSmallRadius = 12;

// One step of the circle algorithm: v for u, from v for u - 1 (v > 0).
Coord NextCircleV(Coord r, Coord u, Coord v) {
  const Coord d = r * r - u * u;
  const Coord q = FloorDiv(d, v);
  const Coord m = d - q * v;
  const Coord e = 2 * m > v ? 1 : 0;
  return FloorDiv(q + v + e, 2);
}

struct CircleSteps {
  std::vector<std::int32_t> v;  // v of the steps u = 0, 1, ..., while v >= u
  bool nonIncreasing = true;    // true for every radius; checked so that culling stays exact
};

const CircleSteps& StepsOfRadius(Coord r) {
  thread_local std::vector<CircleSteps> table(static_cast<std::size_t>(kMaxTabledRadius) + 1);
  CircleSteps& steps = table[static_cast<std::size_t>(r)];
  if (steps.v.empty()) {
    Coord u = 0, v = r;
    while (v >= u) {
      if (!steps.v.empty() && v > steps.v.back()) steps.nonIncreasing = false;
      steps.v.push_back(static_cast<std::int32_t>(v));
      ++u;
      v = NextCircleV(r, u, v);
    }
  }
  return steps;
}

}  // namespace

void Graphics::Circle(int x, int y, int radius, int colour) {
  if (discarding_) return;
  if (radius < 0) return;
  const Coord r = radius == 0 ? 1 : radius;
  const Coord cx = x, cy = y;
  const Coord width = WindowWidth(), height = WindowHeight();
  // A circle whose bounding square misses the window draws nothing.
  if (cx + r < 0 || cx - r >= width || cy + r < 0 || cy - r >= height) return;

  // The eight mirror images of step (u, v); where they coincide (u = 0 or u = v) each pixel is
  // painted once, so a translating colour acts on it only once.
  auto plotStep = [&](Coord u, Coord v) {
    const Coord points[8][2] = {{cx + u, cy + v}, {cx - u, cy + v}, {cx + u, cy - v},
                                {cx - u, cy - v}, {cx + v, cy + u}, {cx - v, cy + u},
                                {cx + v, cy - u}, {cx - v, cy - u}};
    const bool mayCoincide = u == 0 || u == v;
    for (int i = 0; i < 8; ++i) {
      bool seen = false;
      for (int k = 0; mayCoincide && k < i && !seen; ++k)
        seen = points[k][0] == points[i][0] && points[k][1] == points[i][1];
      if (!seen) PlotRelative(points[i][0], points[i][1], colour);
    }
  };

  if (r > kMaxTabledRadius) {
    Coord u = 0, v = r;
    while (v >= u) {
      plotStep(u, v);
      ++u;
      // v is at least u - 1 >= 0 here and was at least 1 when the loop began, so v > 0.
      v = NextCircleV(r, u, v);
    }
    return;
  }

  const CircleSteps& steps = StepsOfRadius(r);
  const Coord count = static_cast<Coord>(steps.v.size());
  if (IsDirectColour(colour) && cx - r >= 0 && cx + r < width && cy - r >= 0 && cy + r < height) {
    // Wholly inside the window, in a colour of its own: every point is painted straight into the
    // screen (a pixel met twice gets the same colour twice).
    PaintedAnywhere();
    const auto c = static_cast<std::uint8_t>(colour);
    std::uint8_t* const centre =
        &pixels_[static_cast<std::size_t>(wy1_ + cy) * kScreenWidth + (wx1_ + cx)];
    constexpr std::ptrdiff_t kRow = kScreenWidth;
    for (Coord u = 0; u < count; ++u) {
      const std::ptrdiff_t du = static_cast<std::ptrdiff_t>(u);
      const std::ptrdiff_t dv = steps.v[static_cast<std::size_t>(u)];
      centre[dv * kRow + du] = c;
      centre[dv * kRow - du] = c;
      centre[-dv * kRow + du] = c;
      centre[-dv * kRow - du] = c;
      centre[du * kRow + dv] = c;
      centre[du * kRow - dv] = c;
      centre[-du * kRow + dv] = c;
      centre[-du * kRow - dv] = c;
    }
    return;
  }
  if (!steps.nonIncreasing || r <= kSmallRadius) {
    for (Coord u = 0; u < count; ++u) plotStep(u, steps.v[static_cast<std::size_t>(u)]);
    return;
  }
  // Only the steps that can reach the window are visited. A step's points lie on the rows
  // cy +- v and cy +- u and in the columns cx +- u and cx +- v; every visible point needs one of
  // its two coordinates in the window's range along the shorter side, and since v never grows
  // from step to step, the steps whose v falls in a range are consecutive too.
  const bool byRows = height <= width;
  const Coord centre = byRows ? cy : cx;
  const Coord extent = byRows ? height : width;
  auto stepsWithV = [&](Coord lo, Coord hi) {
    const auto first = std::partition_point(steps.v.begin(), steps.v.end(),
                                            [&](std::int32_t v) { return v > hi; });
    const auto last =
        std::partition_point(first, steps.v.end(), [&](std::int32_t v) { return v >= lo; });
    return std::pair<Coord, Coord>{first - steps.v.begin(), (last - steps.v.begin()) - 1};
  };
  std::array<std::pair<Coord, Coord>, 4> ranges = {
      std::pair<Coord, Coord>{-centre, extent - 1 - centre},  // centre + u inside
      std::pair<Coord, Coord>{centre - extent + 1, centre},   // centre - u inside
      stepsWithV(-centre, extent - 1 - centre),               // centre + v inside
      stepsWithV(centre - extent + 1, centre)};               // centre - v inside
  for (auto& [from, to] : ranges) {
    from = std::max<Coord>(from, 0);
    to = std::min<Coord>(to, count - 1);
  }
  std::sort(ranges.begin(), ranges.end());
  Coord next = 0;  // the first step not yet drawn
  for (const auto& [from, to] : ranges) {
    for (Coord u = std::max(from, next); u <= to; ++u) {
      plotStep(u, steps.v[static_cast<std::size_t>(u)]);
    }
    next = std::max(next, to + 1);
  }
}

namespace {

// The scanline fill: each run of the region found on a row is painted, and the runs above and
// below it that belong to the region are put on the stack. A translating fill marks what it
// painted, since a translated pixel may keep a colour that still belongs to the region.
struct FillRegion {
  std::uint8_t* pixels;
  std::uint8_t* painted;  // only for a translating fill
  int fill, border;
  int left, right, top, bottom;  // the window, screen coordinates
  const std::array<std::uint8_t, 4>& translation;
  std::vector<int>& stack;

  template <bool kTranslate>
  bool Inside(int index) const {
    const int c = pixels[index];
    return c != fill && c != border && !(kTranslate && painted[index] != 0);
  }

  // The start of every run of the region among the pixels from `i` to `last`, eight at a time
  // (those of a fill that does not translate), in the order the loop in From finds them; `i` is
  // left at the first pixel not looked at and `inRun` tells whether the pixel before it belongs.
  void PushRunStarts(int& i, int last, bool& inRun) const {
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu, kHigh = 0x8080808080808080u;
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    // The high bit of each byte of `word` that equals `byte`, exactly.
    const auto equal = [](std::uint64_t word, std::uint64_t spread) {
      const std::uint64_t x = word ^ spread;
      return ~(((x & kLow7) + kLow7) | x | kLow7);
    };
    const std::uint64_t fills = kOnes * static_cast<std::uint8_t>(fill);
    // A border that no pixel can have is a second fill colour to look for.
    const bool borderIsPixel = border >= 0 && border <= 255;
    const std::uint64_t borders = kOnes * static_cast<std::uint8_t>(borderIsPixel ? border : fill);
    while (last - i + 1 >= 8) {
      std::uint64_t word;
      std::memcpy(&word, pixels + i, 8);
      const std::uint64_t inside = ~(equal(word, fills) | equal(word, borders)) & kHigh;
      const std::uint64_t before = (inside << 8) | (inRun ? 0x80u : 0u);
      for (std::uint64_t starts = inside & ~before; starts != 0; starts &= starts - 1) {
        stack.push_back(i + std::countr_zero(starts) / 8);
      }
      inRun = (inside >> 63) != 0;
      i += 8;
    }
  }

  template <bool kTranslate>
  void From(int seed) {
    if (!Inside<kTranslate>(seed)) return;
    stack.clear();
    stack.push_back(seed);
    while (!stack.empty()) {
      const int index = stack.back();
      stack.pop_back();
      if (!Inside<kTranslate>(index)) continue;
      const int row = index / kScreenWidth;
      const int rowStart = row * kScreenWidth;
      int from = index - rowStart, to = from;
      while (from > left && Inside<kTranslate>(rowStart + from - 1)) --from;
      while (to < right && Inside<kTranslate>(rowStart + to + 1)) ++to;
      for (int i = rowStart + from; i <= rowStart + to; ++i) {
        if constexpr (kTranslate) {
          painted[i] = 1;
          pixels[i] = translation[pixels[i]];
        } else {
          pixels[i] = static_cast<std::uint8_t>(fill);
        }
      }
      for (const int next : {row - 1, row + 1}) {
        if (next < top || next > bottom) continue;
        const int nextStart = next * kScreenWidth;
        int i = nextStart + from;
        bool inRun = false;
        if constexpr (!kTranslate) PushRunStarts(i, nextStart + to, inRun);
        for (; i <= nextStart + to; ++i) {
          const bool inside = Inside<kTranslate>(i);
          if (inside && !inRun) stack.push_back(i);
          inRun = inside;
        }
      }
    }
  }
};

}  // namespace

void Graphics::FloodFill(int x, int y, int fillColour, int borderColour) {
  if (discarding_) return;
  if (x < 0 || x >= WindowWidth() || y < 0 || y >= WindowHeight()) return;
  const bool translate = !IsDirectColour(fillColour);
  PaintedAnywhere();
  if (translate) fillVisited_.assign(pixels_.size(), 0);
  FillRegion region{pixels_.data(), fillVisited_.data(), fillColour, borderColour, wx1_, wx2_, wy1_,
                    wy2_,           translation_,        fillStack_};
  const int seed = (wy1_ + y) * kScreenWidth + (wx1_ + x);
  if (translate) {
    region.From<true>(seed);
  } else {
    region.From<false>(seed);
  }
}

void Graphics::SetPattern(const std::array<std::uint8_t, 8>& pattern) {
  pattern_ = pattern;
}

void Graphics::PatternFill(int x1, int y1, int x2, int y2, int colour) {
  if (discarding_) return;
  const Coord left = std::min(x1, x2), right = std::max(x1, x2);
  const Coord top = std::min(y1, y2), bottom = std::max(y1, y2);
  const Coord fromX = std::max<Coord>(left, 0), toX = std::min<Coord>(right, WindowWidth() - 1);
  const Coord fromY = std::max<Coord>(top, 0), toY = std::min<Coord>(bottom, WindowHeight() - 1);
  for (Coord y = fromY; y <= toY; ++y) {
    const std::uint8_t bits = pattern_[7 - static_cast<int>((bottom - y) % 8)];
    if (bits == 0) continue;
    for (Coord x = fromX; x <= toX; ++x) {
      if ((bits >> (7 - static_cast<int>((x - left) % 8))) & 1) PlotRelative(x, y, colour);
    }
  }
}

void Graphics::FillWindow(int colour) {
  if (discarding_) return;
  for (int sy = wy1_; sy <= wy2_; ++sy) PaintRun(sy, wx1_, wx2_, colour);
}

void Graphics::ClearWindow() {
  FillWindow(0);
  Home();
}

// --- Save and restore ---

std::vector<std::uint8_t> Graphics::SavePicture(int x1, int y1, int x2, int y2) const {
  const int left = std::max(std::min(x1, x2), 0);
  const int right = std::min(std::max(x1, x2), WindowWidth() - 1);
  const int top = std::max(std::min(y1, y2), 0);
  const int bottom = std::min(std::max(y1, y2), WindowHeight() - 1);
  const int width = left <= right && top <= bottom ? right - left + 1 : 0;
  const int height = width > 0 ? bottom - top + 1 : 0;
  const int rowBytes = (width + 3) / 4;

  std::vector<std::uint8_t> buffer;
  buffer.reserve(6 + static_cast<std::size_t>(rowBytes) * height);
  PutWord(buffer, 2);
  PutWord(buffer, static_cast<unsigned>(width));
  PutWord(buffer, static_cast<unsigned>(height));
  for (int row = 0; row < height; ++row) {
    const std::size_t rowAt = buffer.size();
    buffer.resize(rowAt + rowBytes, 0);
    const std::uint8_t* source =
        &pixels_[static_cast<std::size_t>(wy1_ + bottom - row) * kScreenWidth + wx1_ + left];
    for (int i = 0; i < width; ++i)
      buffer[rowAt + i / 4] |= static_cast<std::uint8_t>(source[i] << (6 - 2 * (i % 4)));
  }
  return buffer;
}

void Graphics::RestorePicture(const std::vector<std::uint8_t>& buffer, int x, int y) {
  if (discarding_) return;
  if (buffer.size() < 6 || GetWord(buffer, 0) != 2) return;
  const unsigned width = GetWord(buffer, 2);
  const unsigned height = GetWord(buffer, 4);
  if (width == 0) return;
  const std::size_t rowBytes = (width + 3) / 4;
  // A buffer shorter than its header promises draws the rows it holds, and no byte beyond them.
  const std::size_t available = (buffer.size() - 6) / rowBytes;
  const std::size_t rows = std::min<std::size_t>(height, available);
  for (std::size_t row = 0; row < rows; ++row) {
    const Coord py = static_cast<Coord>(y) - static_cast<Coord>(row);
    if (py < 0) break;  // rows go upwards: everything further is above the window
    if (py >= WindowHeight()) continue;
    const std::uint8_t* source = &buffer[6 + row * rowBytes];
    for (unsigned i = 0; i < width; ++i) {
      const Coord px = static_cast<Coord>(x) + i;
      if (px < 0) continue;
      if (px >= WindowWidth()) break;
      const int value = (source[i / 4] >> (6 - 2 * (i % 4))) & 3;
      Plot(wx1_ + static_cast<int>(px), wy1_ + static_cast<int>(py), translation_[value]);
    }
  }
}

// --- Turtle ---
//
// The turtle's position is kept in screen coordinates with fractions; pixel (px, py) holds the
// positions px <= x < px + 1, py <= y < py + 1. Home is the middle of the centre pixel, half a
// pixel right of and below its top left corner, so a move by d in any axis direction lands d
// whole pixels away from the centre pixel and the readings at home are (0, 0).

void Graphics::TurtleWindow(int centreX, int centreY, int width, int height) {
  if (width < 2 || height < 2) return;
  const Coord left = static_cast<Coord>(centreX) - (width - 1) / 2;
  const Coord right = left + (width - 1);
  const Coord top = static_cast<Coord>(centreY) - (height - 1) / 2;
  const Coord bottom = top + (height - 1);
  const Coord x1 = std::max<Coord>(left, 0), x2 = std::min<Coord>(right, kScreenWidth - 1);
  const Coord y1 = std::max<Coord>(top, 0), y2 = std::min<Coord>(bottom, kScreenHeight - 1);
  if (x1 > x2 || y1 > y2) return;  // nothing of it on the screen
  tx1_ = static_cast<int>(x1);
  tx2_ = static_cast<int>(x2);
  ty1_ = static_cast<int>(y1);
  ty2_ = static_cast<int>(y2);
  SetWindow(tx1_, ty1_, tx2_, ty2_);
  Home();
}

int Graphics::TurtleCentreX() const {
  return (tx1_ + tx2_) / 2;
}
int Graphics::TurtleCentreY() const {
  return (ty1_ + ty2_) / 2;
}

void Graphics::Home() {
  turtleX_ = TurtleCentreX() + 0.5;
  turtleY_ = TurtleCentreY() + 0.5;
  heading_ = 0;
}

void Graphics::WrapPosition() {
  const double w = tx2_ - tx1_ + 1, h = ty2_ - ty1_ + 1;
  turtleX_ = tx1_ + (turtleX_ - tx1_ - w * std::floor((turtleX_ - tx1_) / w));
  turtleY_ = ty1_ + (turtleY_ - ty1_ - h * std::floor((turtleY_ - ty1_) / h));
  // Guard against rounding putting the position exactly on the far edge.
  if (turtleX_ >= tx1_ + w) turtleX_ = tx1_;
  if (turtleY_ >= ty1_ + h) turtleY_ = ty1_;
}

void Graphics::Forward(int distance) {
  const auto& sine = SineTable();
  const double dx = distance * sine[static_cast<std::size_t>(heading_)];
  const double dy = distance * sine[static_cast<std::size_t>((heading_ + 90) % 360)];
  const Coord fromX = static_cast<Coord>(std::floor(turtleX_));
  const Coord fromY = static_cast<Coord>(std::floor(turtleY_));
  turtleX_ += dx;
  turtleY_ -= dy;  // turtle y grows upwards, screen y downwards
  const Coord toX = static_cast<Coord>(std::floor(turtleX_));
  const Coord toY = static_cast<Coord>(std::floor(turtleY_));
  if (penDown_) {
    BresenhamLine(fromX, fromY, toX, toY,
                  [&](Coord sx, Coord sy) { PlotTurtle(sx, sy, penColour_); });
  }
  if (wrap_) WrapPosition();
}

void Graphics::TurnLeft(int degrees) {
  heading_ = NormaliseDegrees(static_cast<Coord>(heading_) - degrees);
}

void Graphics::TurnRight(int degrees) {
  heading_ = NormaliseDegrees(static_cast<Coord>(heading_) + degrees);
}

void Graphics::SetHeading(int degrees) {
  heading_ = NormaliseDegrees(degrees);
}

int Graphics::TurtleX() const {
  return static_cast<int>(static_cast<Coord>(std::floor(turtleX_)) - TurtleCentreX());
}

int Graphics::TurtleY() const {
  return static_cast<int>(TurtleCentreY() - static_cast<Coord>(std::floor(turtleY_)));
}

void Graphics::SetTurtlePosition(int x, int y) {
  turtleX_ = static_cast<double>(TurtleCentreX()) + x + 0.5;
  turtleY_ = static_cast<double>(TurtleCentreY()) - y + 0.5;
  if (wrap_) WrapPosition();
}

void Graphics::PlotTurtle(long long sx, long long sy, int colour) {
  if (wrap_) {
    sx = tx1_ + PositiveMod(sx - tx1_, tx2_ - tx1_ + 1);
    sy = ty1_ + PositiveMod(sy - ty1_, ty2_ - ty1_ + 1);
  } else if (sx < tx1_ || sx > tx2_ || sy < ty1_ || sy > ty2_) {
    return;
  }
  Plot(static_cast<int>(sx), static_cast<int>(sy), colour);
}

}  // namespace sw
