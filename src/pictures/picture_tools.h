// The layout the body pictures share and the drawing operations more than one picture uses.
#pragma once

#include <array>
#include <cstdint>

namespace sw {

struct ProgramState;

// The picture area (220 x 100) and the left panel (100 x 100), screen coordinates.
inline constexpr int kPictureLeft = 100, kPictureTop = 34, kPictureRight = 319,
                     kPictureBottom = 133;
inline constexpr int kPanelLeft = 0, kPanelTop = 34, kPanelRight = 99, kPanelBottom = 133;

// Single-pixel grid lines 8 pixels apart: the left column and the bottom row of every cell.
inline constexpr std::array<std::uint8_t, 8> GridPattern{0x80, 0x80, 0x80, 0x80,
                                                         0x80, 0x80, 0x80, 0xFF};

// Whether the pictures draw: on the interactive zoom screen, and while a zoom prints when the
// body's map follows its report (the key that continued the printing, left in lastKey, is M), so
// that the map is the body's. Elsewhere they roll their survey values and stop.
bool PicturesShown(const ProgramState& state);

void FramePicture(ProgramState& state, int colour);
// Makes the left panel the current window and draws the grid in it.
void DrawPanelGrid(ProgramState& state);
// pointX 5..214, then pointY 0..98 (two draws), in this order.
void RandomPicturePoint(ProgramState& state);
void DrawBlob(ProgramState& state, int x, int y, int r);
// Scatters marks of colour c over pixels of colour t (c < 5), or thickens every colour above t
// (c = 5), over columns 0..lastColumn and rows 0..100 of the window.
void Speckle(ProgramState& state, int colour, int target, int odds, int lastColumn);
void DrawColonyMarker(ProgramState& state, int x, int y, int kind);
void PlaceColonies(ProgramState& state, int colour);
void SpreadPatches(ProgramState& state, int colour1, int colour2, int count);
// starCode := slot k's two characters; drawRadius := its picture radius.
void SetDrawRadiusForSlot(ProgramState& state, int slot);
void SavePicture(ProgramState& state);
void RestorePicture(ProgramState& state);

// The random searches for a pixel of a sought colour give up after this many tries.
inline constexpr long kSearchTries = 100000;

}  // namespace sw
