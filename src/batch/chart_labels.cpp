/*
 * Lays the names, routes and legend of a sector chart over its picture as SVG, with the layer in
 * the chart's own pixel coordinates. RouteMarks comes first, as the boxes of its length texts are
 * ground that the system labels try to avoid. PlaceLabels then tries a fixed list of places for
 * each label and takes the cheapest, and RouteGroups and LabelGroup turn the results into markup.
 * Labels are matched to systems by index alone, so the placed labels have to stay in the order of
 * map.systems.
 */
#include "batch/chart_labels.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

#include "sectorview/chart_geometry.h"

namespace sw::batch {

// The area that two boxes share, 0 when they are apart or only touch. Both extents are tested
// because two negative ones would multiply to a positive area. Boxes (0, 0, 10, 5) and (8, 3, 12,
// 9), given as left, top, right, bottom, share 2 by 2, so 4.
double Overlap(const Box& a, const Box& b) {
  const double w = std::min(a.right, b.right) - std::max(a.left, b.left);
  const double h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  return w > 0 && h > 0 ? w * h : 0;
}

// Adds up estimated widths, as no font is at hand to measure with. "043 Rim" at size 5 with
// boldCode: three digits give 2.112, the space 0.33 and the name 1.98, together 4.422 ems or about
// 22.1 units.
double TextWidth(std::string_view utf8, double fontSize, bool boldCode) {
  // Advance widths in ems, a little above those of DejaVu Sans (the widest of the usual sans-serif
  // fonts): digits, capitals, small letters, spaces, and any other character.
  double ems = 0;
  // Only the text up to the first space counts as bold, as LabelGroup sets the code in bold and
  // the name plain.
  bool firstWord = boldCode;
  for (const char ch : utf8) {
    const auto byte = static_cast<unsigned char>(ch);
    if ((byte & 0xC0) == 0x80) continue;  // a UTF-8 continuation byte: the same character
    const double bold = firstWord ? 1.1 : 1.0;
    if (ch == ' ') {
      ems += 0.33;
      firstWord = false;
    } else if (ch >= '0' && ch <= '9') {
      ems += 0.64 * bold;
    } else if (ch >= 'A' && ch <= 'Z') {
      ems += 0.74 * bold;
    } else if ((ch >= 'a' && ch <= 'z') || byte >= 0x80) {
      ems += 0.62 * bold;
    } else {
      ems += 0.5 * bold;
    }
  }
  return ems * fontSize;
}

std::string LabelText(const MapSystem& system) {
  return system.name.empty() ? system.code : system.code + " " + system.name;
}

namespace {

// A pixel of the chart is the unit square right and down of its coordinates: the picture draws
// a disc centred on (x, y) around the middle of that square.
double Middle(int pixel) {
  return pixel + 0.5;
}

Box BoxAround(double x, double y, double r) {
  return {x - r, y - r, x + r, y + r};
}

// The places a label may take around its marker, best first: beside it, above or below it at a
// slant, right above or below, and then further off along the same lines (with a leader).
std::vector<Box> Candidates(const LabelRequest& label, const LabelSizes& sizes) {
  // Beside, above and below, the box keeps d from the marker's centre. At a slant its corner lies
  // s off both ways, which is about 1.06 d (0.75 times the root of 2), so those labels stand
  // nearly as far away.
  const double d = sizes.markerRadius + sizes.gap;
  const double s = d * 0.75;
  const double w = label.width, h = label.height, x = label.x, y = label.y;
  std::vector<Box> boxes;
  const auto at = [&](double left, double top) { boxes.push_back({left, top, left + w, top + h}); };
  at(x + d, y - h / 2);      // right
  at(x - d - w, y - h / 2);  // left
  at(x + s, y - s - h);      // above right
  at(x + s, y + s);          // below right
  at(x - s - w, y - s - h);  // above left
  at(x - s - w, y + s);      // below left
  at(x - w / 2, y - d - h);  // above
  at(x - w / 2, y + d);      // below
  // Three distances, in label heights, with six places each: 18 more after the 8 near ones. The
  // slanted places are not repeated.
  for (const double far : {1.2 * h, 2.4 * h, 3.6 * h}) {
    at(x + d, y - h / 2 - far);
    at(x + d, y - h / 2 + far);
    at(x - d - w, y - h / 2 - far);
    at(x - d - w, y - h / 2 + far);
    at(x - w / 2, y - d - h - far);
    at(x - w / 2, y + d + far);
  }
  return boxes;
}
// Has to agree with the number of places that Candidates lists before its loop: from this index
// on, a place costs extra and gets a leader.
constexpr std::size_t kNearCandidates = 8;

// How many other markers stand near each one: the crowded ones place their labels first.
std::vector<std::size_t> Order(const std::vector<LabelRequest>& labels) {
  std::vector<int> neighbours(labels.size(), 0);
  for (std::size_t i = 0; i < labels.size(); ++i) {
    for (std::size_t j = 0; j < labels.size(); ++j) {
      const double dx = labels[i].x - labels[j].x, dy = labels[i].y - labels[j].y;
      // 900 is 30 squared: markers less than 30 units apart are neighbours, and no root is needed
      // to tell.
      if (i != j && dx * dx + dy * dy < 900) ++neighbours[i];
    }
  }
  std::vector<std::size_t> order(labels.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Gives indexes into labels, not the labels themselves. Markers with equally many neighbours
  // keep their order, so the same map is laid out the same way each time.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return neighbours[a] > neighbours[b]; });
  return order;
}

// For a box of 20 by 5 that has a quarter of its width beyond the bounds, this is 100 - 75 = 25.
double OutsideArea(const Box& box, const Box& bounds) {
  return box.Width() * box.Height() - Overlap(box, bounds);
}

// The point of the box nearest to (x, y).
std::pair<double, double> NearestPoint(const Box& box, double x, double y) {
  // A point inside the box comes back unchanged.
  return {std::clamp(x, box.left, box.right), std::clamp(y, box.top, box.bottom)};
}

}  // namespace

// Places the labels one after another and never moves one again, so the order matters: a later
// label has to make do with what is left. Each request gets a place even when all of them overlap
// something, and the result is in the order of the requests, not of the placing. `taken` is a copy
// because the boxes chosen are added to it.
std::vector<PlacedLabel> PlaceLabels(const std::vector<LabelRequest>& labels, const Box& bounds,
                                     std::vector<Box> taken, const LabelSizes& sizes) {
  std::vector<Box> markers;
  for (const LabelRequest& label : labels) {
    // The label's own marker is among these. The half unit added has to stay below sizes.gap, or
    // even the places right beside the marker would overlap it.
    markers.push_back(BoxAround(label.x, label.y, sizes.markerRadius + 0.5));
  }
  std::vector<PlacedLabel> placed(labels.size());
  for (const std::size_t i : Order(labels)) {
    const std::vector<Box> candidates = Candidates(labels[i], sizes);
    double best = 0;
    std::size_t chosen = 0;
    for (std::size_t c = 0; c < candidates.size(); ++c) {
      const Box& box = candidates[c];
      // The costs are areas with weights: 20 for what lies out of bounds, 10 over a marker, 6 over
      // other text. The 0.2 for each step down the list settles equally free places. One square
      // unit over a marker makes the first place cost 10, so a free fourth place at 0.6 wins.
      double cost = 20 * OutsideArea(box, bounds) + 0.2 * static_cast<double>(c);
      // A place that needs a leader has to be clearly better: the first of them costs 1.6 + 4 =
      // 5.6 when free, so a first place with half a square unit over other text, at 3, still beats
      // it.
      if (c >= kNearCandidates) cost += 4;
      for (const Box& other : markers) cost += 10 * Overlap(box, other);
      for (const Box& other : taken) cost += 6 * Overlap(box, other);
      // The first place is taken whatever it costs, so the 0 that `best` starts with is never
      // compared. On a tie the earlier place stays.
      if (c == 0 || cost < best) {
        best = cost;
        chosen = c;
      }
    }
    PlacedLabel& out = placed[i];
    out.box = candidates[chosen];
    out.x = out.box.left;
    // SVG places text by its baseline, not its top: at a height of 5 that is 3.9 below the top of
    // the box.
    out.y = out.box.top + 0.78 * labels[i].height;
    if (chosen >= kNearCandidates) {
      out.leader = true;
      const auto [tx, ty] = NearestPoint(out.box, labels[i].x, labels[i].y);
      const double dx = tx - labels[i].x, dy = ty - labels[i].y;
      // The floor keeps the division defined when the nearest point is the marker's centre itself.
      // Otherwise the leader starts on the edge of the disc, in the direction of the label.
      const double length = std::max(std::hypot(dx, dy), 1e-9);
      out.fromX = labels[i].x + dx / length * sizes.markerRadius;
      out.fromY = labels[i].y + dy / length * sizes.markerRadius;
      out.toX = tx;
      out.toY = ty;
    }
    // Labels placed after this one pay for covering it.
    taken.push_back(out.box);
  }
  return placed;
}

// Joins the centres of the two discs of each route. The ends are looked up by system code, and a
// route with an end that is not on the map is left out, so there may be fewer marks than routes.
std::vector<RouteMark> RouteMarks(const SectorMap& map, double markerRadius, double fontSize) {
  std::map<std::string, const MapSystem*, std::less<>> byCode;
  for (const MapSystem& system : map.systems) byCode[system.code] = &system;
  std::vector<RouteMark> marks;
  for (const MapRoute& route : map.routes) {
    const auto a = byCode.find(route.from), b = byCode.find(route.to);
    if (a == byCode.end() || b == byCode.end()) continue;
    const ChartPoint p = ChartDiscCentre(a->second->x, a->second->y, a->second->z);
    const ChartPoint q = ChartDiscCentre(b->second->x, b->second->y, b->second->z);
    const double x1 = Middle(p.x), y1 = Middle(p.y), x2 = Middle(q.x), y2 = Middle(q.y);
    const double dx = x2 - x1, dy = y2 - y1;
    const double length = std::hypot(dx, dy);
    // The line stops short of both discs, so that a click on a marker reaches it.
    const double cut = length > 2 * (markerRadius + 1.5) ? (markerRadius + 1.5) / length : 0;
    RouteMark mark;
    mark.from = route.from;
    mark.to = route.to;
    // `cut` is a share of the length: with a radius of 3 and a line of 30 it is 4.5 / 30 = 0.15,
    // which takes 4.5 units off each end. Discs too close for that give 0, and the line runs from
    // centre to centre.
    mark.x1 = x1 + dx * cut;
    mark.y1 = y1 + dy * cut;
    mark.x2 = x2 - dx * cut;
    mark.y2 = y2 - dy * cut;
    mark.text = LightYears(route.lightYears);
    // The length stands beside the line's middle, on its upper side.
    double nx = length > 0 ? -dy / length : 0, ny = length > 0 ? dx / length : -1;
    // (nx, ny) is a unit vector square to the line. y grows downwards, so the vector is turned
    // round when it points down. Two ends on the same point use straight up.
    if (ny > 0) {
      nx = -nx;
      ny = -ny;
    }
    const double w = TextWidth(mark.text, fontSize, false), h = fontSize;
    // The text is wide and low, so the push sideways grows with the slope of the line. Beside an
    // upright line the box ends h / 2 away from it; over a level one it is not shifted sideways,
    // and its lower edge is 0.2 h above the line.
    const double cx = (x1 + x2) / 2 + nx * (h * 0.5 + 0.5 * std::abs(nx) * w);
    const double cy = (y1 + y2) / 2 + ny * (h * 0.7);
    mark.label = {cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2};
    mark.labelX = cx;
    // From the middle of the box to the baseline: 0.5 + 0.28 is the same 0.78 of the height that
    // PlaceLabels uses.
    mark.labelY = cy + 0.28 * h;
    marks.push_back(std::move(mark));
  }
  return marks;
}

std::string Hex(const Rgb& c) {
  // Room for the #, six digits and the closing zero, which is enough as long as no part of the
  // colour is above 255.
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", c.r, c.g, c.b);
  return buffer;
}

std::string SvgAttribute(const char* name, double value) {
  return std::string(" ") + name + "=\"" + SvgNumber(value) + "\"";
}

// The element is left open: `rest` has to bring any further attributes and the end, either "/>" or
// a title and the closing tag.
std::string SvgLine(double x1, double y1, double x2, double y2, const std::string& rest) {
  return "<line" + SvgAttribute("x1", x1) + SvgAttribute("y1", y1) + SvgAttribute("x2", x2) +
         SvgAttribute("y2", y2) + rest;
}

// Makes one request for each system in the order of the map, which LabelGroup relies on. The
// routes' length texts count as taken from the start, so labels give way to them and not the other
// way round.
std::vector<PlacedLabel> PlaceSystemLabels(const SectorMap& map,
                                           const std::vector<RouteMark>& routes,
                                           const ScreenArea& area, const LabelSizes& sizes) {
  std::vector<LabelRequest> requests;
  for (const MapSystem& system : map.systems) {
    const ChartPoint p = ChartDiscCentre(system.x, system.y, system.z);
    requests.push_back(
        {Middle(p.x), Middle(p.y), TextWidth(LabelText(system), sizes.fontSize), sizes.fontSize});
  }
  std::vector<Box> taken;
  for (const RouteMark& route : routes) taken.push_back(route.label);
  // Moved by half a unit, as Middle moves the markers.
  const Box bounds{area.left + 0.5, area.top + 0.5, area.right + 0.5, area.bottom + 0.5};
  return PlaceLabels(requests, bounds, std::move(taken), sizes);
}

namespace {

// Attributes for a group of text, with a leading space so that they can follow others in an open
// tag. paint-order draws the outline before the fill; in the usual order the outline would cover
// the edges of the letters.
std::string HaloText(double fontSize, const std::string& fill, const MapStyle& style,
                     double haloWidth) {
  return " font-family=\"sans-serif\" font-size=\"" + SvgNumber(fontSize) + "\" fill=\"" + fill +
         "\" stroke=\"" + style.halo + "\" stroke-width=\"" + SvgNumber(haloWidth) +
         "\" paint-order=\"stroke\" stroke-linejoin=\"round\"";
}

}  // namespace

// Lines and lengths go in two groups, the lengths second: SVG paints in document order, so no line
// crosses a length text.
std::string RouteGroups(const std::vector<RouteMark>& routes, const MapStyle& style) {
  std::string svg =
      "<g class=\"routes\" stroke=\"" + style.route + "\"" +
      SvgAttribute("stroke-width", style.routeWidth) +
      (style.routeDash.empty() ? "" : " stroke-dasharray=\"" + style.routeDash + "\"") + ">\n";
  for (const RouteMark& route : routes) {
    svg += SvgLine(route.x1, route.y1, route.x2, route.y2,
                   "><title>" + XmlText(route.from) + " - " + XmlText(route.to) + ": " +
                       route.text + " light-years</title></line>\n");
  }
  svg += "</g>\n<g class=\"lengths\" text-anchor=\"middle\"" +
         HaloText(style.routeFont, style.route, style, style.routeFont / 4) + ">\n";
  for (const RouteMark& route : routes) {
    svg += "<text" + SvgAttribute("x", route.labelX) + SvgAttribute("y", route.labelY) + ">" +
           route.text + "</text>\n";
  }
  return svg + "</g>\n";
}

std::string LabelGroup(const SectorMap& map, const std::vector<PlacedLabel>& placed,
                       const MapStyle& style) {
  std::string svg = "<g class=\"labels\"" +
                    HaloText(style.labelFont, style.text, style, style.labelFont / 4) + ">\n";
  // Stops at the shorter of the two lists, as entry i of one belongs to entry i of the other.
  for (std::size_t i = 0; i < placed.size() && i < map.systems.size(); ++i) {
    const MapSystem& system = map.systems[i];
    const PlacedLabel& label = placed[i];
    if (label.leader) {
      svg += SvgLine(label.fromX, label.fromY, label.toX, label.toY,
                     " stroke=\"" + style.text + "\"" +
                         SvgAttribute("stroke-width", style.labelFont / 14) + "/>\n");
    }
    std::string text = "<text" + SvgAttribute("x", label.x) + SvgAttribute("y", label.y) +
                       "><tspan font-weight=\"bold\">" + XmlText(system.code) + "</tspan>";
    if (!system.name.empty()) text += " " + XmlText(system.name);
    text += "</text>";
    // The link goes round the finished text, so code and name lead to it together, while the
    // leader stays outside.
    if (!system.link.empty()) text = "<a href=\"" + XmlText(system.link) + "\">" + text + "</a>";
    svg += text + "\n";
  }
  return svg + "</g>\n";
}

// Needs inks with at least four entries, as it uses 1 for x, 3 for y and 2 for z. `between` goes
// in as markup, unescaped, so that ChartLegend can break the text into two lines with it.
std::string AxesText(const std::vector<Rgb>& inks, std::string_view between) {
  const auto digits = [&](int v) {
    return "<tspan fill=\"" + Hex(inks[static_cast<std::size_t>(v)]) +
           "\" font-weight=\"bold\">0-9</tspan>";
  };
  return "x " + digits(1) + " to the right, y " + digits(3) + " towards you," +
         std::string(between) + "z " + digits(2) + " upwards: a cell is a light-year";
}

namespace {

constexpr double kLayerFont = 5;
constexpr double kRouteFont = 4;

// Dark text on a light ground, light text on a dark one.
MapStyle StyleOver(const std::vector<Rgb>& palette) {
  MapStyle style;
  style.labelFont = kLayerFont;
  style.routeFont = kRouteFont;
  style.routeWidth = 0.8;
  // The style's defaults serve a ground lighter than the middle of the scale. An empty palette
  // counts as dark.
  if (!palette.empty() && Luma(palette[0]) > 127) return style;
  style.text = "#ffffff";
  style.halo = "#000000";
  style.route = "#00ffff";
  return style;
}

// The palette with four colours, grey where the picture's has none.
std::vector<Rgb> FourColours(std::vector<Rgb> palette) {
  // Cuts a longer palette to four as well, so that the indexes 0 to 3 can be used with any
  // picture.
  palette.resize(4, Rgb{128, 128, 128});
  return palette;
}

}  // namespace

// The viewBox is the chart's area itself, so positions are written without shifting and the layer
// scales with a picture of that area. Routes come before labels both in the placing and in the
// drawing, which puts the names on top.
std::string ChartLabelLayer(const SectorMap& map, const ScreenArea& area,
                            const std::vector<Rgb>& palette) {
  const MapStyle style = StyleOver(palette);
  const std::vector<RouteMark> routes = RouteMarks(map, kChartDiscRadius, style.routeFont);
  const std::vector<PlacedLabel> placed =
      PlaceSystemLabels(map, routes, area, LabelSizes{style.labelFont, kChartDiscRadius, 1});
  return "<svg class=\"chart-labels\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" +
         std::to_string(area.left) + " " + std::to_string(area.top) + " " +
         std::to_string(area.Width()) + " " + std::to_string(area.Height()) +
         "\" role=\"img\" aria-label=\"Names of the systems\">\n" + RouteGroups(routes, style) +
         LabelGroup(map, placed, style) + "</svg>\n";
}

// Drawn in a fixed space of 320 by 16 of its own, apart from the chart's coordinates. Only the
// colours and the longest route, map.jump, vary; the location code and the 1.7 are samples, not
// values of the map.
std::string ChartLegend(const SectorMap& map, const std::vector<Rgb>& palette) {
  const MapStyle style = StyleOver(palette);
  const std::vector<Rgb> inks = FourColours(palette);
  std::string svg =
      "<svg class=\"chart-legend\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 320 16\" "
      "font-family=\"sans-serif\" font-size=\"4.2\" fill=\"" +
      style.text +
      "\" role=\"img\" aria-label=\"Legend\">\n<rect width=\"320\" height=\"16\" fill=\"" +
      Hex(inks[0]) + "\"/>\n";
  // A marker as the chart draws it: the stalk from its floor cell, the disc.
  svg += "<line x1=\"6.5\" y1=\"13\" x2=\"6.5\" y2=\"6\" stroke=\"" + Hex(inks[2]) +
         "\" stroke-width=\"1\"/>\n<circle cx=\"6.5\" cy=\"5\" r=\"3\" fill=\"" + Hex(inks[3]) +
         "\" stroke=\"" + Hex(inks[2]) +
         "\" stroke-width=\"1\"/>\n<text x=\"12\" y=\"6.5\">a system</text><text x=\"12\" "
         "y=\"11.5\">z light-years above its floor cell</text>\n";
  svg +=
      "<text x=\"82\" y=\"6.5\"><tspan font-weight=\"bold\">043</tspan> Name</text><text "
      "x=\"82\" y=\"11.5\">location code (x, y, z) and name</text>\n";
  svg += SvgLine(150, 8, 170, 8,
                 " stroke=\"" + style.route + "\"" +
                     SvgAttribute("stroke-width", style.routeWidth) + "/>\n") +
         "<text x=\"160\" y=\"6.5\" font-size=\"4\" text-anchor=\"middle\" fill=\"" + style.route +
         "\">1.7</text>\n<text x=\"174\" y=\"6.5\">a route within " + LightYears(map.jump) +
         " light-years</text><text x=\"174\" y=\"11.5\">and its length in light-years</text>\n";
  // The text passed in closes the first text element and opens another one line lower, as SVG text
  // does not wrap by itself.
  svg += "<text x=\"252\" y=\"6.5\">" + AxesText(inks, "</text><text x=\"252\" y=\"11.5\">") +
         "</text>\n";
  return svg + "</svg>\n";
}

}  // namespace sw::batch
