// A sector file from the fuzzer, loaded through the main menu's L, then the operations that read
// every record: the strips, the arrow-key view, the brief analysis, the data menu and the editor.
// The description file beside it holds the same bytes. (The zoom screen, whose pictures are far
// slower, has its own target over one system: fuzz_zoom.)
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor/editor.h"
#include "fuzz/fuzz_support.h"
#include "model/program_state.h"
#include "reports/reports.h"
#include "sectorview/sector_view.h"
#include "storage/sector_files.h"

namespace {

using sw::fuzz::FuzzHost;
using sw::fuzz::RunWithKeys;

const std::string kUp = "\x1bH", kDown = "\x1bP", kLeft = "\x1bK", kRight = "\x1bM";

std::vector<std::string> Keys(std::string_view text) {
  std::vector<std::string> keys;
  for (char c : text) keys.emplace_back(1, c);
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  sw::fuzz::ResetDisk({{"FUZZ.SEC", bytes}, {"FUZZ.DOC", bytes}});

  FuzzHost host;
  sw::Pc pc(host);
  sw::fuzz::SetUpPc(pc);
  sw::ProgramState state(pc);
  state.displayPalette = sw::DisplayPalette::Colour;

  RunWithKeys(host, Keys("FUZZ\r\r\r\r"), [&] { sw::LoadSector(state); });
  if (!state.IoOk) return 0;

  // Every system's strip.
  for (int x = 0; x < sw::kSectorSize; ++x) {
    for (int y = 0; y < sw::kSectorSize; ++y) {
      if (!sw::IsSystemPresent(state.grid, x, y)) continue;
      state.cellX = x;
      state.cellY = y;
      RunWithKeys(host, {}, [&] { sw::DrawSystemStrip(state); });
    }
  }
  RunWithKeys(host,
              {" ", kRight, kRight, kDown, kDown, kLeft, kUp, kDown, kDown, kDown, kRight, "\r"},
              [&] { sw::ViewSector(state); });
  RunWithKeys(host, {"\r"}, [&] { sw::BriefAnalysis(state, true); });

  // The data menu and the editor over the same sector.
  RunWithKeys(host, Keys("A\rR\rD\rV\rX"), [&] { sw::SectorDataMenu(state); });
  RunWithKeys(host, Keys("X"), [&] { sw::EditSystem(state); });
  return 0;
}
