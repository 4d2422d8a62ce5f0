// A help file from the fuzzer, read by the help viewer: the first byte picks the menu whose page
// is asked for and the key whose page follows it; the rest is the file SW.HLP. The same file is
// also shown as a plain text file, as a description or the title text would be.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/help_viewer.h"
#include "fuzz/fuzz_support.h"
#include "model/program_state.h"

namespace {

struct Menu {
  std::string_view title;
  std::string_view keys;
};
constexpr Menu kMenus[] = {{"MAIN MENU", " GSLVZEDTROQI"}, {"ZOOM MENU", " GZP"},
                           {"INFO", " UASGPFRVB12345"},    {"OPTIONS MENU", " BTCMPDUSX"},
                           {"SECURE MENU", " 01234"},      {"MOVE MENU", " SMCX"}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned choice = data[0];
  const std::string_view file(reinterpret_cast<const char*>(data) + 1, size - 1);
  sw::fuzz::ResetDisk({{"SW.HLP", file}});

  sw::fuzz::FuzzHost host;
  sw::Pc pc(host);
  sw::fuzz::SetUpPc(pc);
  sw::ProgramState state(pc);
  state.displayPalette = sw::DisplayPalette::Colour;

  const Menu& menu = kMenus[choice % std::size(kMenus)];
  const std::size_t keyCount = menu.keys.size() + 1;  // and '#', the copyright page
  const std::size_t keyIndex = (choice / std::size(kMenus)) % keyCount;
  const std::string key =
      keyIndex < menu.keys.size() ? std::string(1, menu.keys[keyIndex]) : std::string("#");
  sw::fuzz::RunWithKeys(host, {"?", key, "\r"},
                        [&] { sw::ShowHelp(state, menu.title, menu.keys); });

  state.textFileName = "SW.HLP";
  sw::fuzz::RunWithKeys(host, {"\r", "\r"}, [&] { sw::ShowTextFile(state); });
  return 0;
}
