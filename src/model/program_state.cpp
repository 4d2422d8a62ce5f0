#include "model/program_state.h"

namespace sw {

void ReadCellZ(ProgramState& state) {
  const char z = state.grid.At(state.cellX, state.cellY).At(3);
  state.cellZ = z >= '0' && z <= '9' ? z - '0' : 0;  // an empty cell has no z: take 0
}

}  // namespace sw
