#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "picture_screens.h"

namespace sw::test {
namespace {

TEST(PictureScreens, ShowcaseRecordsAreWholeRecords) {
  for (const ShowcaseSystem& system : kShowcaseSystems) {
    EXPECT_EQ(std::string(system.record).size(), 39u) << system.record;
  }
}

// The pictures of one body of every kind, looked at and judged right: the rows of the left
// panel and the picture area hash to these values. tools/picture_gallery.cpp writes the screens
// of every showcase body, with these hashes, to look at.
TEST(PictureScreens, PicturesOfEveryKindArePinned) {
  struct Pin {
    int system, slot;
    char symbol;
    std::uint64_t hash;
  };
  static constexpr Pin kPins[] = {
      {0, 0, 'B', 0xeb95530d09bf39f2ull},  {0, 1, '3', 0x85fcc34e8237ee54ull},
      {0, 2, '1', 0x40b8126e6a54fb71ull},  {0, 3, '0', 0xd26423e700cb8cc5ull},
      {0, 5, '6', 0xaadbaf841b410332ull},  {0, 6, '9', 0x3b1d31dfd593b2deull},
      {0, 7, 'S', 0x613ec1bfaf84a226ull},  {0, 8, 'R', 0xcf3f191f4fca2a24ull},
      {0, 9, 'Q', 0xaf4845437cf02293ull},  {0, 10, '2', 0xf5143000bd1f1130ull},
      {0, 12, '5', 0xc98d9ac84768ffe2ull}, {0, 14, '4', 0x40fa66fd1046b67aull},
      {1, 0, '*', 0x8ac84a33ae47497bull},  {2, 0, '(', 0x7bb146de2991ce12ull},
      {3, 0, ')', 0x93642b32629ed47eull},  {4, 6, 'M', 0x7d8349f40ee16fa9ull},
      {4, 9, 'D', 0x548014eaf4b404b9ull},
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
      EXPECT_EQ(PictureRowsHash(screen.pixels), pin.hash)
          << "system " << pin.system << " slot " << pin.slot << " " << pin.symbol;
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
