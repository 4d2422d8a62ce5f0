/*
 * Builds the atlas's HTML as strings from one gathered AtlasSector: the index, a page for a single
 * system, and the handbook, whose markup comes from HandbookHtml. The constructor files the routes
 * under both of their ends; after that the page methods are const and read the sector and that
 * table without changing them, so pages can be made in any order. A system is known by its index
 * in cells, which systems and knowledge share. The index is one document in four parts that close
 * each other's tables and sections, so they have to be joined in the order Index() gives.
 */
#include "batch/atlas_pages.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "batch/chart_labels.h"
#include "batch/handbook.h"
#include "batch/render_pages.h"
#include "campaign/markdown.h"
#include "platform/format.h"
#include "reports/reports.h"
#include "sectorview/chart_geometry.h"
#include "view3d/view_files.h"

namespace sw::batch {

namespace {

// Escapes the lines for a pre element, where the newline after each one is what keeps the rows
// apart.
std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += HtmlEscape(line) + "\n";
  return text;
}

// The label layer covers the chart's picture, so it has pointer-events:none to let clicks through
// to the image map below; route lines and links in it take the pointer back, for hovering and
// clicking. In print the navigation and the 3-D views go, since they are of no use on paper, and
// the first section is exempt from the page break so that no empty sheet comes first.
constexpr std::string_view kStyle = R"(/* Stellwright sector atlas */
body{background:#fff;color:#111;font-family:sans-serif;margin:1em}
nav{margin-bottom:1em;padding:.4em;background:#eee;border:1px solid #ccc}
nav a{margin-right:1.5em}
img{image-rendering:pixelated;image-rendering:crisp-edges;border:1px solid #888;display:block;
max-width:100%;height:auto}
pre{font-family:monospace;font-size:12px;line-height:1.2;margin:0;overflow-x:auto}
.scroll{overflow-x:auto;max-width:100%}
table{border-collapse:collapse;font-size:13px;margin:.5em 0}
th,td{border:1px solid #bbb;padding:1px 5px;text-align:left;vertical-align:top}
td.n{text-align:right}
.chart{position:relative;display:inline-block;max-width:100%}
.chart svg{position:absolute;left:0;top:0;width:100%;height:100%;pointer-events:none}
.chart .routes line{pointer-events:stroke}
.chart .routes line:hover{stroke:#f0f;stroke-width:2}
.chart a{pointer-events:auto}
.views{display:flex;flex-wrap:wrap;gap:1em;align-items:flex-start}
.views>div:first-child{max-width:100%}
.views>.sector-view{flex:1 1 300px;min-width:0;max-width:640px}
div.sector-view{margin-bottom:1em}
svg.chart-legend{display:block;width:100%;max-width:640px;height:auto;margin:.3em 0}
.body{display:flex;flex-wrap:wrap;gap:1em;align-items:flex-start;margin:1em 0;break-inside:avoid}
.pictures{display:flex;gap:1em;flex-wrap:wrap}
figure{margin:0}
figcaption{font-size:small}
table.distances{font-size:11px}
table.distances td{text-align:right;padding:0 3px}
section.system+section.system{break-before:page}
.notes p:first-child,.gm p:first-child{margin-top:0}
aside.gm{border:2px solid #000;padding:.2em .6em;margin:.6em 0;background:#f2f2f2}
aside.gm h3{margin-top:.2em;font-size:.8rem;text-transform:uppercase;letter-spacing:.1em}
.body .campaign{flex:1 1 20em}
@media print{
nav,div.sector-view{display:none}
body{margin:0}
section.system,section.page{break-before:page}
section.system:first-of-type,section.page:first-of-type{break-before:auto}
img{max-width:100%;height:auto}
.body img{width:90mm}
}
)";

constexpr const char* kNavigation =
    "<nav><a href=\"index.html\">Index</a><a href=\"handbook.html\">Handbook (to print)</a><a "
    "href=\"poster.svg\">Poster</a></nav>\n";
constexpr const char* kEnd = "</body>\n</html>\n";

// A system's tags, "dry, frontier".
std::string TagsText(const std::vector<std::string>& tags) {
  std::string text;
  for (const std::string& tag : tags) text += (text.empty() ? "" : ", ") + XmlText(tag);
  return text;
}

// The end of a page with a 3-D view: the view's scripts and the atlas's data of it, which draw it
// once the page has loaded.
std::string ViewEnd() {
  return view3d::ViewScriptsHtml(true) + kEnd;
}

}  // namespace

// Character 3 of the system's record holds z as a digit. Anything else counts as 0, so the result
// is always 0 to 9, which Location() relies on to write it as a single character.
int CellZ(const SectorGrid& grid, Cell cell) {
  const char z = grid.At(cell.x, cell.y).At(3);
  return z >= '0' && z <= '9' ? z - '0' : 0;
}

// Goes through y within x, so cell 0,5 comes before cell 1,0.
std::vector<Cell> SystemCells(const SectorGrid& grid) {
  std::vector<Cell> cells;
  for (int x = 0; x < kSectorSize; ++x) {
    for (int y = 0; y < kSectorSize; ++y) {
      if (IsSystemPresent(grid, x, y)) cells.push_back({x, y});
    }
  }
  return cells;
}

// Links, image map and page navigation all take the name from here, so they agree on it. It is
// built from x and y without z: x 3, y 7 gives system-37.html.
std::string SystemPageName(Cell cell) {
  return "system-" + Digits(cell) + ".html";
}

// Empty text is answered here without asking the converter, so callers can test the result with
// empty() to leave out a whole block.
std::string CampaignHtml(const std::string& markdown) {
  return markdown.empty() ? std::string() : campaign::MarkdownHtml(markdown);
}

// Appends to both strings, so the caller has to put the body's own texts in first. A moon with a
// name but no notes still gets its heading among the notes; the game master's text gets a heading
// only where there is such text. A named moon with nothing but a gm text therefore has its heading
// in both.
void AddMoonTexts(const campaign::BodyEntry& body, std::string& notesHtml, std::string& gmHtml) {
  for (const auto& [index, moon] : body.moons) {
    const std::string heading = "<h4>Moon " + std::to_string(index) +
                                (moon.name.empty() ? "" : ": " + XmlText(moon.name)) + "</h4>\n";
    if (!moon.notes.empty() || !moon.name.empty()) notesHtml += heading + CampaignHtml(moon.notes);
    if (!moon.gm.empty()) gmHtml += heading + CampaignHtml(moon.gm);
  }
}

// Looks the name up by the location code, which depends on the grid as well as the cell. The name
// comes back as plain text, not HTML: whoever puts it into a page has to escape it, as Named()
// does. The index must be below cells.size().
std::string AtlasSector::Name(std::size_t i) const {
  const campaign::SystemEntry* entry =
      campaign.System(campaign::LocationCode(grid, cells[i].x, cells[i].y));
  return entry ? entry->name : std::string();
}

// Keeps a reference to the sector, which must outlive this object. A route between 12 and 15 is
// stored under "12" leading to 15 and under "15" leading to 12, so RouteList() needs a single
// lookup from either end. The lists keep the order of sector.routes.
AtlasPages::AtlasPages(const AtlasSector& sector) : sector_(sector) {
  for (const Route& route : sector.routes) {
    routesOf_[Digits(route.from)].emplace_back(route.to, route.lightYears);
    routesOf_[Digits(route.to)].emplace_back(route.from, route.lightYears);
  }
}

std::string_view AtlasPages::Style() {
  return kStyle;
}

// Takes the title as plain text and escapes it here, so a title that is already HTML would be
// escaped twice. The atlas's style sheet follows the view's styles so that its rules win where
// both are equally specific. The body element stays open; ViewEnd() closes it.
std::string AtlasPages::Head(const std::string& title) const {
  return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<meta "
         "name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
         XmlText(title) + "</title>\n" + view3d::ViewStyleHtml() +
         "<link rel=\"stylesheet\" href=\"atlas.css\">\n</head>\n<body>\n";
}

// The sum is an int, and the cast turns it back into the one character to append: x 3, y 7, z 2
// gives 372. This code is also the key for the campaign's systems and bodies.
std::string AtlasPages::Location(Cell cell) const {
  return Digits(cell) + static_cast<char>('0' + CellZ(sector_.grid, cell));
}

// A cell that isn't in the list gives cells.size(), which callers must check for before they use
// the result as an index.
std::size_t AtlasPages::IndexOf(Cell cell) const {
  for (std::size_t i = 0; i < sector_.cells.size(); ++i) {
    if (sector_.cells[i] == cell) return i;
  }
  return sector_.cells.size();
}

// Gives HTML with the name already escaped. It also goes into alt and title attributes, so it must
// hold no tags; Link() is the one that adds them. A cell without a name, or not in the list, shows
// its code alone.
std::string AtlasPages::Named(Cell cell) const {
  const std::size_t i = IndexOf(cell);
  const std::string name = i < sector_.cells.size() ? sector_.Name(i) : std::string();
  return Location(cell) + (name.empty() ? "" : " " + XmlText(name));
}

// The index is checked first because HasPage() reads knowledge[i] directly. A system that is
// merely charted stays plain text, as a link would lead to a page it doesn't have.
std::string AtlasPages::Link(Cell cell) const {
  const std::size_t i = IndexOf(cell);
  if (i < sector_.cells.size() && sector_.HasPage(i)) {
    return "<a href=\"" + SystemPageName(cell) + "\">" + Named(cell) + "</a>";
  }
  return Named(cell);
}

// A system with no route in range has no entry in the map at all, which is why a failed lookup
// means "none".
std::string AtlasPages::RouteList(Cell cell) const {
  const auto found = routesOf_.find(Digits(cell));
  if (found == routesOf_.end()) return "none";
  std::string html;
  for (const auto& [other, lightYears] : found->second) {
    if (!html.empty()) html += ", ";
    html += Link(other) + " (" + LightYears(lightYears) + " ly)";
  }
  return html.empty() ? std::string("none") : html;
}

// --- a system

std::string AtlasPages::BodyPart(std::size_t i, int slot) const {
  const std::string location = Location(sector_.cells[i]);
  // Stays null when the survey holds no body for this slot; the caption then ends after the label
  // and the report is left empty.
  const BodyFigures* body = nullptr;
  for (const BodyFigures& b : sector_.systems[i].bodies) {
    if (b.slot == slot) body = &b;
  }
  const campaign::BodyEntry* entry = sector_.campaign.Body(location, slot);
  std::string label = slot == 0 ? std::string("Centre") : "Orbit " + std::to_string(slot);
  if (entry && !entry->name.empty()) label += ", " + XmlText(entry->name);
  std::string texts;  // the campaign's notes of the body and its moons, and the gm's box
  if (entry) {
    // The order matters: the body's own texts first, then the moons' appended to them, and the
    // wrapping last, so that the moons' headings land inside the same notes block and gm box. A
    // block is written only when it has content.
    std::string notes = CampaignHtml(entry->notes), gm = CampaignHtml(entry->gm);
    AddMoonTexts(*entry, notes, gm);
    if (!notes.empty()) notes = "<div class=\"notes\">\n" + notes + "</div>\n";
    texts = notes + GmBox(gm);
    if (!texts.empty()) texts = "<div class=\"campaign\">\n" + texts + "</div>\n";
  }
  // The slot's two digits serve both as the anchor of this part and in the picture's file name, so
  // the picture has to be saved under exactly this name.
  return "<div class=\"body\" id=\"slot-" + TwoDigits(slot) + "\">\n<figure><img src=\"system-" +
         Digits(sector_.cells[i]) + "-slot-" + TwoDigits(slot) + ".png\" alt=\"System " +
         Named(sector_.cells[i]) + ", " + label + "\"><figcaption>" + label +
         (body ? ": " + HtmlEscape(body->description) : std::string()) +
         "</figcaption></figure>\n<pre>" + (body ? Lines(ReportLines(*body)) : std::string()) +
         "</pre>\n" + texts + "</div>\n";
}

std::string AtlasPages::CampaignTexts(std::size_t i) const {
  // Summary and tags are plain text and merely escaped, while notes and the game master's text are
  // Markdown and go through CampaignHtml().
  const campaign::SystemEntry* entry = sector_.campaign.System(Location(sector_.cells[i]));
  if (entry == nullptr) return "";
  std::string html;
  if (!entry->summary.empty()) html += "<p class=\"summary\">" + XmlText(entry->summary) + "</p>\n";
  if (!entry->tags.empty()) html += "<p class=\"tags\">Tags: " + TagsText(entry->tags) + "</p>\n";
  if (!entry->notes.empty()) {
    html += "<div class=\"notes\">\n" + CampaignHtml(entry->notes) + "</div>\n";
  }
  return html + GmBox(CampaignHtml(entry->gm));
}

// The prefix, such as system-37, is the section's id and also begins the names of its pictures:
// the strip, the orbit map and those of the bodies in BodyPart().
std::string AtlasPages::SystemSection(std::size_t i) const {
  const Cell cell = sector_.cells[i];
  const SystemValues& values = sector_.systems[i];
  const std::string prefix = "system-" + Digits(cell);
  const std::string location = Location(cell);
  const SystemSummary summary = Summarise(values);
  std::string section =
      "<section class=\"system\" id=\"" + prefix + "\">\n<h1>System " + Named(cell) + "</h1>\n<p>" +
      HtmlEscape(summary.centre) + ", " + std::to_string(summary.bodies) + " bodies" +
      (summary.restricted ? ", restricted" : "") + ". Record <code>" + HtmlEscape(values.record) +
      "</code></p>\n" + CampaignTexts(i) + "<p>Routes within " + LightYears(sector_.jump) +
      " ly: " + RouteList(cell) + "</p>\n" + view3d::SharedViewBoxHtml(location) + "<img src=\"" +
      prefix + "-strip.png\" alt=\"Strip of system " + Named(cell) +
      "\">\n<figure class=\"orbits\"><img src=\"" + prefix +
      "-orbits.png\" alt=\"Orbit map of system " + Named(cell) + "\"><figcaption>Orbit map on " +
      DateText(sector_.date) + "</figcaption></figure>\n";
  // A zoom page for each body, in slot order.
  const SystemRecord& record = sector_.grid.At(cell.x, cell.y);
  // Slot 0 is the centre and 1 to kOrbitCount are the orbits, hence the <= in the loop. A slot
  // whose kind is a space is empty and gets no part.
  for (int slot = 0; slot <= kOrbitCount; ++slot) {
    if (SlotKind(record, slot) != ' ') section += BodyPart(i, slot);
  }
  return section + "</section>\n";
}

std::string AtlasPages::SystemPage(std::size_t i) const {
  const std::vector<Cell>& cells = sector_.cells;
  std::string links = "<nav><a href=\"index.html\">Index</a>";
  // Counts down with an unsigned index: the test comes before the decrement, so i = 3 tries 2, 1,
  // 0 and i = 0 tries nothing. Systems without a page are passed over, so the link goes to the
  // nearest earlier one that has a page, and is left out when there is none.
  for (std::size_t j = i; j-- > 0;) {
    if (!sector_.HasPage(j)) continue;
    links += "<a href=\"" + SystemPageName(cells[j]) + "\" rel=\"prev\">Previous: System " +
             Named(cells[j]) + "</a>";
    break;
  }
  // The same search forwards, ending without a link after the last system that has a page.
  for (std::size_t j = i + 1; j < cells.size(); ++j) {
    if (!sector_.HasPage(j)) continue;
    links += "<a href=\"" + SystemPageName(cells[j]) + "\" rel=\"next\">Next: System " +
             Named(cells[j]) + "</a>";
    break;
  }
  links += "</nav>\n";
  // The plain name, not Named(), because Head() escapes the whole title itself.
  const std::string name = sector_.Name(i);
  return Head(sector_.title + ": system " + Location(cells[i]) + (name.empty() ? "" : " " + name)) +
         links + SystemSection(i) + ViewEnd();
}

std::string AtlasPages::Handbook() const {
  return HandbookHtml(HandbookOf(sector_));
}

// --- the index

std::string AtlasPages::Index() const {
  // The order is fixed by the markup: RoutesSection() begins by closing the table SystemsSection()
  // leaves open, and DistancesSection() closes the routes' table and the section around both.
  return ChartSection() + SystemsSection() + RoutesSection() + DistancesSection() + ViewEnd();
}

// The index's first page: the chart with its markers and route lines, and the brief analysis.
std::string AtlasPages::ChartSection() const {
  const int scale = sector_.scale;
  // The chart is 320 by 200 units, so a scale of 2 gives a picture of 640 by 400. The label layer
  // has to stand in the same chart element as the picture, since the style sheet stretches it over
  // that element.
  std::string html = Head(sector_.title) + kNavigation + "<section class=\"page\">\n<h1>" +
                     XmlText(sector_.title) + "</h1>\n" + SectorTexts() + "<p>" +
                     std::to_string(sector_.cells.size()) + " systems; orbit maps on " +
                     DateText(sector_.date) + "; routes within " + LightYears(sector_.jump) +
                     " light-years.</p>\n<div class=\"views\"><div>\n<div class=\"chart\"><img "
                     "src=\"chart.png\" usemap=\"#markers\" "
                     "width=\"" +
                     std::to_string(320 * scale) + "\" height=\"" + std::to_string(200 * scale) +
                     "\" alt=\"Sector chart\">\n" +
                     ChartLabelLayer(sector_.map, kScreenArea, ColourScreenPalette()) + "</div>\n" +
                     ChartLegend(sector_.map, ColourScreenPalette()) + "</div>\n" +
                     view3d::SharedViewBoxHtml() + "</div>\n<map name=\"markers\">\n";
  // Charted systems get no clickable area, as they have no page to open.
  for (std::size_t i = 0; i < sector_.cells.size(); ++i) {
    if (!sector_.HasPage(i)) continue;
    const Cell cell = sector_.cells[i];
    // The disc's centre is in unscaled chart units, so position and radius are multiplied by the
    // same scale as the picture: a centre at 100,50 with scale 2 gives the coords 200,100,8.
    const ChartPoint p = ChartDiscCentre(cell.x, cell.y, CellZ(sector_.grid, cell));
    const std::string named = Named(cell);
    html += "<area shape=\"circle\" coords=\"" + std::to_string(p.x * scale) + "," +
            std::to_string(p.y * scale) + "," + std::to_string(4 * scale) + "\" href=\"" +
            SystemPageName(cell) + "\" title=\"" + named + "\" alt=\"System " + named + "\">\n";
  }
  return html + "</map>\n<h2>Brief analysis</h2>\n<pre class=\"analysis\">" +
         Lines(sector_.analysis) + "</pre>\n</section>\n";
}

// Unlike a system's summary, which is plain text, the sector's summary is Markdown.
std::string AtlasPages::SectorTexts() const {
  const campaign::Campaign& c = sector_.campaign;
  std::string html;
  if (!c.summary.empty())
    html += "<div class=\"summary\">\n" + CampaignHtml(c.summary) + "</div>\n";
  if (!c.notes.empty()) html += "<div class=\"notes\">\n" + CampaignHtml(c.notes) + "</div>\n";
  return html + GmBox(CampaignHtml(c.gm));
}

// A column of the index's systems table: its heading, and what its cells show.
struct SystemsColumn {
  enum class Shows : std::uint8_t {
    Fields,   // the values of fields of the summary table (kSystemSummaryFields), joined by ", "
    Link,     // the value of the field, a link to the system's page
    Kinds,    // the bodies by kind, in the order of their first slot
    Routes,   // the systems within the jump range
    Tags,     // the campaign's tags of the system
    Summary,  // the campaign's summary of the system
  };
  // Written into the page without escaping, so it must already be valid as HTML.
  std::string_view heading;
  Shows shows;
  // Filled from the front: FieldsText() stops at the first empty path, so a gap would hide the
  // paths after it.
  std::array<std::string_view, 3> fields = {};  // paths in kSystemSummaryFields
  bool number = false;                          // right-aligned
  bool survey = true;     // the survey tells it, so a system the players have only charted has none
  bool campaign = false;  // the campaign tells it: a column only when a system has a value
};

namespace {

// Survey columns need a column after them that isn't one, because SystemsSection() writes the
// "charted only" cell when it reaches such a column; Routes does this for the seven from Bodies to
// Restricted. Location and Centre are not survey columns, since a charted system's record keeps
// its place and centre. The cells of a row follow this order too.
constexpr SystemsColumn kSystemsColumns[] = {
    {"Location", SystemsColumn::Shows::Link, {"location"}, false, false},
    {"Centre", SystemsColumn::Shows::Fields, {"centre"}, false, false},
    {"Bodies", SystemsColumn::Shows::Fields, {"bodies"}, true},
    {"By kind", SystemsColumn::Shows::Kinds},
    {"Earth-like", SystemsColumn::Shows::Fields, {"earthLike"}, true},
    {"Life", SystemsColumn::Shows::Fields, {"life"}, true},
    {"Technology", SystemsColumn::Shows::Fields, {"technology"}, true},
    {"Colonies (human, alien, native)",
     SystemsColumn::Shows::Fields,
     {"colonies.human", "colonies.alien", "colonies.native"}},
    {"Restricted", SystemsColumn::Shows::Fields, {"restricted"}},
    {"Routes", SystemsColumn::Shows::Routes, {}, false, false},
    {"Tags", SystemsColumn::Shows::Tags, {}, false, false, true},
    {"Summary", SystemsColumn::Shows::Summary, {}, false, false, true},
};

// A value of the summary table as a cell of the systems table shows it.
std::string CellText(const Value& value) {
  // Text is escaped here, so the result is HTML and must not be escaped again. A value of another
  // kind leaves the cell blank.
  switch (value.kind()) {
    case Value::Kind::Integer:
      return std::to_string(value.AsInteger());
    case Value::Kind::Text:
      return HtmlEscape(value.AsText());
    case Value::Kind::Boolean:
      return value.AsBoolean() ? "yes" : "no";
    default:
      return "";
  }
}

// Colony values of 2, 0 and 1 become "2, 0, 1", in the order the column's heading names them. A
// path that finds no field adds no value instead of failing.
std::string FieldsText(const SystemsColumn& column, const Row& row) {
  std::string text;
  for (const std::string_view path : column.fields) {
    if (path.empty()) break;
    const Field* field = FieldAt(kSystemSummaryFields, path);
    if (!text.empty()) text += ", ";
    if (field != nullptr && field->value != nullptr) text += CellText(field->value(row));
  }
  return text;
}

// Counts come before the words, and the order is that of summary.kinds.
std::string KindsText(const SystemSummary& summary) {
  std::string kinds;
  for (const auto& [kind, count] : summary.kinds) {
    if (!kinds.empty()) kinds += ", ";
    kinds += std::to_string(count) + " " + KindWords(kind);
  }
  return kinds;
}

}  // namespace

// The row must have its summary set, as the Kinds column reads through that pointer. Link and
// Routes work from the cell and don't look at the row. The switch has no default, so a compiler
// can warn when a new value of Shows isn't handled.
std::string AtlasPages::SystemsCell(const SystemsColumn& column, std::size_t i,
                                    const Row& row) const {
  switch (column.shows) {
    case SystemsColumn::Shows::Link:
      return Link(sector_.cells[i]);
    case SystemsColumn::Shows::Kinds:
      return KindsText(*row.summary);
    case SystemsColumn::Shows::Routes:
      return RouteList(sector_.cells[i]);
    case SystemsColumn::Shows::Tags:
    case SystemsColumn::Shows::Summary: {
      const campaign::SystemEntry* entry = sector_.campaign.System(Location(sector_.cells[i]));
      if (entry == nullptr) return "";
      return column.shows == SystemsColumn::Shows::Tags ? TagsText(entry->tags)
                                                        : XmlText(entry->summary);
    }
    case SystemsColumn::Shows::Fields:
      break;
  }
  return FieldsText(column, row);
}

// The table of the systems, each with its routes.
std::string AtlasPages::SystemsSection() const {
  // The table and the section are left open at the end, for RoutesSection() to go on from.
  std::string html =
      "<section class=\"page\">\n<h2>Systems</h2>\n<div class=\"scroll\"><table "
      "class=\"systems\">\n<tr>";
  // The campaign's columns where a system has a value in them.
  std::vector<const SystemsColumn*> columns;
  for (const SystemsColumn& column : kSystemsColumns) {
    // Looks through the campaign's systems for one with a value, so a campaign without tags shows
    // no empty Tags column. Whatever isn't Tags is judged by the summaries, so a further kind of
    // campaign column needs a test of its own here.
    const bool shown =
        !column.campaign || std::any_of(sector_.campaign.systems.begin(),
                                        sector_.campaign.systems.end(), [&](const auto& entry) {
                                          return column.shows == SystemsColumn::Shows::Tags
                                                     ? !entry.second.tags.empty()
                                                     : !entry.second.summary.empty();
                                        });
    if (!shown) continue;
    // Pointers into the constant table, which lasts as long as the program. The rows below use
    // this list so that they have the same columns as the heading.
    columns.push_back(&column);
    html += "<th>" + std::string(column.heading) + "</th>";
  }
  html += "</tr>\n";
  for (std::size_t i = 0; i < sector_.cells.size(); ++i) {
    // The row holds just a pointer to the summary, so the summary has to live until the row's
    // cells are written.
    const SystemSummary summary = Summarise(sector_.systems[i]);
    Row row;
    row.system = &sector_.systems[i];
    row.summary = &summary;
    html += "<tr>";
    int surveyed = 0;  // the columns a charted system has nothing in, so far
    for (const SystemsColumn* shown : columns) {
      const SystemsColumn& column = *shown;
      // Survey columns of a charted system are counted instead of written, and the next other
      // column first puts out one cell across them all. With the present table that is Location,
      // Centre, one cell with a colspan of 7, then Routes. The counter goes back to 0 so that a
      // later group would get a span of its own.
      if (!sector_.HasPage(i) && column.survey) {
        ++surveyed;
        continue;
      }
      if (surveyed > 0) {
        html += "<td colspan=\"" + std::to_string(surveyed) + "\">charted only</td>";
        surveyed = 0;
      }
      html += (column.number ? "<td class=\"n\">" : "<td>") + SystemsCell(column, i, row) + "</td>";
    }
    html += "</tr>\n";
  }
  return html;
}

// The routes: every pair of systems within the jump range.
std::string AtlasPages::RoutesSection() const {
  const std::vector<Route>& routes = sector_.routes;
  // Starts by closing the systems' table but not its section, so both tables belong to the same
  // printed page section.
  std::string html = "</table></div>\n<h2>Routes</h2>\n<p>" + std::to_string(routes.size()) +
                     (routes.size() == 1 ? " pair" : " pairs") + " of systems at most " +
                     LightYears(sector_.jump) +
                     " light-years apart.</p>\n<div class=\"scroll\"><table "
                     "class=\"routes\">\n<tr><th>From</th><th>"
                     "To</th><th>Light-years</th></tr>\n";
  // A pair has one row here, in the direction it was gathered, whereas RouteList() shows it at
  // both ends.
  for (const Route& route : routes) {
    html += "<tr><td>" + Named(route.from) + "</td><td>" + Named(route.to) +
            "</td><td class=\"n\">" + LightYears(route.lightYears) + "</td></tr>\n";
  }
  return html;
}

// The distance between every two systems, as the distances screen works it out.
std::string AtlasPages::DistancesSection() const {
  const SectorGrid& grid = sector_.grid;
  // Closes the routes' table and the section begun in SystemsSection(), then opens a new one,
  // which starts a new page in print. The empty heading is the corner above the row names.
  std::string html =
      "</table></div>\n</section>\n<section class=\"page\">\n<h2>Distances in light-years</h2>\n"
      "<div class=\"scroll\"><table class=\"distances\">\n<tr><th></th>";
  // The names in the rows' headings; in the columns' their codes, with the name to hover over.
  for (std::size_t i = 0; i < sector_.cells.size(); ++i) {
    const std::string name = sector_.Name(i);
    html += (name.empty() ? "<th>" : "<th title=\"" + XmlText(name) + "\">") +
            Location(sector_.cells[i]) + "</th>";
  }
  html += "</tr>\n";
  // Fills the whole square, both halves and the diagonal, so a distance can be read from either
  // system's row: 20 systems make 400 cells. Rows and columns both run through cells in the same
  // order, which is what matches the values to their headings.
  for (const Cell& from : sector_.cells) {
    html += "<tr><th>" + Named(from) + "</th>";
    for (const Cell& to : sector_.cells) {
      const double lightYears =
          SystemDistance(from.x, from.y, CellZ(grid, from), to.x, to.y, CellZ(grid, to));
      html += "<td>" + LightYears(lightYears) + "</td>";
    }
    html += "</tr>\n";
  }
  return html + "</table></div>\n</section>\n";
}

}  // namespace sw::batch
