// The planetarium's orbit map: the system's centre and each body on its orbit, drawn with the
// turtle in an oblique view (turtle x doubled, so orbits show as ellipses twice as wide as high).
#pragma once

namespace sw {

struct ProgramState;

// The map's turtle window: the lower 166 rows of the screen, centred on screen (159, 117), which
// is also the graphics window. The turtle's home is window (159, 82).
inline constexpr int kMapCentreX = 159;
inline constexpr int kMapCentreY = 82;

// The cross through the centre and the central star or symbol. Leaves wrap on.
void DrawOrbitMapCentre(ProgramState& state);
// The body of orbit zoomSlot at its angle on planetariumDay, with ring, belt or disc.
void DrawOrbitMapBody(ProgramState& state);
// A ringworld along orbit zoomSlot: a banded ellipse of 40 segments with core colour c.
void DrawRingTrack(ProgramState& state, int colour);
// count random points within one unit of orbit zoomSlot.
void ScatterOrbit(ProgramState& state, int colour, int count);
// A disc of radius r, border c1 and inside c2, at (x, stalkY) on a stalk down or up to (x, y).
void DrawBodyOnMap(ProgramState& state, int x, int y, int stalkY, int c1, int c2, int r);

}  // namespace sw
