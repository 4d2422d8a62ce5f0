// Interim console operations until the shell's own land; removed then.
#include "model/program_state.h"
#include "platform/pc.h"
#include "shell/console.h"

namespace sw {

void SetTextColour(ProgramState& state, int colour) {
  state.pc.console.SetTextColour(colour);
}
// The key reaches callers through state.lastKey, which each call overwrites.
void GetKey(ProgramState& state) {
  std::uint8_t key = state.pc.keyboard.ReadKey();
  // Folds ASCII a to z alone: 'q' (113) becomes 'Q' (81), while digits and other codes are stored
  // as read.
  if (key >= 'a' && key <= 'z') key = static_cast<std::uint8_t>(key - 'a' + 'A');
  state.lastKey = static_cast<char>(key);
}
void ShowScreenHeader(ProgramState& state) {
  state.pc.console.SetMode(VideoMode::Text80);
}
void DrawDigitGlyph(ProgramState&, int, int, int, int) {}
void ShowNoSectorWarning(ProgramState&) {}

}  // namespace sw
