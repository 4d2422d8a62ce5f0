#include "zoom/crust.h"

#include <array>
#include <string>

#include "model/program_state.h"
#include "platform/format.h"
#include "reports/printer_output.h"
#include "zoom/body_report.h"

namespace sw {

void PrintCrustComposition(ProgramState& state) {
  RandomSource& random = state.random;
  enum { kOxygen, kSilicon, kAluminium, kIron, kOtherMetals, kRadioactives };
  std::array<int, CrustElementNames.size()> percent{};
  percent[kOxygen] = random.RandomInt(10) + 30;
  percent[kSilicon] = random.RandomInt(10) + 10;
  for (int i = kAluminium; i <= kRadioactives; ++i) percent[i] = random.RandomInt(5);

  // Young and double systems are richer in heavy elements.
  const char centre = state.workRecord.At(4);
  if (centre == ')' || centre == '*') {
    for (int i = kIron; i <= kRadioactives; ++i) percent[i] += 2;
  }

  int sum = 0;
  for (int p : percent) sum += p;
  for (int point = sum + 1; point <= 100; ++point) {
    const int r = random.RandomInt(100);
    if (r < 61) {
      ++percent[kOxygen];
    } else if (r < 80) {
      ++percent[kSilicon];
    } else if (r < 93) {
      ++percent[kAluminium];
    } else if (r < 96) {
      ++percent[kIron];
    } else if (r < 99) {
      ++percent[kOtherMetals];
    } else {
      ++percent[kRadioactives];
    }
  }

  const char symbol = state.zoom.slotSymbol;
  PrintText(state, true, "");
  if (symbol == 'S') {
    PrintText(state, true, "COMPOSITION");
  } else if (symbol != '0') {
    PrintText(state, true, "CRUST COMPOSITION");
  }
  for (std::size_t i = 0; i < percent.size(); ++i) {
    PrintText(state, true,
              RightAligned(CrustElementNames[i], 15) + FormatInt(percent[i], 3) + " %");
  }
  PrintText(state, true,
            symbol == 'Q' || symbol == 'R'
                ? "ACCESSIBLE MINERALS ARE MICROSCOPIC PROPORTION OF MASS"
                : "AVERAGE - LOCAL VALUES MAY VARY");
}

}  // namespace sw
