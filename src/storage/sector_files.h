// Sector files: saving, loading and listing, and description files.
#pragma once

#include <string_view>

namespace sw {

struct ProgramState;

void SaveSector(ProgramState& state);
void LoadSector(ProgramState& state);

}  // namespace sw
