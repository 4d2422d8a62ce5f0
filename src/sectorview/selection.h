// Choosing the system a one-system operation works on.
#pragma once

#include <string_view>

#include "model/modes.h"

namespace sw {

struct ProgramState;

// Leaves the chosen cell in cellX/cellY and the outcome in selectionStatus.
void SelectSystem(ProgramState& state, SelectionPurpose purpose);

}  // namespace sw
