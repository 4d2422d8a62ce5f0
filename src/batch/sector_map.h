// The sector as its printed maps show it (the labelled chart and the poster): each system with
// its place, what stands at its centre and its name, the routes within the jump range, the title.
// A plain value: the atlas fills it from the sector and the campaign, and its players' edition
// passes only what the players know.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/sector.h"

namespace sw::batch {

// What stands at a system's centre, as the maps mark it.
enum class CentreKind { Star, BinaryStar, BlackHole, Protostar, Other };

struct MapSystem {
  std::string code;  // the location code "XYZ" as the program shows it
  int x = 0, y = 0, z = 0;
  CentreKind centre = CentreKind::Other;
  std::string star;  // the centre star's code ("G5"); "" for any other centre
  std::string name;  // UTF-8; "" where no name is known
  std::string link;  // the system's page, relative to the map's page; "" for none
};

struct MapRoute {
  std::string from, to;  // location codes
  double lightYears = 0;
};

struct SectorMap {
  std::string title;     // UTF-8
  std::string subtitle;  // UTF-8, one line: what the map shows
  double jump = 2.0;     // the routes' range, light-years
  std::vector<MapSystem> systems;
  std::vector<MapRoute> routes;
};

// The system of a record in cell (x, y): its place (z from the record's third character, 0 when
// that is no digit) and its centre. No name and no link.
MapSystem MapSystemOf(const SystemRecord& record, int x, int y);
// Every system of the grid, in grid order (no routes, names or links: the caller adds them).
SectorMap SectorMapOf(const SectorGrid& grid, std::string title);

// Text for SVG and HTML: "&", "<", ">", quotes as entities; the control characters that XML
// cannot hold (all but tab, line feed and carriage return) left out. UTF-8 stays as it is.
std::string XmlText(std::string_view utf8);
// A number for SVG coordinates: at most two decimals, no trailing zeros.
std::string SvgNumber(double value);
// A distance in light-years as the atlas writes it, "1.7".
std::string LightYears(double lightYears);

}  // namespace sw::batch
