// The pictures of stars: a star drawn to scale against a grid, a binary pair, a black hole and a
// protostar. Each sets the star's survey values first and then, on the interactive zoom screen
// only, draws it.
#pragma once

#include <string>

namespace sw {

struct ProgramState;

void DrawScaleGrid(ProgramState& state);
// The star of slot zoomSlot.
void StarPicture(ProgramState& state);
void BinaryPairPicture(ProgramState& state);
void BlackHolePicture(ProgramState& state);
void ProtostarPicture(ProgramState& state);

}  // namespace sw
