// The pictures of asteroid belts, dust clouds and ringworlds: two curved bands seen from close by,
// the system's stars across the picture and the orbit as a ring in the left panel.
#pragma once

namespace sw {

struct ProgramState;

void AsteroidBeltPicture(ProgramState& state);
void DustCloudPicture(ProgramState& state);
// kind 1: oxygen atmosphere ("R"); 2: poison atmosphere ("Q").
void RingworldPicture(ProgramState& state, int kind);

void DrawBands(ProgramState& state, int colour);
void DrawStarPanels(ProgramState& state);

}  // namespace sw
