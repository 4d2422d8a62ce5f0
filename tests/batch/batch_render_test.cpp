#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/front_end.h"
#include "batch/render_pages.h"
#include "batch_fixture.h"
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

// The PNG the headless front-end writes for the image.
std::string Png(const TempFolder& folder, const RgbImage& image) {
  const std::string path = folder / "image.png";
  EXPECT_TRUE(WritePng(path, image));
  return ReadFile(path);
}

// Each page against the headless screenshot of the same page, reached through the menus by a
// program started at the same moment.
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
      EXPECT_EQ(Png(folder, pages[b].second),
                ReadFile(shots + "/body" + std::to_string(b) + ".png"))
          << xy << " body " << b;
    }
    ASSERT_EQ(
        RunMenus("LSAMPLE{Enter} ZPC" + xy + "{Enter}{Shot orbits}", when, folder.str(), "", shots)
            .code,
        0);
    EXPECT_EQ(Png(folder, OrbitMapPage(grid, cell, when)), ReadFile(shots + "/orbits.png")) << xy;
  }

  ASSERT_EQ(RunMenus("LSAMPLE{Enter} ZZS{Shot chart}", when, folder.str(), "", shots).code, 0);
  EXPECT_EQ(Png(folder, ChartPage(grid, when)), ReadFile(shots + "/chart.png"));

  // The map view: to 04 (an empty cell on the way at 01), then 10 and 11.
  ASSERT_EQ(RunMenus("LSAMPLE{Enter} V {Down}{Down}{Down}{Down}{Shot a}{Right}{Up}{Up}{Up}{Up}"
                     "{Shot b}{Down}{Shot c}",
                     when, folder.str(), "", shots)
                .code,
            0);
  const std::vector<RgbImage> strips = MapViewPages(grid, {{0, 4}, {1, 0}, {1, 1}}, when);
  ASSERT_EQ(strips.size(), 3u);
  EXPECT_EQ(Png(folder, strips[0]), ReadFile(shots + "/a.png"));
  EXPECT_EQ(Png(folder, strips[1]), ReadFile(shots + "/b.png"));
  EXPECT_EQ(Png(folder, strips[2]), ReadFile(shots + "/c.png"));
}

// The pixels of a PNG file.
RgbImage ReadPng(const std::string& path) {
  RgbImage image;
  int channels = 0;
  stbi_uc* data = stbi_load(path.c_str(), &image.width, &image.height, &channels, 3);
  EXPECT_NE(data, nullptr) << path;
  if (data == nullptr) return image;
  image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    image.pixels[i] = {data[3 * i], data[3 * i + 1], data[3 * i + 2]};
  }
  stbi_image_free(data);
  return image;
}

bool SamePixels(const RgbImage& a, const RgbImage& b) {
  return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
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
    return ReadPng(folder / "shots/strip.png");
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

  EXPECT_TRUE(SamePixels(ReadPng(dir + "/system-" + xy + "-strip.png"),
                         TopRows(corners.MapViewShot(cell), kStripRows, 2)));

  ASSERT_EQ(RunMenus("LCORNERS{Enter} ZPC" + xy + "{Enter}{Shot orbits}", when,
                     corners.folder.str(), "", shots)
                .code,
            0);
  EXPECT_TRUE(
      SamePixels(ReadPng(dir + "/system-" + xy + "-orbits.png"), ReadPng(shots + "/orbits.png")));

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
    EXPECT_TRUE(
        SamePixels(ReadPng(dir + name), ReadPng(shots + "/body" + std::to_string(slot) + ".png")))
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
    EXPECT_TRUE(SamePixels(ReadPng(dir + "/system-" + xy + "-strip.png"),
                           TopRows(ScaleScreen(corners.MapViewShot(cell), 1), kStripRows, 1)))
        << xy;
  }
}

TEST(BatchRender, ScalesTheScreenByWholePixels) {
  RgbImage screen;
  screen.width = 640;
  screen.height = 400;
  screen.pixels.resize(640 * 400);
  // The graphics pixel (0, 0) is 2 x 2 screen pixels, and so is (1, 0).
  for (const int at : {0, 1, 640, 641}) screen.pixels[at] = {1, 2, 3};
  for (const int at : {2, 3, 642, 643}) screen.pixels[at] = {4, 5, 6};
  const RgbImage one = ScaleScreen(screen, 1);
  EXPECT_EQ(one.width, 320);
  EXPECT_EQ(one.height, 200);
  EXPECT_EQ(one.pixels[0], (Rgb{1, 2, 3}));
  EXPECT_EQ(one.pixels[1], (Rgb{4, 5, 6}));
  const RgbImage three = ScaleScreen(screen, 3);
  EXPECT_EQ(three.width, 960);
  EXPECT_EQ(three.pixels[2], (Rgb{1, 2, 3}));
  EXPECT_EQ(three.pixels[3], (Rgb{4, 5, 6}));
  EXPECT_EQ(three.pixels[960 * 2], (Rgb{1, 2, 3}));
  EXPECT_EQ(ScaleScreen(screen, 2).pixels, screen.pixels);
  EXPECT_EQ(TopRows(three, kStripRows, 3).height, 99);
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
