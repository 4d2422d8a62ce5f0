// One system from the fuzzer and the keys typed at it. The first byte picks the cell, the second
// the screen: the zoom (body by body with its pictures, printed body reports and maps), the
// planetarium, or the printed details of the system from the data menu. The rest, up to the first
// line end, is the record, which reaches the program through a sector file on the disk; each byte
// after the line end is a key (from the keys these screens know).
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

// The keys a byte stands for (byte modulo the count): next, report, map, Enter, Esc, leave,
// the four arrows, and the letters the questions on the way take.
const std::vector<std::string>& KeyTable() {
  static const std::vector<std::string> keys = {
      " ", "D", "M", "\r", "\x1b", "X", "\x1bM", "\x1bK", "\x1bH", "\x1bP", "P", "Y", "N"};
  return keys;
}

std::vector<std::string> Keys(std::string_view bytes) {
  std::vector<std::string> keys;
  for (const char byte : bytes) {
    keys.push_back(KeyTable()[static_cast<std::uint8_t>(byte) % KeyTable().size()]);
  }
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const int cell = data[0] % (sw::kSectorSize * sw::kSectorSize);
  const int screen = data[1] % 3;
  std::string_view rest(reinterpret_cast<const char*>(data) + 2, size - 2);
  const std::size_t lineEnd = rest.find_first_of("\r\n");
  const std::string_view record = rest.substr(0, lineEnd);
  const std::vector<std::string> keys =
      Keys(lineEnd == std::string_view::npos ? std::string_view() : rest.substr(lineEnd + 1));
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
  state.cellX = cell / sw::kSectorSize;
  state.cellY = cell % sw::kSectorSize;

  switch (screen) {
    case 0:
      sw::fuzz::RunWithKeys(host, keys, [&] { sw::ZoomSystem(state, sw::ZoomEntry::CurrentCell); });
      break;
    case 1:
      sw::fuzz::RunWithKeys(host, keys,
                            [&] { sw::PlanetariumView(state, sw::ZoomEntry::CurrentCell); });
      break;
    default: {
      // P, then the system by its coordinates; the keys follow.
      std::vector<std::string> menuKeys = {
          "P", "C", std::string(1, static_cast<char>('0' + state.cellX)),
          std::string(1, static_cast<char>('0' + state.cellY)), "\r"};
      menuKeys.insert(menuKeys.end(), keys.begin(), keys.end());
      sw::fuzz::RunWithKeys(host, menuKeys, [&] { sw::SectorDataMenu(state); });
      break;
    }
  }
  return 0;
}
