#include "batch/chart_labels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "batch/render_pages.h"
#include "sample_map.h"
#include "sectorview/chart_geometry.h"

namespace sw::batch {
namespace {

using testing::MapWithRoutes;
using testing::SampleGrid;

// The sample's map with a name for every other system (one of them with markup in it) and its
// routes within 2.5 light-years.
SectorMap SampleMap(const SectorGrid& grid) {
  SectorMap map = MapWithRoutes(grid, 2.5, "Sample");
  const std::vector<std::string> names = {"Tavren", "Oskarbel", "Mirrowen", "A<b>&\"c'd"};
  for (std::size_t i = 0; i < map.systems.size(); i += 2) map.systems[i].name = names[i / 2 % 4];
  return map;
}

double Distance(double x1, double y1, double x2, double y2) {
  return std::hypot(x2 - x1, y2 - y1);
}

// The map's systems are the grid's, in grid order, with their places and centres.
TEST(SectorMap, SystemsOfTheGridWithTheirCentres) {
  const SectorMap map = MapWithRoutes(SampleGrid(), 2.0, "Sample");
  ASSERT_EQ(map.systems.size(), 19u);
  EXPECT_EQ(map.systems.front().code, "043");
  EXPECT_EQ(StarCode(map.systems.front()), "F0");
  EXPECT_EQ(map.systems.front().centre, CentreKind::Star);
  const auto centreOf = [&](const std::string& code) {
    for (const MapSystem& s : map.systems) {
      if (s.code == code) return s.centre;
    }
    return CentreKind::Other;
  };
  EXPECT_EQ(centreOf("146"), CentreKind::BlackHole);
  EXPECT_EQ(centreOf("795"), CentreKind::Protostar);
  EXPECT_EQ(centreOf("580"), CentreKind::BinaryStar);
}

// The chart's projection is where the program draws each marker: the disc's centre is filled with
// colour 3 and its ring, 3 pixels out, is colour 2 (the chart at the scale of the screen image).
TEST(ChartLabels, TheProjectionMeetsTheMarkersPixels) {
  const SectorGrid grid = SampleGrid();
  const PaletteImage chart = ChartPage(grid, DateTime{});
  const auto pixel = [&](int x, int y) { return chart.pixels[2 * y * chart.width + 2 * x]; };
  for (const MapSystem& system : MapWithRoutes(grid, 2.0, "").systems) {
    SCOPED_TRACE(system.code);
    const ChartPoint disc = ChartDiscCentre(system.x, system.y, system.z);
    EXPECT_EQ(pixel(disc.x, disc.y), 3);
    EXPECT_EQ(pixel(disc.x, disc.y - kChartDiscRadius), 2);
    const ChartPoint floor = ChartFloorPoint(system.x, system.y);
    if (system.z > 0) {
      EXPECT_EQ(pixel(floor.x, floor.y), 2);  // the stalk, over its floor cell
    }
  }
}

// Labels side by side, at an edge, in a crowd: each beside its marker, none over another label or
// a marker, all inside the bounds.
TEST(ChartLabels, LabelsStandBesideTheirMarkersApart) {
  const Box bounds{0, 0, 100, 60};
  const LabelSizes sizes{5, 3, 1};
  struct Case {
    const char* what;
    std::vector<LabelRequest> labels;
  };
  const std::vector<Case> cases = {
      {"alone", {{20, 30, 20, 5}}},
      {"at the right edge", {{95, 30, 20, 5}}},
      {"at the top left corner", {{2, 2, 20, 5}}},
      {"two in a row", {{20, 30, 20, 5}, {38, 30, 20, 5}}},
      {"a column of four", {{50, 20, 16, 5}, {50, 27, 16, 5}, {50, 34, 16, 5}, {50, 41, 16, 5}}},
      {"a crowd",
       {{30, 30, 18, 5}, {40, 30, 18, 5}, {35, 25, 18, 5}, {35, 35, 18, 5}, {45, 25, 18, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<PlacedLabel> placed = PlaceLabels(c.labels, bounds, {}, sizes);
    ASSERT_EQ(placed.size(), c.labels.size());
    for (std::size_t i = 0; i < placed.size(); ++i) {
      const Box& box = placed[i].box;
      EXPECT_NEAR(box.Width(), c.labels[i].width, 1e-9);
      EXPECT_GE(box.left, bounds.left);
      EXPECT_LE(box.right, bounds.right);
      EXPECT_GE(box.top, bounds.top);
      EXPECT_LE(box.bottom, bounds.bottom);
      const double x = std::clamp(c.labels[i].x, box.left, box.right);
      const double y = std::clamp(c.labels[i].y, box.top, box.bottom);
      EXPECT_LE(Distance(x, y, c.labels[i].x, c.labels[i].y), 24) << "label " << i;
      for (std::size_t j = 0; j < placed.size(); ++j) {
        const LabelRequest& m = c.labels[j];
        EXPECT_EQ(Overlap(box, {m.x - 3, m.y - 3, m.x + 3, m.y + 3}), 0)
            << i << " over marker " << j;
        if (j != i) {
          EXPECT_EQ(Overlap(box, placed[j].box), 0) << i << " over label " << j;
        }
      }
    }
  }
  // The first place is to the right of the marker, on its middle line.
  const PlacedLabel alone = PlaceLabels({{20, 30, 20, 5}}, bounds, {}, sizes)[0];
  EXPECT_DOUBLE_EQ(alone.box.left, 24);
  EXPECT_DOUBLE_EQ(alone.box.top, 27.5);
  EXPECT_FALSE(alone.leader);
  // A taken box (a route's length) is kept clear too.
  const PlacedLabel moved = PlaceLabels({{20, 30, 20, 5}}, bounds, {{22, 25, 50, 35}}, sizes)[0];
  EXPECT_EQ(Overlap(moved.box, {22, 25, 50, 35}), 0);
}

// The label layer of the sample: a label for every system with its code and its name (escaped),
// a link to its page, the labels clear of each other and of every marker, each route a line
// between its two discs with its length.
TEST(ChartLabels, TheLayerNamesEverySystemAndEveryRoute) {
  const SectorGrid grid = SampleGrid();
  SectorMap map = SampleMap(grid);
  map.systems[1].link = "system-" + map.systems[1].code.substr(0, 2) + ".html";
  const std::vector<Rgb> paper = {{255, 255, 255}, {120, 200, 120}, {170, 90, 90}, {35, 35, 30}};
  const std::string layer = ChartLabelLayer(map, kChartArea, paper);

  EXPECT_NE(layer.find("viewBox=\"0 44 320 156\""), std::string::npos);
  for (const MapSystem& system : map.systems) {
    SCOPED_TRACE(system.code);
    std::string text = "<tspan font-weight=\"bold\">" + system.code + "</tspan>";
    if (!system.name.empty()) text += " " + XmlText(system.name);
    EXPECT_NE(layer.find(text + "</text>"), std::string::npos);
  }
  EXPECT_NE(layer.find("A&lt;b&gt;&amp;&quot;c&#39;d"), std::string::npos);
  EXPECT_EQ(layer.find("A<b>"), std::string::npos);
  EXPECT_NE(layer.find("<a href=\"" + map.systems[1].link + "\"><text"), std::string::npos);

  // The route lines run from disc to disc: both ends on the line between the two centres.
  std::smatch m;
  const std::regex line(
      R"re(<line x1="([-\d.]+)" y1="([-\d.]+)" x2="([-\d.]+)" y2="([-\d.]+)"><title>(\d{3}) - (\d{3}): ([\d.]+) light-years)re");
  std::size_t routes = 0;
  for (auto it = std::sregex_iterator(layer.begin(), layer.end(), line);
       it != std::sregex_iterator(); ++it, ++routes) {
    const std::smatch& r = *it;
    const auto centre = [&](const std::string& code) {
      for (const MapSystem& s : map.systems) {
        if (s.code == code) {
          const ChartPoint p = ChartDiscCentre(s.x, s.y, s.z);
          return std::pair{p.x + 0.5, p.y + 0.5};
        }
      }
      return std::pair{0.0, 0.0};
    };
    const auto [ax, ay] = centre(r[5]);
    const auto [bx, by] = centre(r[6]);
    const double x1 = std::stod(r[1]), y1 = std::stod(r[2]), x2 = std::stod(r[3]),
                 y2 = std::stod(r[4]);
    const double whole = Distance(ax, ay, bx, by);
    EXPECT_NEAR(Distance(ax, ay, x1, y1) + Distance(x1, y1, x2, y2) + Distance(x2, y2, bx, by),
                whole, 0.05);
    EXPECT_NEAR(Distance(ax, ay, x1, y1), 4.5, 0.05);
    EXPECT_NE(layer.find(">" + std::string(r[7]) + "</text>"), std::string::npos);
  }
  EXPECT_EQ(routes, map.routes.size());
  EXPECT_GT(routes, 3u);

  // The placed labels of the sample meet no marker and no other label.
  std::vector<LabelRequest> requests;
  for (const MapSystem& s : map.systems) {
    const ChartPoint p = ChartDiscCentre(s.x, s.y, s.z);
    requests.push_back({p.x + 0.5, p.y + 0.5, TextWidth(LabelText(s), 5), 5});
  }
  const std::vector<PlacedLabel> placed =
      PlaceLabels(requests, {0.5, 44.5, 319.5, 199.5}, {}, LabelSizes{5, 3, 1});
  for (std::size_t i = 0; i < placed.size(); ++i) {
    for (std::size_t j = 0; j < placed.size(); ++j) {
      const LabelRequest& r = requests[j];
      EXPECT_EQ(Overlap(placed[i].box, {r.x - 3, r.y - 3, r.x + 3, r.y + 3}), 0)
          << map.systems[i].code << " over the marker of " << map.systems[j].code;
      if (i != j) {
        EXPECT_EQ(Overlap(placed[i].box, placed[j].box), 0)
            << map.systems[i].code << " over " << map.systems[j].code;
      }
    }
  }
}

// Texts for SVG: markup escaped, control characters (which XML cannot hold) left out, UTF-8 kept.
TEST(ChartLabels, XmlTextEscapesMarkupAndDropsControls) {
  EXPECT_EQ(XmlText("a<b>&\"'c"), "a&lt;b&gt;&amp;&quot;&#39;c");
  EXPECT_EQ(XmlText("x\x01y\x1fz\x7f"), "xyz");
  EXPECT_EQ(XmlText("a\tb\r\nc"), "a\tb\r\nc");
  EXPECT_EQ(XmlText("Caf\xc3\xa9 \xe2\x98\x85"), "Caf\xc3\xa9 \xe2\x98\x85");
  EXPECT_EQ(SvgNumber(1.0), "1");
  EXPECT_EQ(SvgNumber(2.345), "2.35");
  EXPECT_EQ(SvgNumber(-0.001), "0");
  EXPECT_EQ(LightYears(1.414), "1.4");
  EXPECT_EQ(LightYears(10.0), "10.0");
}

}  // namespace
}  // namespace sw::batch
