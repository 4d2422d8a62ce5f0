// The sector as its printed maps show it (the labelled chart and the poster), and the texts of
// their SVG. The value is a plain one: the atlas fills it from the sector and the campaign, and
// its players' edition passes only what the players know.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "view3d/view_data.h"

namespace sw::batch {

// The sector as the maps draw it is the 3-D view's value: the systems with their places, centres,
// names and pages, the routes, the title.
using SectorMap = view3d::ViewData;
using MapSystem = view3d::ViewSystem;
using MapRoute = view3d::ViewRoute;
using CentreKind = view3d::Centre;

// The centre star's code ("G5"); "" for any other centre.
inline std::string StarCode(const MapSystem& system) {
  return system.centre == CentreKind::Star && !system.stars.empty() ? system.stars.front() : "";
}

// The entity of a character that HTML and XML mark up with ("&amp;" for "&", and "<", ">", the
// double quote), or nullptr for any other.
const char* MarkupEntity(char ch);
// Text for SVG and HTML: "&", "<", ">", quotes as entities; the control characters that XML
// cannot hold (all but tab, line feed and carriage return) left out. UTF-8 stays as it is.
std::string XmlText(std::string_view utf8);
// A number for SVG coordinates: at most two decimals, no trailing zeros.
std::string SvgNumber(double value);
// A distance in light-years as the atlas writes it, "1.7".
std::string LightYears(double lightYears);

}  // namespace sw::batch
