#include "batch/poster.h"

#include <algorithm>
#include <array>
#include <set>

#include "batch/chart_labels.h"
#include "batch/paper_pictures.h"
#include "sectorview/chart_geometry.h"

namespace sw::batch {

namespace {

// The sheet: A3 landscape in millimetres; the chart's area, scaled into it.
constexpr double kSheetWidth = 420, kSheetHeight = 297;
constexpr double kChartScale = 1.25;  // millimetres a chart pixel
constexpr double kChartLeft = 10, kChartTop = 36;
// In chart pixels.
constexpr ScreenArea kPosterArea{0, 44, 319, 199};
constexpr double kLabelFont = 3.6;
constexpr double kRouteFont = 2.9;
constexpr double kDigitFont = 5;

std::string N(double value) {
  return SvgNumber(value);
}

// A pixel's middle.
double Mid(int pixel) {
  return pixel + 0.5;
}

// Where the floor line of column a (1 to 11, between the x columns) crosses screen row y.
double ColumnLineX(int a, double y) {
  return 18 * a + 93 - (y - 145) * 101.0 / 50;
}

// The floor cell of (x, y) that a marker fills: between the floor rows on either side of its y
// and the floor columns on either side of its x.
std::string FloorCell(int x, int y, const std::string& fill) {
  const double top = 145 + 5 * y, bottom = 150 + 5 * y;
  const auto corner = [](int a, double row) {
    return N(Mid(0) + ColumnLineX(a, row)) + "," + N(Mid(0) + row);
  };
  return "<polygon points=\"" + corner(x + 1, top) + " " + corner(x + 2, top) + " " +
         corner(x + 2, bottom) + " " + corner(x + 1, bottom) + "\" fill=\"" + fill + "\"/>\n";
}

// The grid and the axis digits, as the chart draws them.
std::string Grid(const std::vector<Rgb>& inks) {
  std::string svg = "<g class=\"grid\" stroke=\"" + Hex(inks[1]) +
                    "\" stroke-width=\"0.35\" stroke-linecap=\"square\">\n";
  std::string digits = "<g class=\"axes\" font-family=\"sans-serif\" font-size=\"" + N(kDigitFont) +
                       "\" font-weight=\"bold\" text-anchor=\"middle\">\n";
  for (const ChartStroke& s : ChartGrid()) {
    if (IsChartDigit(s.part)) {
      // The glyph shows on columns x + 1 to x + 3 and rows y to y + 4.
      digits += "<text x=\"" + N(s.x1 + 2.5) + "\" y=\"" + N(s.y1 + 5) + "\" fill=\"" +
                Hex(inks[s.colour]) + "\">" + std::to_string(s.digit) + "</text>\n";
    } else {
      svg += "<line x1=\"" + N(Mid(s.x1)) + "\" y1=\"" + N(Mid(s.y1)) + "\" x2=\"" + N(Mid(s.x2)) +
             "\" y2=\"" + N(Mid(s.y2)) + "\"/>\n";
    }
  }
  return svg + "</g>\n" + digits + "</g>\n";
}

// The fill of a star by its class, the letter of its code.
std::string StarFill(char spectralClass) {
  switch (spectralClass) {
    case 'B':
      return "#7d9bff";
    case 'A':
      return "#c3d2ff";
    case 'F':
      return "#fbf6dc";
    case 'G':
      return "#ffd84a";
    case 'K':
      return "#ff9a3c";
    case 'M':
      return "#e0473a";
    default:
      return "#d0d0d0";
  }
}

constexpr const char* kOutline = "#222222";
constexpr const char* kFloorFill = "#d9d9d9";

// A system's mark at (x, y), its size r.
std::string Marker(const MapSystem& system, double x, double y, double r) {
  const std::string at = " cx=\"" + N(x) + "\" cy=\"" + N(y) + "\"";
  const std::string edge = " stroke=\"" + std::string(kOutline) + "\" stroke-width=\"0.45\"";
  switch (system.centre) {
    case CentreKind::Star: {
      const std::string star = StarCode(system);
      const char spectralClass = star.empty() ? ' ' : star[0];
      const double radius = spectralClass == 'D' ? r * 0.65 : r;  // a dwarf
      return "<circle" + at + " r=\"" + N(radius) + "\" fill=\"" + StarFill(spectralClass) + "\"" +
             edge + "/>";
    }
    case CentreKind::BinaryStar:
      return "<circle cx=\"" + N(x - r * 0.45) + "\" cy=\"" + N(y + r * 0.2) + "\" r=\"" +
             N(r * 0.72) + "\" fill=\"#ffd84a\"" + edge + "/><circle cx=\"" + N(x + r * 0.45) +
             "\" cy=\"" + N(y - r * 0.2) + "\" r=\"" + N(r * 0.72) + "\" fill=\"#ff9a3c\"" + edge +
             "/>";
    case CentreKind::BlackHole:
      return "<circle" + at + " r=\"" + N(r) + "\" fill=\"#000000\"/><circle" + at + " r=\"" +
             N(r * 0.5) + "\" fill=\"none\" stroke=\"#ffffff\" stroke-width=\"0.4\"/>";
    case CentreKind::Protostar:
      return "<circle" + at + " r=\"" + N(r * 1.35) +
             "\" fill=\"none\" stroke=\"#c0392b\" stroke-width=\"0.45\" "
             "stroke-dasharray=\"0.9 0.7\"/><circle" +
             at + " r=\"" + N(r * 0.8) + "\" fill=\"#ff7f50\"" + edge + "/>";
    case CentreKind::Other:
      break;
  }
  return "<circle" + at + " r=\"" + N(r) + "\" fill=\"#ffffff\"" + edge + "/>";
}

// What stands at the centre, in words: "star G5", "binary star", "black hole".
std::string CentreWords(const MapSystem& system) {
  std::string words(view3d::CentreWord(system.centre));
  std::replace(words.begin(), words.end(), '-', ' ');
  const std::string star = StarCode(system);
  return star.empty() ? words : words + " " + star;
}

// The systems: their floor cells (under the grid), their drop lines and their markers, each
// with its tooltip.
std::string FloorCells(const SectorMap& map) {
  std::string svg = "<g class=\"floor-cells\">\n";
  for (const MapSystem& system : map.systems) svg += FloorCell(system.x, system.y, kFloorFill);
  return svg + "</g>\n";
}

std::string DropLines(const SectorMap& map, const std::vector<Rgb>& inks) {
  std::string svg =
      "<g class=\"drop-lines\" stroke=\"" + Hex(inks[2]) + "\" stroke-width=\"0.6\">\n";
  for (const MapSystem& system : map.systems) {
    const ChartPoint floor = ChartFloorPoint(system.x, system.y);
    const ChartPoint disc = ChartDiscCentre(system.x, system.y, system.z);
    svg += "<line x1=\"" + N(Mid(floor.x)) + "\" y1=\"" + N(Mid(floor.y)) + "\" x2=\"" +
           N(Mid(disc.x)) + "\" y2=\"" + N(Mid(disc.y)) + "\"/>\n";
  }
  return svg + "</g>\n";
}

std::string Markers(const SectorMap& map) {
  std::string svg = "<g class=\"markers\">\n";
  for (const MapSystem& system : map.systems) {
    const ChartPoint disc = ChartDiscCentre(system.x, system.y, system.z);
    svg += "<g><title>" + XmlText(LabelText(system) + ": " + CentreWords(system)) + "</title>" +
           Marker(system, Mid(disc.x), Mid(disc.y), kChartDiscRadius) + "</g>\n";
  }
  return svg + "</g>\n";
}

// The routes and labels as the labelled chart draws them, at the poster's sizes.
MapStyle PosterStyle() {
  MapStyle style;
  style.labelFont = kLabelFont;
  style.routeFont = kRouteFont;
  style.routeWidth = 0.5;
  style.routeDash = "2 1";
  return style;
}

// The centres the map holds, for the legend: a star of each class, then the other kinds.
struct LegendEntry {
  MapSystem sample;
  std::string words;
};
std::vector<LegendEntry> CentresOf(const SectorMap& map) {
  std::set<char> classes;
  std::set<CentreKind> kinds;
  for (const MapSystem& system : map.systems) {
    kinds.insert(system.centre);
    if (!StarCode(system).empty()) classes.insert(StarCode(system)[0]);
  }
  std::vector<LegendEntry> entries;
  static constexpr std::pair<char, const char*> kClasses[] = {
      {'B', "B0"}, {'A', "A0"}, {'F', "F0"}, {'G', "G0"}, {'K', "K0"}, {'M', "M0"}, {'D', "DG"}};
  for (const auto& [c, code] : kClasses) {
    if (!classes.count(c)) continue;
    MapSystem star;
    star.centre = CentreKind::Star;
    star.stars = {code};
    entries.push_back(
        {star, c == 'D' ? std::string("star DG (dwarf)") : std::string("star of class ") + c});
  }
  for (const CentreKind kind :
       {CentreKind::BinaryStar, CentreKind::BlackHole, CentreKind::Protostar, CentreKind::Other}) {
    if (!kinds.count(kind)) continue;
    MapSystem sample;
    sample.centre = kind;
    entries.push_back({sample, CentreWords(sample)});
  }
  return entries;
}

// The legend along the foot of the sheet, in millimetres: the marks of the centres the map
// holds (in columns of four), the drop line, the route, the label, the axes.
std::string Legend(const SectorMap& map, const std::vector<Rgb>& inks) {
  const double top = 244;
  std::string svg =
      "<g class=\"legend\" font-family=\"sans-serif\" font-size=\"3.6\">\n<text x=\"20\" y=\"" +
      N(top) + "\" font-weight=\"bold\" font-size=\"4.2\">Legend</text>\n";
  const std::vector<LegendEntry> entries = CentresOf(map);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const double x = 24 + 48 * static_cast<double>(i / 4);
    const double y = top + 9 + 8 * static_cast<double>(i % 4);
    svg += Marker(entries[i].sample, x, y - 1.2, 2.6) + "<text x=\"" + N(x + 5) + "\" y=\"" + N(y) +
           "\">" + entries[i].words + "</text>\n";
  }
  const double x = 24 + 48 * static_cast<double>((entries.size() + 3) / 4) + 6;
  const auto text = [&](double dx, double y, const std::string& words) {
    return "<text x=\"" + N(x + dx) + "\" y=\"" + N(top + y) + "\">" + words + "</text>";
  };
  svg +=
      SvgLine(x, top + 5, x, top + 14, " stroke=\"" + Hex(inks[2]) + "\" stroke-width=\"0.7\"/>") +
      "<polygon points=\"" + N(x - 3) + "," + N(top + 14) + " " + N(x + 2) + "," + N(top + 14) +
      " " + N(x + 3) + "," + N(top + 16) + " " + N(x - 2) + "," + N(top + 16) + "\" fill=\"" +
      kFloorFill + "\"/>" + text(6, 9, "drop line: the system stands z light-years") +
      text(6, 14, "above its floor cell (shaded)") + "\n";
  svg += SvgLine(x - 4, top + 23, x + 4, top + 23,
                 " stroke=\"#1d4f9c\" stroke-width=\"0.6\" stroke-dasharray=\"2 1\"/>") +
         text(6, 24.2, "a route within " + LightYears(map.jump) + " light-years, with its length") +
         "\n";
  svg += text(-4, 33.2, "<tspan font-weight=\"bold\">043</tspan> Name") +
         text(18, 33.2, "location code (x, y, z) and name") + "\n";
  svg += text(-4, 42.2, AxesText(inks, " ")) + "\n";
  return svg + "</g>\n";
}

// What the poster shows: "19 systems; routes within 2.0 light-years".
std::string Subtitle(const SectorMap& map) {
  return std::to_string(map.systems.size()) + (map.systems.size() == 1 ? " system" : " systems") +
         "; routes within " + LightYears(map.jump) + " light-years";
}

}  // namespace

std::string PosterSvg(const SectorMap& map) {
  const std::vector<Rgb> inks = ColourPaperPalette();
  const std::vector<RouteMark> routes = RouteMarks(map, kChartDiscRadius, kRouteFont);
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
      "width=\"" +
      N(kSheetWidth) + "mm\" height=\"" + N(kSheetHeight) + "mm\" viewBox=\"0 0 " + N(kSheetWidth) +
      " " + N(kSheetHeight) + "\">\n<title>" + XmlText(map.title) + "</title>\n<rect width=\"" +
      N(kSheetWidth) + "\" height=\"" + N(kSheetHeight) + "\" fill=\"#ffffff\"/>\n";
  svg +=
      "<g class=\"title\" font-family=\"sans-serif\">\n<text x=\"20\" y=\"24\" font-size=\"10\" "
      "font-weight=\"bold\">" +
      XmlText(map.title) + "</text>\n<text x=\"20\" y=\"33\" font-size=\"4.5\">" + Subtitle(map) +
      "</text>\n</g>\n";
  svg += "<g class=\"chart\" transform=\"translate(" + N(kChartLeft) + " " +
         N(kChartTop - kPosterArea.top * kChartScale) + ") scale(" + N(kChartScale) + ")\">\n";
  const MapStyle style = PosterStyle();
  const std::vector<PlacedLabel> labels =
      PlaceSystemLabels(map, routes, kPosterArea, LabelSizes{kLabelFont, kChartDiscRadius, 1});
  svg += FloorCells(map) + Grid(inks) + DropLines(map, inks) + RouteGroups(routes, style) +
         Markers(map) + LabelGroup(map, labels, style);
  svg += "</g>\n" + Legend(map, inks);
  svg +=
      "<text x=\"" + N(kSheetWidth - 20) +
      "\" y=\"33\" font-family=\"sans-serif\" font-size=\"3\" text-anchor=\"end\" fill=\"#666666\">"
      "Drawn by Stellwright</text>\n</svg>\n";
  return svg;
}

}  // namespace sw::batch
