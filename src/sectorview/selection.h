// Choosing the system a one-system operation works on.
#pragma once

#include <string_view>

namespace sw {

struct ProgramState;

// Leaves the chosen cell in cellX/cellY and the outcome in selectionStatus.
void SelectSystem(ProgramState& state, int purpose);

}  // namespace sw
