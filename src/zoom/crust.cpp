/*
 * Rolls a solid body's composition as six percentages and writes them as a report section.
 * RollCrust takes its draws from state.random in a fixed order, so adding or moving one changes
 * the figures that follow. WriteCrustComposition draws nothing and can write a crust rolled
 * earlier, while PrintCrustComposition rolls and prints in one go.
 */
#include "zoom/crust.h"

#include <array>
#include <cstdint>

#include "model/program_state.h"
#include "platform/format.h"
#include "zoom/body_report.h"

namespace sw {

namespace {

// These index percent, so they must stay in the order of CrustElementNames.
enum { kOxygen, kSilicon, kAluminium, kIron, kOtherMetals, kRadioactives };

}  // namespace

CrustFigures RollCrust(ProgramState& state) {
  RandomSource& random = state.random;
  CrustFigures crust;
  std::array<int, CrustElementNames.size()>& percent = crust.percent;
  percent[kOxygen] = random.RandomInt(10) + 30;
  percent[kSilicon] = random.RandomInt(10) + 10;
  for (int i = kAluminium; i <= kRadioactives; ++i) percent[i] = random.RandomInt(5);

  // Young and double systems are richer in heavy elements.
  const char centre = state.workRecord.At(4);
  // The extra 2 points for iron, other metals and radioactives go in before the sum is taken,
  // which keeps the total at 100.
  if (centre == ')' || centre == '*') {
    for (int i = kIron; i <= kRadioactives; ++i) percent[i] += 2;
  }

  // The sum is at most 39 + 19 + 4 * 4 + 6 = 80, so at least 20 points remain to be dealt.
  int sum = 0;
  for (int p : percent) sum += p;
  // Each remaining point goes to the element its draw of 0..99 falls to: 0..60 oxygen, 61..79
  // silicon, 80..92 aluminium, 93..95 iron, 96..98 other metals, 99 radioactives.
  static constexpr std::array<std::uint8_t, 100> kElementOfDraw = [] {
    std::array<std::uint8_t, 100> elements{};
    for (int r = 0; r < 100; ++r) {
      elements[static_cast<std::size_t>(r)] = r < 61   ? kOxygen
                                              : r < 80 ? kSilicon
                                              : r < 93 ? kAluminium
                                              : r < 96 ? kIron
                                              : r < 99 ? kOtherMetals
                                                       : kRadioactives;
    }
    return elements;
  }();
  // One draw for each missing point: a sum of 72 runs from 73 to 100, which is 28 draws.
  for (int point = sum + 1; point <= 100; ++point) {
    ++percent[kElementOfDraw[static_cast<std::size_t>(random.RandomInt(100))]];
  }
  return crust;
}

std::string_view CrustNote(char symbol) {
  return IsRingworldSymbol(symbol) ? "ACCESSIBLE MINERALS ARE MICROSCOPIC PROPORTION OF MASS"
                                   : "AVERAGE - LOCAL VALUES MAY VARY";
}

void WriteCrustComposition(const CrustFigures& crust, char symbol, ReportOutput& out) {
  out.Line("");
  // Symbol '0' gets no heading, just the blank line above.
  if (symbol == 'S') {
    out.Line("COMPOSITION");
  } else if (symbol != '0') {
    out.Line("CRUST COMPOSITION");
  }
  for (std::size_t i = 0; i < crust.percent.size(); ++i) {
    out.Line(ReportText() << RightAligned(CrustElementNames[i], 15)
                          << IntNumber{crust.percent[i], 3} << " %");
  }
  out.Line(CrustNote(symbol));
}

void PrintCrustComposition(ProgramState& state) {
  PrinterReportOutput printer(state);
  WriteCrustComposition(RollCrust(state), state.zoom.slotSymbol, printer);
}

}  // namespace sw
