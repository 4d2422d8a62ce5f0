#include "zoom/map_view.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/printer_output.h"
#include "model/program_state.h"
#include "pictures/picture_tools.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/pc.h"

namespace sw {

namespace {

constexpr int kPromptColumn = 14, kPromptRow = 25;

// The prompt line under the map. The prompts fill the row up to the screen's last column;
// writing that last cell would scroll the whole graphics screen (and the map with it) up a
// row, so it is written in place.
void WritePrompt(ProgramState& state, std::string_view text) {
  TextConsole& console = state.pc.console;
  console.GotoXY(kPromptColumn, kPromptRow);
  const auto room = static_cast<std::size_t>(console.Columns() - kPromptColumn + 1);
  if (text.size() < room) {
    console.Write(text);
    return;
  }
  console.Write(text.substr(0, room - 1));
  console.PutCharacter(static_cast<std::uint8_t>(text[room - 1]));
}

void SetMapWindow(Graphics& g) {
  g.SetWindow(kMapLeft, kMapTop, kMapRight, kMapBottom);
}

void DrawGrid(Graphics& g) {
  for (int a = 1; a <= 9; ++a) {
    g.Line(kZoomBoxWidth * a, 0, kZoomBoxWidth * a, kMapHeight, 0);
    g.Line(0, kZoomBoxHeight * a, kMapWidth - 1, kZoomBoxHeight * a, 0);
  }
}

// The box's saved pixels put back at its place, through the translation table.
void PutBox(Graphics& g, const std::vector<std::uint8_t>& picture, int x, int y) {
  g.RestorePicture(picture, x, y + kZoomBoxHeight - 1);
}

}  // namespace

void ChooseZoomBox(ProgramState& state, ZoomBox& box) {
  Graphics& g = state.pc.graphics;
  Keyboard& keyboard = state.pc.keyboard;
  const std::string prompt = "\x1b\x18\x19\x1a:Move \x1c\x10:Zoom    X:eXit";
  do {
    WritePrompt(state, prompt);
    box.picture =
        g.SavePicture(box.x, box.y, box.x + kZoomBoxWidth - 1, box.y + kZoomBoxHeight - 1);
    const int shownX = box.x, shownY = box.y;
    g.SetTranslation(1, 2, 3, 0);
    PutBox(g, box.picture, shownX, shownY);
    g.SetTranslation(0, 1, 2, 3);

    std::uint8_t key = keyboard.ReadKey();
    if (key >= 'a' && key <= 'z') key = static_cast<std::uint8_t>(key - 'a' + 'A');
    state.lastKey = static_cast<char>(key);
    if (key == kKeyEsc && keyboard.KeyPressed()) {
      state.lastKey = static_cast<char>(keyboard.ReadKey());
      switch (state.lastKey) {
        case kExtendedLeft:
          if (box.x > 0) box.x -= kZoomBoxWidth;
          break;
        case kExtendedRight:
          if (box.x < 190) box.x += kZoomBoxWidth;
          break;
        case kExtendedUp:
          if (box.y > 0) box.y -= kZoomBoxHeight;
          break;
        case kExtendedDown:
          if (box.y < 90) box.y += kZoomBoxHeight;
          break;
        default:
          break;
      }
    }
    PutBox(g, box.picture, shownX, shownY);
  } while (state.lastKey != 'X' && state.lastKey != static_cast<char>(kKeyEnter));
}

void ShowZoomedBox(ProgramState& state, const ZoomBox& box) {
  Graphics& g = state.pc.graphics;
  const ZoomState& z = state.zoom;
  const auto sum = static_cast<std::int16_t>(z.zoomSeedA + z.zoomSeedB + box.x + box.y);
  state.random.seed = static_cast<std::uint32_t>(static_cast<std::int32_t>(sum));

  SetMapWindow(g);
  g.ClearWindow();
  PutBox(g, box.picture, kMapWidth - kZoomBoxWidth, kMapHeight - kZoomBoxHeight);

  // Blocks of 11 x 11 pixels from the row above the map window; the small copy sits in the
  // window's bottom right corner (offset by that one row here).
  g.SetWindow(kMapLeft, kMapTop - 1, kMapRight, kMapBottom);
  const int copyX = kMapWidth - kZoomBoxWidth, copyY = kMapHeight - kZoomBoxHeight + 1;
  for (int v = 0; v < kZoomBoxHeight; ++v) {
    for (int u = 0; u < kZoomBoxWidth; ++u) {
      const int colour = g.ReadPoint(copyX + u, copyY + v);
      for (int row = 10 * v; row <= 10 * v + 10; ++row) {
        g.Line(10 * u, row, 10 * u + 10, row, colour);
      }
    }
  }

  Speckle(state, 5, -1, 2, kMapWidth - 1);
  g.Line(0, 0, kMapWidth - 1, 0, 0);
  SetMapWindow(g);
  FramePicture(state, 0);

  WritePrompt(state, "P:Print Other Keys:Zoom out");
  GetKey(state);
  if (state.lastKey == 'P') {
    PrintMap(state);
  } else {
    state.lastKey = ' ';
  }
}

void MapView(ProgramState& state) {
  Graphics& g = state.pc.graphics;
  ZoomBox box;
  do {
    RestorePicture(state);
    WritePrompt(state, "P:Print Z:Zoom G:Grd X:eXit");
    GetKey(state);
    // A demonstration's key waits are pauses that read no key: nothing here would ever end.
    if (state.demoState != DemoState::Off) return;
    switch (state.lastKey) {
      case 'P':
        PrintMap(state);
        break;
      case 'G':
        DrawGrid(g);
        WritePrompt(state, "P:Print Other Keys:Grid off");
        GetKey(state);
        if (state.lastKey == 'P') PrintMap(state);
        state.lastKey = ' ';
        break;
      case 'Z':
        ChooseZoomBox(state, box);
        if (state.lastKey != 'X') ShowZoomedBox(state, box);
        state.lastKey = ' ';
        break;
      default:
        break;
    }
  } while (state.lastKey != 'X');
}

}  // namespace sw
