// The sector data menu and the printer set-up.
#pragma once

#include <string_view>

namespace sw {

struct ProgramState;

void SectorDataMenu(ProgramState& state);
void PrinterSetUp(ProgramState& state);

}  // namespace sw
