#include "model/program_state.h"

namespace sw {

// Call it once cellX and cellY are set, both 0 to 9; an empty cell gives 0.
void ReadCellZ(ProgramState& state) {
  state.cellZ = RecordZ(state.grid.At(state.cellX, state.cellY));
}

}  // namespace sw
