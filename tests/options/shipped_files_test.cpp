// The help and tutorial files that come with the program fit the screens that show them.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "console/help_viewer.h"
#include "options_fixture.h"

namespace sw {
namespace {

using testing::OptionsTest;

// Where row n (from 1) of a screen text starts.
std::size_t NthRowStart(const std::string& screen, int n) {
  std::size_t at = 0;
  for (int row = 1; row < n; ++row) at = screen.find('\n', at) + 1;
  return at;
}

class ShippedFilesTest : public OptionsTest {
 protected:
  ShippedFilesTest() { pc.disk.SetDataDirectories({STELLWRIGHT_SOURCE_DATA_DIR}); }
};

TEST_F(ShippedFilesTest, EveryMenuAndKeyHasAHelpPageThatFitsTheScreen) {
  struct Menu {
    const char* title;
    std::string keys;
  };
  const Menu menus[] = {{"MAIN MENU", " GSLVZEDTROQI"}, {"INFO", " UASGPFRVB12345"},
                        {"ZOOM MENU", " GZP"},          {"MOVE MENU", " SMCX"},
                        {"EDIT MENU", " POZDGSMCX"},    {"DATA MENU", " BPAVXD"},
                        {"SECURE MENU", " 01234"},      {"OPTIONS MENU", " BTCMPDUSX"}};
  const std::string prompt = std::string(49, ' ') + ".......press any key";
  for (const Menu& menu : menus) {
    for (char key : menu.keys.substr(1) + "#") {
      host.screens.clear();
      Keys({std::string(1, key), "k"});
      ShowHelp(state, menu.title, menu.keys);
      ASSERT_TRUE(state.IoOk);
      ASSERT_EQ(host.screens.size(), 2u);
      for (const test::TextScreen& screen : host.screens) {
        const std::string& page = screen.text;
        // The page starts under the status lines, which have not scrolled away.
        EXPECT_EQ(page.substr(0, page.find('\n')), "Stellwright 1.22 (8087)") << menu.title << key;
        EXPECT_NE(page.substr(NthRowStart(page, 5), 1), "\n") << menu.title << key;
        EXPECT_NE(page.find("\n" + prompt + "\n"), std::string::npos) << menu.title << key;
      }
      EXPECT_NE(host.screens[1], host.screens[0]) << menu.title << key;
    }
  }
}

TEST_F(ShippedFilesTest, GraphicsScreenTutorialPagesFitBesideTheirPictures) {
  // SWINS2 is written from row 7 of the 40-column screen, SWINS3 from row 5 beside the symbols
  // drawn from pixel column 300 (text column 38).
  const std::pair<const char*, std::size_t> files[] = {{"SWINS2.TXT", 39}, {"SWINS3.TXT", 37}};
  for (auto [name, width] : files) {
    std::ifstream in(std::string(STELLWRIGHT_SOURCE_DATA_DIR) + "/" + name);
    ASSERT_TRUE(in) << name;
    std::string line;
    int lines = 0;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      EXPECT_LE(line.size(), width) << name << ": " << line;
      ++lines;
    }
    EXPECT_LE(lines, 16) << name;  // with the prompt's two lines, no scrolling
  }
}

}  // namespace
}  // namespace sw
