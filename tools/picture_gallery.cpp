// Writes the zoom screen at every body of the showcase systems (tests/pictures/picture_screens.h:
// together they hold every kind of body) into a folder as PNG files of what the monitor shows,
// one a body, named XY_SLOT_SYMBOL.png with the symbol in hex, and prints each file's name and
// symbol. For a look by eye at every body after a change to the pictures, beside the reference
// pictures of the bodies that PictureScreens.PicturesOfEveryKindArePinned pins
// (tests/data/screens/picture-XY-slot-NN.png).
//
//   build/dev/bin/picture_gallery FOLDER
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "hosttools/png_file.h"
#include "pictures/picture_screens.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "%s: cannot make %s: %s\n", argv[0], argv[1], error.message().c_str());
    return 1;
  }
  for (const sw::test::ShowcaseSystem& system : sw::test::kShowcaseSystems) {
    for (const sw::test::BodyScreen& screen : sw::test::ZoomScreens(system, true)) {
      char name[64];
      std::snprintf(name, sizeof name, "%d%d_%02d_%02x.png", system.x, system.y, screen.slot,
                    static_cast<unsigned char>(screen.symbol));
      const std::string path = (folder / name).string();
      if (!sw::WritePng(path, screen.image)) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], path.c_str());
        return 1;
      }
      std::printf("%s %c\n", path.c_str(), screen.symbol);
    }
  }
  return 0;
}
