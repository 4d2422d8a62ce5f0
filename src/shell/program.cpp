#include "shell/program.h"

#include "platform/pc.h"

namespace sw {

int RunProgram(Pc& pc) {
  pc.console.SetMode(VideoMode::Text80);
  pc.console.WriteLine("Stellwright 1.22");
  pc.keyboard.ReadKey();
  return 0;
}

}  // namespace sw
