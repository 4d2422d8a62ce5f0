// The sector data menu and the printer set-up.
#pragma once

#include <string_view>

namespace sw {

struct ProgramState;

void SectorDataMenu(ProgramState& state);
void PrinterSetUp(ProgramState& state);
// The brief analysis of the sector in memory; `interactive` waits for a key at its end (a pause
// in a demonstration).
void BriefAnalysis(ProgramState& state, bool interactive);

}  // namespace sw
