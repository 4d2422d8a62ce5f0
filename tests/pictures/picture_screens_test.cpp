#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics_picture.h"
#include "picture_screens.h"
#include "reference_picture.h"

namespace sw::test {
namespace {

// The rows that the pictures draw in: the left panel and the picture area.
PaletteImage PictureRows(const BodyScreen& screen) {
  return GraphicsPicture(screen.pixels, screen.colours, 34, 133);
}

// The reference of a showcase system's body: picture-XY-slot-NN.
std::string ReferenceName(int system, int slot) {
  const ShowcaseSystem& s = kShowcaseSystems[static_cast<std::size_t>(system)];
  return "picture-" + std::to_string(s.x) + std::to_string(s.y) + "-slot-" +
         (slot < 10 ? "0" : "") + std::to_string(slot);
}

TEST(PictureScreens, ShowcaseRecordsAreWholeRecords) {
  for (const ShowcaseSystem& system : kShowcaseSystems) {
    EXPECT_EQ(std::string(system.record).size(), 39u) << system.record;
  }
}

// The pictures of one body of every kind, looked at and judged right: the rows of the left
// panel and the picture area are the reference pictures (reference_picture.h).
// tools/picture_gallery.cpp writes the screens of every showcase body to look at.
TEST(PictureScreens, PicturesOfEveryKindArePinned) {
  struct Pin {
    int system, slot;
    char symbol;
  };
  static constexpr Pin kPins[] = {
      {0, 0, 'B'}, {0, 1, '3'}, {0, 2, '1'}, {0, 3, '0'},  {0, 5, '6'},  {0, 6, '9'},
      {0, 7, 'S'}, {0, 8, 'R'}, {0, 9, 'Q'}, {0, 10, '2'}, {0, 12, '5'}, {0, 14, '4'},
      {1, 0, '*'}, {2, 0, '('}, {3, 0, ')'}, {4, 6, 'M'},  {4, 9, 'D'},
  };
  std::vector<BodyScreen> screens[kShowcaseSystems.size()];
  for (std::size_t i = 0; i < kShowcaseSystems.size(); ++i) {
    screens[i] = ZoomScreens(kShowcaseSystems[i]);
  }
  for (const Pin& pin : kPins) {
    bool found = false;
    for (const BodyScreen& screen : screens[pin.system]) {
      if (screen.slot != pin.slot) continue;
      found = true;
      EXPECT_EQ(screen.symbol, pin.symbol);
      EXPECT_TRUE(MatchesReference(PictureRows(screen), ReferenceName(pin.system, pin.slot)));
    }
    EXPECT_TRUE(found) << "system " << pin.system << " slot " << pin.slot;
  }
}

// The same record gives the same screen, whatever the machine showed before.
TEST(PictureScreens, SameRecordSameScreenAfterOtherZooms) {
  const std::vector<BodyScreen> fresh = ZoomScreens(kShowcaseSystems[3]);
  ShowcaseMachine machine;
  machine.Zoom(kShowcaseSystems[0]);
  machine.Zoom(kShowcaseSystems[2]);
  const std::vector<BodyScreen> again = machine.Zoom(kShowcaseSystems[3]);
  ASSERT_EQ(fresh.size(), again.size());
  ASSERT_EQ(fresh.size(), 8u);
  for (std::size_t i = 0; i < fresh.size(); ++i) {
    EXPECT_EQ(fresh[i].slot, again[i].slot);
    EXPECT_EQ(fresh[i].pixels, again[i].pixels) << "slot " << fresh[i].slot;
  }
}

}  // namespace
}  // namespace sw::test
