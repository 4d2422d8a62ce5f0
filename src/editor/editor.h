// The system editor.
#pragma once

#include <string_view>

namespace sw {

struct ProgramState;

void EditSystem(ProgramState& state);

}  // namespace sw
