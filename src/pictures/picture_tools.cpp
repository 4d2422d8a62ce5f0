/*
 * Supplies the shared steps from which the body pictures are built: frames, grids, blobs,
 * speckles, colony markers and random walks. Coordinates are relative to the current graphics
 * window, which the caller must have set; DrawPanelGrid and RestorePicture set it themselves and
 * leave it changed. Random searches pass their result through zoom.pointX and zoom.pointY, so a
 * later search overwrites an earlier point.
 */
#include "pictures/picture_tools.h"

#include "model/program_state.h"
#include "platform/graphics.h"
#include "platform/pc.h"

namespace sw {

namespace {

// Draws picture points until one has the colour c; false when the search gives up.
bool FindPictureColour(ProgramState& state, int colour) {
  Graphics& g = state.pc.graphics;
  // The limit ends the search when the picture has no pixel of this colour.
  for (long tries = 0; tries < kSearchTries; ++tries) {
    RandomPicturePoint(state);
    if (g.ReadPoint(state.zoom.pointX, state.zoom.pointY) == colour) return true;
  }
  return false;
}

}  // namespace

bool PicturesShown(const ProgramState& state) {
  if (state.zoom.planetariumOn) return false;
  return state.ReportMode == ReportKind::Interactive || state.lastKey == 'M';
}

void FramePicture(ProgramState& state, int colour) {
  Graphics& g = state.pc.graphics;
  g.Line(0, 0, 219, 0, colour);
  g.Line(0, 99, 219, 99, colour);
  g.Line(0, 0, 0, 99, colour);
  g.Line(219, 99, 219, 0, colour);
}

void DrawPanelGrid(ProgramState& state) {
  Graphics& g = state.pc.graphics;
  g.SetWindow(kPanelLeft, kPanelTop, kPanelRight, kPanelBottom);
  g.SetPattern(GridPattern);
  g.PatternFill(2, 1, 98, 98, 3);
  g.FloodFill(0, 0, 3, 3);
}

void RandomPicturePoint(ProgramState& state) {
  state.zoom.pointX = state.random.RandomInt(210) + 5;
  const int a = state.random.RandomInt(50);
  // Adding two draws favours the middle rows: 49 comes up 50 times as often as 0.
  state.zoom.pointY = a + state.random.RandomInt(50);
}

void DrawBlob(ProgramState& state, int x, int y, int r) {
  Graphics& g = state.pc.graphics;
  // The colour 1 rim holds both fills in, and redrawing it in 0 leaves a disc of 3 with a black
  // edge. No border colour remains to stop a later blob's fill.
  g.Circle(x, y, r, 1);
  g.FloodFill(x, y, 2, 1);
  g.FloodFill(x, y, 3, 1);
  g.Circle(x, y, r, 0);
}

void Speckle(ProgramState& state, int colour, int target, int odds, int lastColumn) {
  Graphics& g = state.pc.graphics;
  RandomSource& random = state.random;
  const auto n = static_cast<std::uint16_t>(odds);
  for (int x = 0; x <= lastColumn; ++x) {
    for (int y = 0; y <= 100; ++y) {
      if (colour < 5) {
        if (g.ReadPoint(x, y) == target && random.RandomInt(n) == 0) {
          g.Circle(x, y, random.RandomInt(2), colour);
        }
      } else if (colour == 5) {
        // Here the roll comes before the colour test, unlike above, so each pixel uses up a random
        // number whatever its colour.
        if (random.RandomInt(n) == 0 && g.ReadPoint(x, y) > target) {
          const int r = random.RandomInt(2);
          g.Circle(x, y, r, g.ReadPoint(x, y));
        }
      }
    }
  }
}

void DrawColonyMarker(ProgramState& state, int x, int y, int kind) {
  Graphics& g = state.pc.graphics;
  for (int j = -2; j <= 2; ++j) {
    g.Line(x - 2, y + j, x + 2, y + j, 0);
    if (j >= -1 && j <= 1) g.Line(x - 1, y + j, x + 1, y + j, kind);
  }
  // Without colours, the position of a black dot tells the kinds apart: x - 1, x or x + 1 for
  // kinds 1, 2 and 3.
  if (state.displayPalette != DisplayPalette::Colour) g.Point(x - 2 + kind, y, 0);
}

void PlaceColonies(ProgramState& state, int colour) {
  const int counts[kColonyKinds] = {state.zoom.humanColonies, state.zoom.alienColonies,
                                    state.zoom.nativeColonies};
  for (int kind = 1; kind <= kColonyKinds; ++kind) {
    for (int i = 0; i < counts[kind - 1]; ++i) {
      if (colour != 5) {
        // A failed search drops this one marker and goes on with the next.
        if (!FindPictureColour(state, colour)) continue;
      } else {
        RandomPicturePoint(state);
      }
      DrawColonyMarker(state, state.zoom.pointX, state.zoom.pointY, kind);
    }
  }
}

void SpreadPatches(ProgramState& state, int colour1, int colour2, int count) {
  Graphics& g = state.pc.graphics;
  RandomSource& random = state.random;
  int& px = state.zoom.pointX;
  int& py = state.zoom.pointY;
  for (int walk = 0; walk < count; ++walk) {
    if (!FindPictureColour(state, colour1)) continue;
    for (int step = 0; step < 5 * count; ++step) {
      bool found = false;
      for (long tries = 0; tries < kSearchTries && !found; ++tries) {
        // Each try moves up to 2 pixels either way from the last one, even if that missed, so the
        // walk can cross other colours. Columns wrap round; rows bounce, 100 becoming 98 and -1
        // becoming 1.
        px = px + 2 - random.RandomInt(5);
        py = py + 2 - random.RandomInt(5);
        if (px > 219) px = 0;
        if (px < 0) px = 219;
        if (py > 99) py -= 2;
        if (py < 0) py += 2;
        found = g.ReadPoint(px, py) == colour1;
      }
      if (!found) break;  // the walk is lost: it ends here
      DrawBlob(state, px, py, random.RandomInt(2) + 1);
      g.FloodFill(px, py, colour2, 0);
    }
  }
}

void SetDrawRadiusForSlot(ProgramState& state, int slot) {
  CurrentStar& star = state.currentStar;
  // This replaces the code held in currentStar, so after a loop over slots the last one's code and
  // radius remain.
  star.starCode = Slot(state.workRecord, slot);
  const std::string& code = star.starCode.str();
  if (code == "B0") {
    star.drawRadius = 10;
  } else if (code == "B5") {
    star.drawRadius = 4;
  } else if (code == "A0") {
    star.drawRadius = 3;
  } else if (code == "A5") {
    star.drawRadius = 2;
  } else {
    star.drawRadius = 1;
  }
}

void SavePicture(ProgramState& state) {
  state.zoom.pictureBuffer = state.pc.graphics.SavePicture(0, 0, 219, 99);
}

void RestorePicture(ProgramState& state) {
  Graphics& g = state.pc.graphics;
  g.SetWindow(kPictureLeft, kPictureTop, kPictureRight, kPictureBottom);
  g.RestorePicture(state.zoom.pictureBuffer, 0, 99);
}

}  // namespace sw
