/*
 * Turns sector records into the plain data a 3-D view draws, and that data into JSON text.
 * SectorViewData walks the grid, has SystemOfRecord decode each record present, then pairs the
 * systems into routes within the jump. NeighbourhoodViewData cuts one system's surroundings out of
 * such a result without returning to the grid, so it knows only the routes already found there.
 * Location codes tie systems, routes and focus together and must stay unique within one ViewData.
 * Names and links stay empty here; ViewDataJson writes them only if a caller has filled them in.
 */
#include "view3d/view_data.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "model/stars.h"
#include "platform/screen_image.h"
#include "reports/reports.h"

namespace sw::view3d {

namespace {

// The version of the data's layout; the view refuses data of another one.
constexpr int kDataVersion = 1;

// The symbol of each centre the view marks: the word for it is the reports' (SlotKindName).
struct CentreSymbol {
  Centre centre;
  char symbol;
};
// One letter stands in for the whole A to M range that SystemOfRecord takes as a star.
// Centre::Other has no row, which sends CentreWord to its fallback.
constexpr CentreSymbol kCentreSymbols[] = {
    {Centre::Star, 'G'},
    {Centre::BinaryStar, '*'},
    {Centre::BlackHole, '('},
    {Centre::Protostar, ')'},
};

// "star G5", "binary star A0 + M0", "black hole".
std::string CentreText(const ViewSystem& system) {
  if (system.centre == Centre::Other) return "unknown centre";
  std::string text(CentreWord(system.centre));
  std::replace(text.begin(), text.end(), '-', ' ');
  // A black hole or protostar has no star codes, so the loop adds nothing and the bare word
  // remains.
  for (std::size_t i = 0; i < system.stars.size(); ++i) {
    text += (i == 0 ? " " : " + ") + system.stars[i];
  }
  return text;
}

// Three decimals are more than the view shows (one), and keep the data short.
double Rounded(double lightYears) {
  // For example 1.41421 is scaled to 1414.21, rounded to 1414 and returned as 1.414.
  return std::round(lightYears * 1000) / 1000;
}

}  // namespace

std::string_view CentreWord(Centre centre) {
  for (const CentreSymbol& c : kCentreSymbols) {
    if (c.centre == centre) return SlotKindName(c.symbol);
  }
  return "other";
}

ViewSystem SystemOfRecord(const SystemRecord& record, int x, int y) {
  ViewSystem system;
  system.x = x;
  system.y = y;
  system.z = RecordZ(record);
  // One character per coordinate works only for 0 to 9: x 3, y 7, z 2 gives "372".
  system.code = {static_cast<char>('0' + x), static_cast<char>('0' + y),
                 static_cast<char>('0' + system.z)};
  const std::string slot = Slot(record, 0);
  const char kind = slot[0];
  if (kind >= 'A' && kind <= 'M') {
    system.centre = Centre::Star;
    system.stars = {Cp437Text(slot)};  // its second character may be any byte of the record
  } else if (kind == '*') {
    // The pair's character v stands for the stars of type index v and 100 - v.
    system.centre = Centre::BinaryStar;
    // Without the cast, a byte above 127 would turn negative where char is signed.
    const int v = static_cast<unsigned char>(slot[1]);
    // A v of 30 looks up 30 and 70. An index without a code is skipped, so the list can hold fewer
    // than two stars.
    for (const int index : {v, 100 - v}) {
      const std::string_view code = StarCodeOfIndex(index);
      if (!code.empty()) system.stars.emplace_back(code);
    }
  } else if (kind == '(') {
    system.centre = Centre::BlackHole;
  } else if (kind == ')') {
    system.centre = Centre::Protostar;
  }
  const int bodies = BodyCount(record);
  system.summary =
      CentreText(system) + ", " + std::to_string(bodies) + (bodies == 1 ? " body" : " bodies");
  return system;
}

ViewData SectorViewData(const SectorGrid& grid, double jump, std::string title) {
  ViewData data;
  data.title = std::move(title);
  data.jump = jump;
  for (int x = 0; x < kSectorSize; ++x) {
    for (int y = 0; y < kSectorSize; ++y) {
      if (IsSystemPresent(grid, x, y)) data.systems.push_back(SystemOfRecord(grid.At(x, y), x, y));
    }
  }
  const std::vector<ViewSystem>& s = data.systems;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Starting after i takes each pair once and makes `from` the earlier system in grid order.
    for (std::size_t j = i + 1; j < s.size(); ++j) {
      const double d = SystemDistance(s[i].x, s[i].y, s[i].z, s[j].x, s[j].y, s[j].z);
      // The limit is inclusive and tested on the unrounded distance; rounding waits until the JSON
      // is written.
      if (d <= jump) data.routes.push_back({s[i].code, s[j].code, d});
    }
  }
  return data;
}

ViewData NeighbourhoodViewData(const ViewData& sector, std::string_view code) {
  ViewData data;
  data.title = sector.title;
  data.jump = sector.jump;
  const auto found = std::find_if(sector.systems.begin(), sector.systems.end(),
                                  [&](const ViewSystem& s) { return s.code == code; });
  // An unknown code returns the title and jump, with focus, systems and routes empty.
  if (found == sector.systems.end()) return data;
  data.focus = code;
  // The focus is listed first by hand, so it survives even when no route touches it.
  std::vector<std::string> kept = {std::string(code)};
  for (const ViewRoute& route : sector.routes) {
    // The focus may be at either end of a route, depending on grid order, so both ends are tested.
    if (route.from == code) kept.push_back(route.to);
    if (route.to == code) kept.push_back(route.from);
  }
  const auto isKept = [&](const std::string& c) {
    return std::find(kept.begin(), kept.end(), c) != kept.end();
  };
  // Walking the sector's list rather than `kept` preserves grid order.
  for (const ViewSystem& system : sector.systems) {
    if (isKept(system.code)) data.systems.push_back(system);
  }
  for (const ViewRoute& route : sector.routes) {
    // Routes between two neighbours stay as well, not just those that touch the focus.
    if (isKept(route.from) && isKept(route.to)) data.routes.push_back(route);
  }
  return data;
}

std::string ViewDataJson(const ViewData& data) {
  using Json = nlohmann::ordered_json;
  Json systems = Json::array();
  for (const ViewSystem& s : data.systems) {
    Json system = {{"code", s.code},
                   {"x", s.x},
                   {"y", s.y},
                   {"z", s.z},
                   {"centre", CentreWord(s.centre)},
                   {"stars", s.stars},
                   {"summary", s.summary}};
    if (!s.name.empty()) system["name"] = s.name;
    if (!s.link.empty()) system["link"] = s.link;
    systems.push_back(std::move(system));
  }
  Json routes = Json::array();
  for (const ViewRoute& r : data.routes) {
    routes.push_back({{"from", r.from}, {"to", r.to}, {"ly", Rounded(r.lightYears)}});
  }
  Json out = {{"format", "stellwright-sector-view"},
              {"version", kDataVersion},
              {"title", data.title},
              {"jump", data.jump},
              {"systems", std::move(systems)},
              {"routes", std::move(routes)}};
  if (!data.focus.empty()) out["focus"] = data.focus;
  // The arguments ask for one line without indentation, leave non-ASCII text unescaped, and
  // replace invalid UTF-8 where the default handler would throw.
  const std::string text = out.dump(-1, ' ', false, Json::error_handler_t::replace);
  // Outside its strings JSON has none of these characters, so every one stands in a string,
  // where its escape means the same.
  std::string safe;
  safe.reserve(text.size());
  for (const char c : text) {
    if (c == '<') {
      safe += "\\u003c";
    } else if (c == '>') {
      safe += "\\u003e";
    } else if (c == '&') {
      safe += "\\u0026";
    } else {
      safe += c;
    }
  }
  return safe;
}

}  // namespace sw::view3d
