// One system from the fuzzer, zoomed into body by body with its pictures, printed body reports
// and maps, then shown in the planetarium and printed from the data menu. The first byte picks the
// cell; the rest, up to the first line end, is the record, which reaches the program through a
// sector file on the disk.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "model/program_state.h"
#include "reports/reports.h"
#include "storage/sector_file_format.h"
#include "zoom/zoom.h"

namespace {

const std::string kRight = "\x1bM";

// The body keys of the zoom screen: next, report, map, and Enter and Esc for the map view.
std::vector<std::string> ZoomKeys() {
  return {" ", "D", "M", "\r", "\x1b", " ", "M", kRight, "\r", "D", " ", "M", "\x1b", " ",
          " ", " ", " ", " ",  " ",    " ", " ", " ",    " ",  " ", " ", " ", " ",    "X"};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int cell = data[0] % (sw::kSectorSize * sw::kSectorSize);
  std::string_view record(reinterpret_cast<const char*>(data) + 1, size - 1);
  record = record.substr(0, record.find_first_of("\r\n"));
  std::string file;
  for (int i = 0; i < sw::kSectorSize * sw::kSectorSize; ++i) {
    file += (i == cell ? std::string(record) : std::string("   ")) + "\r\n";
  }
  sw::fuzz::ResetDisk({{"ZOOM.SEC", file}});

  sw::fuzz::FuzzHost host;
  sw::Pc pc(host);
  sw::fuzz::SetUpPc(pc);
  sw::ProgramState state(pc);
  state.displayPalette = sw::DisplayPalette::Colour;
  if (sw::ReadSectorFile(pc.disk, "ZOOM.SEC", state.grid) != sw::kDiskOk) return 0;
  state.systemCount = sw::CountSystems(state.grid);

  const auto pick = [&] {
    state.cellX = cell / sw::kSectorSize;
    state.cellY = cell % sw::kSectorSize;
  };
  pick();
  sw::fuzz::RunWithKeys(host, ZoomKeys(), [&] { sw::ZoomSystem(state, 1); });
  pick();
  sw::fuzz::RunWithKeys(host, {" ", " ", " ", " ", " ", " ", "X"},
                        [&] { sw::PlanetariumView(state, 1); });
  // The printed details of the system, through the data menu.
  const std::string x(1, static_cast<char>('0' + cell / sw::kSectorSize));
  const std::string y(1, static_cast<char>('0' + cell % sw::kSectorSize));
  sw::fuzz::RunWithKeys(host, {"P", "C", x, y, "\r", "\r", "\r", "X"},
                        [&] { sw::SectorDataMenu(state); });
  return 0;
}
