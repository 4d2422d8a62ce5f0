// The printed body report, written from the body's figures (PrintBodyReport, which prints the
// current slot's report, is declared in zoom/zoom_printing.h).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "model/stars.h"
#include "model/zoom_state.h"
#include "platform/format.h"
#include "zoom/body_figures.h"

namespace sw {

struct ProgramState;

// Where a printed report goes: the printer, or a reader of its lines.
class ReportOutput {
 public:
  virtual ~ReportOutput() = default;
  // The text and, when lineEnd is set, CR LF; at most kReportTextCapacity of the text's
  // characters are printed.
  virtual void Print(std::string_view text, bool lineEnd) = 0;
  void Line(std::string_view text) { Print(text, true); }
};

// What the printer takes of one text.
inline constexpr std::size_t kReportTextCapacity = 255;
// A printed line put together in place.
using ReportText = LineText<kReportTextCapacity>;

// The printer through PrintText: IoOk tells whether the last write succeeded.
class PrinterReportOutput : public ReportOutput {
 public:
  explicit PrinterReportOutput(ProgramState& state) : state_(state) {}
  void Print(std::string_view text, bool lineEnd) override;

 private:
  ProgramState& state_;
};

// The body's report, from its first line ("System XYZ ...") to the closing rule.
void WriteBodyReport(const BodyFigures& body, ReportOutput& out);

// Distance of moon i from its body, in units of 400000 km: the orbit factors for moons 1 to 17,
// 9832 for moon 18. Moon 0 lies at half of moon 1's distance; moons 19 and 20 (which no picture
// creates) share moon 18's.
inline constexpr std::array<double, kMoonCount> MoonDistanceFactors = [] {
  std::array<double, kMoonCount> factors{};
  factors[0] = 0.5 * OrbitDistanceFactors[0];
  for (std::size_t i = 1; i <= OrbitDistanceFactors.size(); ++i) {
    factors[i] = OrbitDistanceFactors[i - 1];
  }
  for (std::size_t i = OrbitDistanceFactors.size() + 1; i < factors.size(); ++i)
    factors[i] = 9832.0;
  return factors;
}();

// The text padded with leading blanks to at least `width` characters, for a printed line.
constexpr RightAlignedText RightAligned(std::string_view text, std::size_t width) {
  return {text, width};
}

}  // namespace sw
