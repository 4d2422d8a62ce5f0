#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/front_end.h"
#include "batch/render_pages.h"
#include "batch_fixture.h"
#include "hosttools/png_file.h"
#include "hosttools/png_pixels.h"
#include "storage/sector_file_format.h"

namespace sw::batch {
namespace {

using testing::ReadFile;
using testing::RunCommand;
using testing::RunMenus;
using testing::TempFolder;

DateTime Date(int year, int month, int day) {
  DateTime when;
  when.year = year;
  when.month = month;
  when.day = day;
  when.weekday = WeekdayOf(year, month, day);
  return when;
}

SectorGrid Sample() {
  SectorGrid grid;
  Disk disk;
  EXPECT_EQ(ReadSectorFile(disk, testing::SampleSector(), grid), 0);
  return grid;
}

using png_pixels::DecodedPng;
using png_pixels::SamePixels;

// What a viewer shows of the page as the render command writes it.
RgbImage Written(const TempFolder& folder, const PaletteImage& page) {
  const std::string path = folder / "image.png";
  EXPECT_TRUE(WritePng(path, page));
  RgbImage decoded = DecodedPng(path);
  EXPECT_TRUE(SamePixels(decoded, ToRgb(page)));
  return decoded;
}

// Each page against the headless screenshot of the same page, reached through the menus by a
// program started at the same moment.
// Texts from files in pages: markup as entities, and never a control character (which HTML does
// not hold, also as a reference): every byte the character the screen shows for it.
TEST(BatchRender, HtmlTextsAreTheScreensCharacters) {
  const struct {
    std::string bytes;
    std::string html;
  } cases[] = {
      {"043F02 0 0 2 3", "043F02 0 0 2 3"},
      {"<s><h1<a href=\"x\">&", "&lt;s&gt;&lt;h1&lt;a href=&quot;x&quot;&gt;&amp;"},
      {std::string("\0\x01\t\x1f\x7f", 5), " \u263a\u25cb\u25bc\u2302"},
      {"\x82\x9c\xdb\xff", "\u00e9\u00a3\u2588\u00a0"},
  };
  for (const auto& c : cases) EXPECT_EQ(HtmlEscape(c.bytes), c.html) << c.bytes;
}

TEST(BatchRender, PagesHaveThePixelsOfTheHeadlessScreenshots) {
  TempFolder folder;
  const std::string shots = folder / "shots";
  const DateTime when = Date(2024, 5, 17);
  const SectorGrid grid = Sample();
  // 115: dust clouds in the strip; 580: a binary pair; 795: a protostar.
  for (const Cell cell : {Cell{1, 1}, Cell{5, 8}, Cell{7, 9}}) {
    const std::string xy{static_cast<char>('0' + cell.x), static_cast<char>('0' + cell.y)};
    const int bodies = BodyCount(grid.At(cell.x, cell.y));
    std::string keys = "LSAMPLE{Enter} ZZC" + xy + "{Enter}";
    for (int b = 0; b < bodies; ++b) keys += "{Shot body" + std::to_string(b) + "} ";
    ASSERT_EQ(RunMenus(keys, when, folder.str(), "", shots).code, 0);
    const auto pages = ZoomPages(grid, cell, when);
    ASSERT_EQ(static_cast<int>(pages.size()), bodies);
    for (int b = 0; b < bodies; ++b) {
      EXPECT_TRUE(SamePixels(Written(folder, pages[b].second),
                             DecodedPng(shots + "/body" + std::to_string(b) + ".png")))
          << xy << " body " << b;
    }
    ASSERT_EQ(
        RunMenus("LSAMPLE{Enter} ZPC" + xy + "{Enter}{Shot orbits}", when, folder.str(), "", shots)
            .code,
        0);
    EXPECT_TRUE(SamePixels(Written(folder, OrbitMapPage(grid, cell, when)),
                           DecodedPng(shots + "/orbits.png")))
        << xy;
  }

  ASSERT_EQ(RunMenus("LSAMPLE{Enter} ZZS{Shot chart}", when, folder.str(), "", shots).code, 0);
  EXPECT_TRUE(SamePixels(Written(folder, ChartPage(grid, when)), DecodedPng(shots + "/chart.png")));

  // The map view: to 04 (an empty cell on the way at 01), then 10 and 11.
  ASSERT_EQ(RunMenus("LSAMPLE{Enter} V {Down}{Down}{Down}{Down}{Shot a}{Right}{Up}{Up}{Up}{Up}"
                     "{Shot b}{Down}{Shot c}",
                     when, folder.str(), "", shots)
                .code,
            0);
  const std::vector<PaletteImage> strips = MapViewPages(grid, {{0, 4}, {1, 0}, {1, 1}}, when);
  ASSERT_EQ(strips.size(), 3u);
  EXPECT_TRUE(SamePixels(Written(folder, strips[0]), DecodedPng(shots + "/a.png")));
  EXPECT_TRUE(SamePixels(Written(folder, strips[1]), DecodedPng(shots + "/b.png")));
  EXPECT_TRUE(SamePixels(Written(folder, strips[2]), DecodedPng(shots + "/c.png")));
}

// Files written before pictures went out as palette PNGs (24-bit RGB): the main menu as a
// headless screenshot and a zoom page of the sample sector as render writes it. The palette
// files show the same pixels and take less room.
TEST(BatchRender, PicturesShowThePixelsOfTheEarlierRgbFiles) {
  TempFolder folder;
  const std::string earlier = std::string(STELLWRIGHT_TEST_DATA_DIR) + "/screens/";
  const std::string shots = folder / "shots";
  ASSERT_EQ(
      RunMenus("{Shot menu}", *ParseDateTime("1989-04-03T09:05:00.00"), folder.str(), "", shots)
          .code,
      0);
  EXPECT_TRUE(
      SamePixels(DecodedPng(shots + "/menu.png"), DecodedPng(earlier + "main-menu-rgb.png")));
  EXPECT_LE(ReadFile(shots + "/menu.png").size(), ReadFile(earlier + "main-menu-rgb.png").size());

  const testing::CommandRun run =
      RunCommand({"render", testing::SampleSector(), "--system", "04", "--out", folder / "pictures",
                  "--date", "2024-05-17"});
  ASSERT_EQ(run.code, 0) << run.err;
  const std::string page = folder / "pictures/system-04-slot-03.png";
  EXPECT_TRUE(SamePixels(DecodedPng(page), DecodedPng(earlier + "sample-04-slot-03-rgb.png")));
  EXPECT_LE(ReadFile(page).size(), ReadFile(earlier + "sample-04-slot-03-rgb.png").size());
}

// Systems in the four corners and the centre: 00 at z 0, 99 at z 9, dust clouds in every strip
// (they draw from the random source, so a strip drawn at another moment would differ).
std::string CornerSector() {
  const std::vector<std::pair<Cell, std::string>> systems = {
      {{0, 0}, "000F50 2 3 0 S   5     8         5"},
      {{0, 9}, "094M93 5 0 7   0 S     5 S"},
      {{9, 0}, "907*  3 S 1 6   0         S"},
      {{9, 9}, "999G25 1 S 3 0 6       S"},
      {{5, 5}, "555) S S 3 S   6       S"}};
  std::string text;
  for (int x = 0; x < kSectorSize; ++x) {
    for (int y = 0; y < kSectorSize; ++y) {
      std::string line = "   ";
      for (const auto& [cell, record] : systems) {
        if (cell.x == x && cell.y == y) line = record;
      }
      text += line + "\r\n";
    }
  }
  return text;
}

// The corner sector in a folder of its own, with a description so that loading it in the menus
// takes the same keys as the sample.
struct CornerFolder {
  TempFolder folder;
  SectorGrid grid;
  CornerFolder() {
    {
      std::ofstream sec(folder / "CORNERS.SEC", std::ios::binary);
      sec << CornerSector();
      std::ofstream(folder / "CORNERS.DOC") << "Systems in the corners and the centre.\r\n";
    }
    Disk disk;
    EXPECT_EQ(ReadSectorFile(disk, folder / "CORNERS.SEC", grid), 0);
  }
  std::string Render(const std::string& out, const std::vector<std::string>& options) {
    std::vector<std::string> args = {
        "render", folder / "CORNERS.SEC", "--out", folder / out, "--date", "2024-05-17"};
    args.insert(args.end(), options.begin(), options.end());
    const testing::CommandRun run = RunCommand(args);
    EXPECT_EQ(run.code, 0) << run.err;
    return folder / out;
  }
  // The map view moved by the arrows from 00 to the cell, as a headless screenshot.
  RgbImage MapViewShot(Cell cell) {
    std::string keys = "LCORNERS{Enter} V ";
    for (int i = 0; i < cell.x; ++i) keys += "{Right}";
    for (int i = 0; i < cell.y; ++i) keys += "{Down}";
    keys += "{Shot strip}";
    EXPECT_EQ(RunMenus(keys, Date(2024, 5, 17), folder.str(), "", folder / "shots").code, 0);
    return DecodedPng(folder / "shots/strip.png");
  }
};

std::string CellName(Cell cell) {
  return {static_cast<char>('0' + cell.x), static_cast<char>('0' + cell.y)};
}

const Cell kCornerCells[] = {{0, 0}, {0, 9}, {9, 0}, {9, 9}, {5, 5}};

// Every page render writes for a corner system (and the centre) alone has the pixels of the
// headless screenshot reached by typing the keys to it at the same moment: the strip (the map view
// moved there by the arrows), the orbit map and each zoom page. The strip of 99 once showed the map
// view's instructions: 99 is the cell that loading leaves current.
class BatchRenderCorner : public ::testing::TestWithParam<Cell> {};

TEST_P(BatchRenderCorner, PagesArePaintedAsTheMenusShowThem) {
  const Cell cell = GetParam();
  const std::string xy = CellName(cell);
  CornerFolder corners;
  const std::string dir = corners.Render("one", {"--system", xy, "--scale", "2"});
  const std::string shots = corners.folder / "shots";
  const DateTime when = Date(2024, 5, 17);

  EXPECT_TRUE(SamePixels(DecodedPng(dir + "/system-" + xy + "-strip.png"),
                         TopRows(corners.MapViewShot(cell), kStripRows, 2)));

  ASSERT_EQ(RunMenus("LCORNERS{Enter} ZPC" + xy + "{Enter}{Shot orbits}", when,
                     corners.folder.str(), "", shots)
                .code,
            0);
  EXPECT_TRUE(SamePixels(DecodedPng(dir + "/system-" + xy + "-orbits.png"),
                         DecodedPng(shots + "/orbits.png")));

  std::string keys = "LCORNERS{Enter} ZZC" + xy + "{Enter}";
  std::vector<int> slots;
  for (int slot = 0; slot <= 17; ++slot) {
    if (SlotKind(corners.grid.At(cell.x, cell.y), slot) == ' ') continue;
    slots.push_back(slot);
    keys += "{Shot body" + std::to_string(slot) + "} ";
  }
  ASSERT_EQ(RunMenus(keys, when, corners.folder.str(), "", shots).code, 0);
  for (const int slot : slots) {
    const std::string name =
        "/system-" + xy + "-slot-" + (slot < 10 ? "0" : "") + std::to_string(slot) + ".png";
    EXPECT_TRUE(SamePixels(DecodedPng(dir + name),
                           DecodedPng(shots + "/body" + std::to_string(slot) + ".png")))
        << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Corners, BatchRenderCorner, ::testing::ValuesIn(kCornerCells),
                         [](const ::testing::TestParamInfo<Cell>& info) {
                           return "System" + CellName(info.param);
                         });

// In the render of the whole sector too, each strip is the map view gone straight to its cell
// (the strips drawn on the way would draw their dust clouds from the random source first).
TEST(BatchRender, StripsOfTheWholeSectorAreTheMapViewAtEachCell) {
  CornerFolder corners;
  const std::string dir = corners.Render("all", {"--scale", "1"});
  for (const Cell cell : kCornerCells) {
    const std::string xy = CellName(cell);
    EXPECT_TRUE(SamePixels(DecodedPng(dir + "/system-" + xy + "-strip.png"),
                           TopRows(ScaleScreen(corners.MapViewShot(cell), 1), kStripRows, 1)))
        << xy;
  }
}

TEST(BatchRender, ScalesTheScreenByWholePixels) {
  PaletteImage screen;
  screen.width = 640;
  screen.height = 400;
  screen.palette = {{0, 0, 0}, {1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
  screen.pixels.resize(640 * 400);
  // The graphics pixel (0, 0) is 2 x 2 screen pixels, and so is (1, 0).
  for (const int at : {0, 1, 640, 641}) screen.pixels[at] = 1;
  for (const int at : {2, 3, 642, 643}) screen.pixels[at] = 2;
  const PaletteImage one = ScaleScreen(screen, 1);
  EXPECT_EQ(one.width, 320);
  EXPECT_EQ(one.height, 200);
  EXPECT_EQ(one.palette, screen.palette);
  EXPECT_EQ(one.pixels[0], 1);
  EXPECT_EQ(one.pixels[1], 2);
  EXPECT_EQ(one.pixels[320], 0);
  const PaletteImage three = ScaleScreen(screen, 3);
  EXPECT_EQ(three.width, 960);
  EXPECT_EQ(three.height, 600);
  EXPECT_EQ(three.pixels[2], 1);
  EXPECT_EQ(three.pixels[3], 2);
  EXPECT_EQ(three.pixels[960 * 2], 1);
  EXPECT_EQ(three.pixels[960 * 2 + 3], 2);
  EXPECT_EQ(three.pixels[960 * 3], 0);
  EXPECT_EQ(ScaleScreen(screen, 2).pixels, screen.pixels);
  const PaletteImage strip = TopRows(three, kStripRows, 3);
  EXPECT_EQ(strip.height, 99);
  EXPECT_EQ(strip.palette, screen.palette);
}

TEST(BatchRender, WritesEveryPageOfASystemAndAnIndex) {
  TempFolder folder;
  const testing::CommandRun run =
      RunCommand({"render", testing::SampleSector(), "--system", "43", "--out", folder / "pictures",
                  "--scale", "1", "--date", "2024-05-17"});
  ASSERT_EQ(run.code, 0) << run.err;
  const std::string html = ReadFile(folder / "pictures/index.html");
  std::vector<std::string> files = {"chart.png", "system-43-strip.png", "system-43-orbits.png"};
  const SectorGrid grid = Sample();
  for (int slot = 0; slot <= 17; ++slot) {
    if (SlotKind(grid.At(4, 3), slot) == ' ') continue;
    files.push_back("system-43-slot-" + std::string(slot < 10 ? "0" : "") + std::to_string(slot) +
                    ".png");
  }
  for (const std::string& file : files) {
    const std::string png = ReadFile(folder / ("pictures/" + file));
    EXPECT_EQ(png.substr(1, 3), "PNG") << file;
    EXPECT_NE(html.find("src=\"" + file + "\""), std::string::npos) << file;
  }
  EXPECT_NE(html.find("2024-05-17"), std::string::npos);
  EXPECT_EQ(html.find("system-58"), std::string::npos);
  EXPECT_NE(run.out.find(std::to_string(files.size() + 1) + " files"), std::string::npos)
      << run.out;
}

}  // namespace
}  // namespace sw::batch
