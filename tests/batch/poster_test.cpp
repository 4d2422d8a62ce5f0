#include "batch/poster.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "sample_map.h"

namespace sw::batch {
namespace {

SectorMap Map() {
  SectorMap map = testing::MapWithRoutes(testing::SampleGrid(), 2.0, "The <Cordelia> & \"Reach\"");
  map.systems[0].name = "Tavren";
  map.systems[3].name = "Ilsk & <Co>";
  return map;
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The poster: an SVG document for A3, every system's code and name as a label, a marker and a
// drop line for each, the title and names escaped, the legend of the centres it holds.
TEST(Poster, NamesEverySystemOnAnA3Sheet) {
  const SectorMap map = Map();
  const std::string svg = PosterSvg(map);
  EXPECT_EQ(
      svg.rfind(
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
          "width=\"420mm\" height=\"297mm\"",
          0),
      0u);
  EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
  for (const MapSystem& system : map.systems) {
    SCOPED_TRACE(system.code);
    std::string label = "<tspan font-weight=\"bold\">" + system.code + "</tspan>";
    if (!system.name.empty()) label += " " + XmlText(system.name);
    EXPECT_EQ(Count(svg, label + "</text>"), 1u);
  }
  EXPECT_NE(svg.find("Ilsk &amp; &lt;Co&gt;"), std::string::npos);
  EXPECT_NE(svg.find("<title>The &lt;Cordelia&gt; &amp; &quot;Reach&quot;</title>"),
            std::string::npos);
  EXPECT_EQ(svg.find("<Co>"), std::string::npos);
  EXPECT_EQ(svg.find("<Cordelia>"), std::string::npos);

  // One marker and one drop line a system; the grid's 66 lines.
  const auto group = [&](const std::string& name) {
    const std::size_t from = svg.find("<g class=\"" + name + "\"");
    return svg.substr(from, svg.find("</g>\n", from) - from);
  };
  EXPECT_EQ(Count(group("drop-lines"), "<line "), map.systems.size());
  EXPECT_EQ(Count(group("floor-cells"), "<polygon "), map.systems.size());
  EXPECT_EQ(Count(group("grid"), "<line "), 66u);
  EXPECT_EQ(Count(svg, "<g><title>"), map.systems.size());
  EXPECT_NE(svg.find("<title>043 Tavren: star F0</title>"), std::string::npos);
  // The routes with their lengths.
  EXPECT_EQ(Count(group("routes"), "<line "), map.routes.size());
  EXPECT_GT(map.routes.size(), 0u);
  // The legend names the centres this sector holds, and no other.
  EXPECT_NE(svg.find(">black hole</text>"), std::string::npos);
  EXPECT_NE(svg.find(">protostar</text>"), std::string::npos);
  EXPECT_NE(svg.find(">binary star</text>"), std::string::npos);
  EXPECT_EQ(svg.find(">other</text>"), std::string::npos);
  EXPECT_EQ(svg.find("star of class B"), std::string::npos);
}

// What the map leaves out the poster does not show: a map without some systems (as the players'
// edition passes it) has no trace of them.
TEST(Poster, ShowsOnlyTheSystemsOfTheMap) {
  SectorMap map = Map();
  const MapSystem left = map.systems[3];
  map.systems.erase(map.systems.begin() + 3);
  std::erase_if(map.routes,
                [&](const MapRoute& r) { return r.from == left.code || r.to == left.code; });
  const std::string svg = PosterSvg(map);
  EXPECT_EQ(svg.find(">" + left.code + "<"), std::string::npos);
  EXPECT_EQ(svg.find(left.code + " - "), std::string::npos);
  EXPECT_EQ(svg.find("Ilsk"), std::string::npos);
}

}  // namespace
}  // namespace sw::batch
