// Names on the sector chart: every system's label (its location code, and its name where it has
// one) placed beside its marker where it covers no other label, marker or route distance, the
// routes within the jump range with their lengths, and a legend of the marks. All in the chart's
// own coordinates (graphics pixels, sectorview/chart_geometry.h), so that the labels meet the
// markers of the program's chart picture exactly; the poster places its labels the same way.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "batch/paper_pictures.h"
#include "batch/sector_map.h"

namespace sw::batch {

// A rectangle in chart coordinates.
struct Box {
  double left = 0, top = 0, right = 0, bottom = 0;
  double Width() const { return right - left; }
  double Height() const { return bottom - top; }
};
// The area the two boxes share (0 when they do not meet).
double Overlap(const Box& a, const Box& b);

// The sizes of the marks being labelled, in chart units.
struct LabelSizes {
  double fontSize = 5;      // of the labels
  double markerRadius = 3;  // of the discs (the chart's own)
  double gap = 1;           // between a disc and its label
};

// The width of a label's text in a sans-serif font of the given size: an estimate a little wider
// than the usual fonts draw it, so that labels placed apart stay apart. `boldCode` the first word
// (the location code) in bold.
double TextWidth(std::string_view utf8, double fontSize, bool boldCode = true);
// The label of a system: "043" or "043 Tavren".
std::string LabelText(const MapSystem& system);

struct PlacedLabel {
  Box box;                                        // where the text stands
  double x = 0, y = 0;                            // the text's start and its baseline
  bool leader = false;                            // set off from its marker: a line joins them
  double fromX = 0, fromY = 0, toX = 0, toY = 0;  // the leader line
};

// A label to place: its marker's disc centre and the size of its text.
struct LabelRequest {
  double x = 0, y = 0;
  double width = 0, height = 0;
};

// Places each label beside its marker, inside `bounds`, keeping clear of every marker, of the
// boxes in `taken` and of the labels placed before it as far as the room allows (further off, with
// a leader line, where the near places are taken); the most crowded markers choose first. The
// result is in the order of the requests, the same on every machine.
std::vector<PlacedLabel> PlaceLabels(const std::vector<LabelRequest>& labels, const Box& bounds,
                                     std::vector<Box> taken, const LabelSizes& sizes);

// A route's line between two discs (stopping short of both) and its length's label.
struct RouteMark {
  std::string from, to;  // location codes
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  Box label;
  double labelX = 0, labelY = 0;  // the middle of the text, its baseline
  std::string text;               // "1.7"
};
// The marks of the map's routes between two of its systems (a route to a code the map does not
// hold is left out).
std::vector<RouteMark> RouteMarks(const SectorMap& map, double markerRadius, double fontSize);

// The labels of the map's systems placed on the chart (in `area`), clear of the routes' lengths,
// in the order of the map's systems.
std::vector<PlacedLabel> PlaceSystemLabels(const SectorMap& map,
                                           const std::vector<RouteMark>& routes,
                                           const ScreenArea& area, const LabelSizes& sizes);

// How the labels and routes are drawn: colours ("#rrggbb"), sizes in chart units.
struct MapStyle {
  std::string text = "#000000", halo = "#ffffff", route = "#1d4f9c";
  double labelFont = 5, routeFont = 4, routeWidth = 0.8;
  std::string routeDash;  // "" for a solid line
};
// The routes' lines (each with its tooltip) and their lengths, as two <g> elements.
std::string RouteGroups(const std::vector<RouteMark>& routes, const MapStyle& style);
// The labels as a <g> element: each the location code in bold and the name, on a halo of the
// ground's colour, a link to the system's page where it has one, with its leader line if any.
std::string LabelGroup(const SectorMap& map, const std::vector<PlacedLabel>& placed,
                       const MapStyle& style);
// What the axes' digits mean, each axis's "0-9" in its colour of the four inks; `between` goes
// between the x and y part and the z part (a line break, or a space).
std::string AxesText(const std::vector<Rgb>& inks, std::string_view between);
// Helpers of the SVG the maps write.
std::string Hex(const Rgb& colour);
std::string SvgAttribute(const char* name, double value);
// A <line> element; `rest` closes it ("/>", or ">" with content and "</line>").
std::string SvgLine(double x1, double y1, double x2, double y2, const std::string& rest);

// The label layer of the chart picture that shows `area` of the screen in the colours `palette`
// (the picture's four colours, paper or screen): an <svg> element in the chart's coordinates, to
// stand over the picture at its size. The route lines with their lengths and a label for every
// system, a link to its page where it has one; dark text on a light ground, light on a dark one.
std::string ChartLabelLayer(const SectorMap& map, const ScreenArea& area,
                            const std::vector<Rgb>& palette);
// The legend of the labelled chart, an <svg> element: the marker, the label, the route line and
// the axes as the chart in `palette` shows them.
std::string ChartLegend(const SectorMap& map, const std::vector<Rgb>& palette);

}  // namespace sw::batch
