#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "batch/atlas.h"
#include "batch/render_pages.h"
#include "scratch_folder.h"
#include "view3d/view_data.h"
#include "view3d/view_files.h"

namespace sw::view3d {
namespace {

SectorGrid Grid(const std::vector<std::string>& records) {
  SectorGrid grid;
  for (SystemRecord& record : grid.cells) record = "   ";
  for (const std::string& record : records) grid.At(record[0] - '0', record[1] - '0') = record;
  return grid;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What stands at the centre, read from slot 0 as the strip reads it.
TEST(ViewData, ASystemsCentreStarsAndSummaryComeFromItsRecord) {
  struct Case {
    std::string record;
    std::string code;
    Centre centre;
    std::vector<std::string> stars;
    std::string summary;
  };
  const std::string pair = std::string("245*") + static_cast<char>(10) + "1 6 ";
  const std::vector<Case> cases = {
      {"123G5  1 3 7   S ", "123", Centre::Star, {"G5"}, "star G5, 5 bodies"},
      {pair, "245", Centre::BinaryStar, {"A0", "M0"}, "binary star A0 + M0, 3 bodies"},
      {"309( 0 ", "309", Centre::BlackHole, {}, "black hole, 2 bodies"},
      {"410) ", "410", Centre::Protostar, {}, "protostar, 1 body"},
      {"56xM9", "560", Centre::Star, {"M9"}, "star M9, 1 body"},  // z not a digit: the floor
      {"670T 5 ", "670", Centre::Other, {}, "unknown centre, 2 bodies"},
      {std::string("781*") + static_cast<char>(200),
       "781",
       Centre::BinaryStar,
       {},
       "binary star, 1 body"},  // no star has that index
  };
  for (const Case& c : cases) {
    const ViewSystem s = SystemOfRecord(c.record, c.record[0] - '0', c.record[1] - '0');
    EXPECT_EQ(s.code, c.code) << c.record;
    EXPECT_EQ(s.z, c.code[2] - '0') << c.record;
    EXPECT_EQ(s.centre, c.centre) << c.record;
    EXPECT_EQ(s.stars, c.stars) << c.record;
    EXPECT_EQ(s.summary, c.summary) << c.record;
  }
}

// The view's routes are the atlas's routes, pair for pair, with the same distances.
TEST(ViewData, TheRoutesAreThoseOfTheAtlas) {
  const SectorGrid grid =
      Grid({"000G2", "110K5", "200M5", "330F0", "350A0", "600M2", "701K2", "999G2", "455G5"});
  for (const double jump : {1.9, 2.0, 2.9, 6.0}) {
    const ViewData data = SectorViewData(grid, jump, "T");
    const std::vector<batch::Route> atlas = batch::RoutesWithin(grid, jump);
    ASSERT_EQ(data.routes.size(), atlas.size()) << jump;
    for (std::size_t i = 0; i < atlas.size(); ++i) {
      EXPECT_EQ(data.routes[i].from.substr(0, 2), batch::Digits(atlas[i].from));
      EXPECT_EQ(data.routes[i].to.substr(0, 2), batch::Digits(atlas[i].to));
      EXPECT_EQ(data.routes[i].lightYears, atlas[i].lightYears);
    }
  }
  const ViewData data = SectorViewData(grid, 2.0, "T");
  std::vector<std::string> codes;
  for (const ViewSystem& s : data.systems) codes.push_back(s.code);
  EXPECT_EQ(codes, (std::vector<std::string>{"000", "110", "200", "330", "350", "455", "600", "701",
                                             "999"}));
}

// A system's page shows it with the systems within the jump range and the routes among them.
TEST(ViewData, ASystemsNeighbourhoodHoldsItsNeighboursAndTheirRoutes) {
  const SectorGrid grid = Grid({"000G2", "110K5", "200M5", "330F0", "999G2"});
  const ViewData sector = SectorViewData(grid, 2.0, "T");
  const ViewData near = NeighbourhoodViewData(sector, "110");
  EXPECT_EQ(near.focus, "110");
  std::vector<std::string> codes, routes;
  for (const ViewSystem& s : near.systems) codes.push_back(s.code);
  for (const ViewRoute& r : near.routes) routes.push_back(r.from + "-" + r.to);
  EXPECT_EQ(codes, (std::vector<std::string>{"000", "110", "200"}));
  EXPECT_EQ(routes, (std::vector<std::string>{"000-110", "000-200", "110-200"}));

  const ViewData alone = NeighbourhoodViewData(sector, "999");
  ASSERT_EQ(alone.systems.size(), 1u);
  EXPECT_TRUE(alone.routes.empty());
  const ViewData missing = NeighbourhoodViewData(sector, "555");
  EXPECT_TRUE(missing.systems.empty());
  EXPECT_TRUE(missing.focus.empty());
}

// The JSON reads back as what was written; names and titles of any bytes stay inside their
// strings, and no "<", ">" or "&" stands as itself (a "</script>" would end the page's element).
TEST(ViewData, TheJsonReadsBackAndIsSafeInsideAScriptElement) {
  ViewData data = SectorViewData(Grid({"000G2", "110K5"}), 2.0, "Title </script><b>&amp;");
  data.systems[0].name = "Vela \"<!--\" \\ \xe2\x9c\xb6";
  data.systems[0].link = "system-00.html";
  data.systems[1].name = "bad \xff byte";
  const std::string text = ViewDataJson(data);
  EXPECT_EQ(text.find_first_of("<>&\n"), std::string::npos) << text;

  const nlohmann::json json = nlohmann::json::parse(text);
  EXPECT_EQ(json["format"], "stellwright-sector-view");
  EXPECT_EQ(json["version"], 1);
  EXPECT_EQ(json["title"], "Title </script><b>&amp;");
  EXPECT_EQ(json["jump"], 2.0);
  EXPECT_FALSE(json.contains("focus"));
  ASSERT_EQ(json["systems"].size(), 2u);
  const nlohmann::json& first = json["systems"][0];
  EXPECT_EQ(first["code"], "000");
  EXPECT_EQ(first["x"], 0);
  EXPECT_EQ(first["centre"], "star");
  EXPECT_EQ(first["stars"], nlohmann::json::array({"G2"}));
  EXPECT_EQ(first["name"], "Vela \"<!--\" \\ \xe2\x9c\xb6");
  EXPECT_EQ(first["link"], "system-00.html");
  EXPECT_EQ(first["summary"], "star G2, 1 body");
  EXPECT_EQ(json["systems"][1]["name"], "bad \xef\xbf\xbd byte");  // the faulty byte replaced
  EXPECT_FALSE(json["systems"][1].contains("link"));
  ASSERT_EQ(json["routes"].size(), 1u);
  EXPECT_EQ(json["routes"][0]["from"], "000");
  EXPECT_EQ(json["routes"][0]["to"], "110");
  EXPECT_EQ(json["routes"][0]["ly"], 1.414);

  data.focus = "110";
  EXPECT_EQ(nlohmann::json::parse(ViewDataJson(data))["focus"], "110");
}

// A page file as the program ships it: what esbuild makes of it now, where the build minified it
// (STELLWRIGHT_ESBUILD names the esbuild it found), else the file itself.
std::string Shipped(const std::filesystem::path& source, const std::filesystem::path& folder) {
  const std::string esbuild = STELLWRIGHT_ESBUILD;
  if (esbuild.empty()) return ReadFile(source);
  const std::filesystem::path out = folder / source.filename();
  const std::string command = "'" + esbuild + "' --minify --log-level=warning '" + source.string() +
                              "' '--outfile=" + out.string() + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  const std::string minified = ReadFile(out);
  EXPECT_LT(minified.size(), ReadFile(source).size()) << source;
  return minified;
}

// The script and style sheet built into the program are the page files minified, byte for byte
// (or the page files themselves where the build had no esbuild); three.js and its copyright file
// come with them, and a missing three.js is named with its package.
TEST(ViewFiles, ThePageFilesAreThreeJsItsLicenceAndTheView) {
  const std::filesystem::path page = STELLWRIGHT_VIEW_PAGE_DIR;
  const ScratchFolder folder;
  EXPECT_EQ(ViewScript(), Shipped(page / "sector-view.js", folder.path()));
  EXPECT_EQ(ViewStyle(), Shipped(page / "sector-view.css", folder.path()));

  const std::filesystem::path three = folder.path() / "three.js";
  const std::filesystem::path licence = folder.path() / "copyright";
  std::ofstream(three) << "var THREE = {};";
  std::ofstream(licence) << "Expat";
  std::string missing;
  const std::vector<PageFile> files = ViewPageFiles(missing, three.string(), licence.string());
  EXPECT_EQ(missing, "");
  ASSERT_EQ(files.size(), 4u);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"three.min.js", "var THREE = {};"},
      {"three.min.js.LICENSE.txt", "Expat"},
      {"sector-view.js", std::string(ViewScript())},
      {"sector-view.css", std::string(ViewStyle())},
  };
  for (std::size_t i = 0; i < files.size(); ++i) {
    EXPECT_EQ(files[i].name, expected[i].first);
    EXPECT_EQ(files[i].bytes, expected[i].second) << files[i].name;
  }

  EXPECT_TRUE(
      ViewPageFiles(missing, (folder.path() / "none.js").string(), licence.string()).empty());
  EXPECT_NE(missing.find("libjs-three"), std::string::npos) << missing;
  EXPECT_TRUE(ViewPageFiles(missing, three.string(), (folder.path() / "none").string()).empty());
  EXPECT_NE(missing.find("copyright"), std::string::npos) << missing;
}

// The box holds the data as the script reads it, and the page's head and foot load the files.
TEST(ViewFiles, TheBoxHoldsTheDataForTheScript) {
  const ViewData data = SectorViewData(Grid({"000G2"}), 2.0, "</script>");
  const std::string box = ViewBoxHtml(data);
  const std::string open = "<script type=\"application/json\" class=\"sector-view-data\">";
  const std::size_t at = box.find(open);
  ASSERT_NE(at, std::string::npos) << box;
  const std::size_t end = box.find("</script>", at);
  EXPECT_EQ(box.substr(at + open.size(), end - at - open.size()), ViewDataJson(data));
  EXPECT_NE(box.find("class=\"sector-view-message\""), std::string::npos);
  EXPECT_EQ(ViewScriptsHtml(),
            "<script src=\"three.min.js\"></script>\n<script src=\"sector-view.js\"></script>\n");

  // Pages that share the data: it stands in a script of its own, loaded before the view's, and
  // a system's box names that system, its attribute's text escaped.
  const std::string script = ViewDataScript(data);
  EXPECT_EQ(script, "window.sectorViewData = " + ViewDataJson(data) + ";\n");
  EXPECT_EQ(
      ViewScriptsHtml(true),
      "<script src=\"three.min.js\"></script>\n<script src=\"sector-view-data.js\"></script>\n"
      "<script src=\"sector-view.js\"></script>\n");
  const std::string whole = SharedViewBoxHtml();
  EXPECT_EQ(whole.find("<script"), std::string::npos) << whole;
  EXPECT_EQ(whole.find("data-focus"), std::string::npos) << whole;
  EXPECT_NE(whole.find("class=\"sector-view-message\""), std::string::npos);
  EXPECT_EQ(SharedViewBoxHtml("115").substr(0, 42),
            "<div class=\"sector-view\" data-focus=\"115\">");
  EXPECT_EQ(SharedViewBoxHtml("1\"<&").substr(0, 55),
            "<div class=\"sector-view\" data-focus=\"1&quot;&lt;&amp;\">");
  EXPECT_EQ(ViewStyleHtml(), "<link rel=\"stylesheet\" href=\"sector-view.css\">\n");
}

}  // namespace
}  // namespace sw::view3d
