// A sector file from the fuzzer, loaded through the main menu's L, then the operations that read
// the records: the 3-D view's data (which must read back as JSON with no "<" in it), the strips,
// the arrow-key view, the data menu (brief analysis, record view, distances) and the editor.
// The description file beside it holds the same bytes. (The zoom screen, whose pictures are far
// slower, has its own target over one system: fuzz_zoom.)
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "editor/editor.h"
#include "fuzz/fuzz_support.h"
#include "model/program_state.h"
#include "reports/reports.h"
#include "sectorview/sector_view.h"
#include "storage/sector_files.h"
#include "view3d/view_data.h"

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

  const std::string view = sw::view3d::ViewDataJson(sw::view3d::SectorViewData(
      state.grid, sw::view3d::kDefaultJumpLightYears, std::string(bytes.substr(0, 40))));
  if (view.find('<') != std::string::npos || !nlohmann::json::accept(view)) std::abort();

  // Three systems: the first, the last and one the input's size picks.
  std::vector<int> present;
  for (int cell = 0; cell < sw::kSectorSize * sw::kSectorSize; ++cell) {
    if (sw::IsSystemPresent(state.grid, cell / sw::kSectorSize, cell % sw::kSectorSize)) {
      present.push_back(cell);
    }
  }
  if (present.empty()) return 0;
  const int chosen[] = {present.front(), present.back(), present[size % present.size()]};
  for (int cell : chosen) {
    state.cellX = cell / sw::kSectorSize;
    state.cellY = cell % sw::kSectorSize;
    RunWithKeys(host, {}, [&] { sw::DrawSystemStrip(state); });
  }
  RunWithKeys(host, {" ", kRight, kDown, kLeft, kUp, "\r"}, [&] { sw::ViewSector(state); });

  // The data menu: analysis, record view, distances from the last chosen system.
  const std::string x(1, static_cast<char>('0' + chosen[2] / sw::kSectorSize));
  const std::string y(1, static_cast<char>('0' + chosen[2] % sw::kSectorSize));
  RunWithKeys(host, {"B", "\r", "V", "\r", "\r", "\r", "D", "C", x, y, "\r", "\r", "\r", "X"},
              [&] { sw::SectorDataMenu(state); });

  // The editor on that system: a new z, an orbit changed, a new system generated, deleted.
  RunWithKeys(host, {"C", x, y, "\r", "Z", "7", "O", "5", "\r", "4", "G", "Y", "D", "Y", "X"},
              [&] { sw::EditSystem(state); });
  return 0;
}
