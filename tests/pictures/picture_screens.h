// Zooms through whole systems on the interactive screen and keeps what the screen showed at each
// body's key wait: the slot, its symbol and the pixels.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics_picture.h"
#include "model/program_state.h"
#include "platform/graphics.h"
#include "platform/pc.h"
#include "platform/screen_image.h"
#include "scripted_host.h"
#include "zoom/zoom.h"

namespace sw::test {

// Systems that together hold every slot symbol: the planets "0" to "9", the ringworlds and the
// cloud, all star codes, the pair, the black hole and the protostar.
struct ShowcaseSystem {
  int x, y;
  const char* record;
};
inline const std::array<ShowcaseSystem, 5> kShowcaseSystems{{
    {4, 5, "456B03 1 0 K56 9 S R Q 2 8 5 7 4 0 3 1 "},
    {1, 2,
     "123*\x0a"
     "2 4 F58 0 S R M0Q 7 1 3           "},
    {9, 0, "905( 1 6 0 S 3 R 8                     "},
    {6, 3, "631) 5 9 Q 2 4 0 7                     "},
    {7, 8, "789B5A0F0G0G5K0M0M5M9DGB0A5K5F5        "},
}};

struct BodyScreen {
  int slot = 0;
  char symbol = ' ';
  std::array<std::uint8_t, kScreenWidth * kScreenHeight> pixels{};
  std::vector<Rgb> colours;  // of the pixel values 0..3
  PaletteImage image;        // what the monitor shows, when asked for
};

// A machine that zooms the showcase systems, one after another if asked: every key wait keeps
// the screen and answers with a space.
class ShowcaseMachine {
 public:
  ShowcaseMachine() {
    host.keyAfterScript = " ";
    host.onWait = [this](Pc& machine) {
      BodyScreen screen;
      screen.slot = state.zoom.zoomSlot;
      screen.symbol = state.zoom.slotSymbol;
      screen.pixels = machine.graphics.Pixels();
      screen.colours = GraphicsColours(machine);
      if (render_) screen.image = RenderScreenPalette(machine);
      screens_.push_back(screen);
    };
    state.beepOn = false;
  }
  std::vector<BodyScreen> Zoom(const ShowcaseSystem& system, bool render = false) {
    render_ = render;
    screens_.clear();
    state.grid.At(system.x, system.y) = system.record;
    state.cellX = system.x;
    state.cellY = system.y;
    state.systemCount = 1;
    ZoomSystem(state, ZoomEntry::CurrentCell);
    return screens_;
  }

  ScriptedHost host;
  Pc pc{host};
  ProgramState state{pc};

 private:
  bool render_ = false;
  std::vector<BodyScreen> screens_;
};

// A fresh machine per zoom, so that nothing but the record decides the screens.
inline std::vector<BodyScreen> ZoomScreens(const ShowcaseSystem& system, bool render = false) {
  ShowcaseMachine machine;
  return machine.Zoom(system, render);
}

}  // namespace sw::test
