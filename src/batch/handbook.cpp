/*
 * Builds a sector handbook as one HTML page and supplies its stylesheet, all by joining strings;
 * nothing is drawn or written to disk here. HandbookHtml sets the order: the head, the cover with
 * its contents, the chart, the table of systems, then a section for each system that has a page.
 * The helpers keep no state and read the book alone; apart from Head, which leaves the body open,
 * each returns markup with its own tags closed. Plain fields go through Text on their way in,
 * while fields whose names end in Html are put in as they stand. The sections are tied together by
 * ids, and to the stylesheet by class names, so a change to either has to be made on both sides.
 */
#include "batch/handbook.h"

#include <algorithm>

#include "batch/chart_labels.h"

namespace sw::batch {

namespace {

// The raw string ends at the first closing parenthesis directly followed by a double quote, so the
// space after counter(page) has to stay. The label layer lies exactly over the chart picture
// because it is placed absolutely in a box that the picture alone gives its height. The bodies'
// pictures are hidden until the box with-pictures is ticked; that rule needs no script and holds
// in print too, although the nav with the box is not printed. A browser drops the image-rendering
// value it does not know and keeps the other. In print each section starts a new page, except the
// cover.
constexpr const char* kStyle = R"(/* Stellwright sector handbook */
:root{--ink:#111;--rule:#999;--soft:#f2f2f2}
*{box-sizing:border-box}
body{font-family:sans-serif;color:var(--ink);background:#fff;margin:0 auto;max-width:60rem;
padding:.8rem;line-height:1.3}
nav{margin-bottom:1rem;padding:.4rem .6rem;background:#eee;border:1px solid #ccc;
display:flex;flex-wrap:wrap;gap:.4rem 1.4rem;align-items:center}
img{max-width:100%;height:auto;image-rendering:pixelated;image-rendering:crisp-edges;display:block}
h1{font-size:2rem;margin:.2em 0 .4em}
h2{font-size:1.35rem;margin:0 0 .3em}
h2 .code,.contents .code,.routes .code,td.code{font-variant-numeric:tabular-nums;font-weight:bold}
h3{font-size:1rem;margin:.6em 0 .2em}
a{color:inherit}
.scroll{overflow-x:auto;max-width:100%}
table{border-collapse:collapse;font-size:.85rem}
th,td{border:1px solid var(--rule);padding:1px 4px;text-align:left;vertical-align:top}
thead th{background:var(--soft)}
td.n{text-align:right;font-variant-numeric:tabular-nums}
table.systems td:first-child{white-space:nowrap}
.edition{text-transform:uppercase;letter-spacing:.12em;font-size:.8rem;margin:0}
.facts{margin:.2em 0 .6em}
.summary p:first-child,.notes p:first-child,.gm p:first-child{margin-top:0}
pre.description{white-space:pre-wrap;font-size:.85rem;border-left:3px solid var(--rule);
padding-left:.6em}
aside.gm{border:2px solid #000;padding:.2em .6em;margin:.6em 0;background:var(--soft)}
aside.gm h3{margin-top:.2em;font-size:.8rem;text-transform:uppercase;letter-spacing:.1em}
ol.contents{columns:3 12rem;padding-left:1.4em;font-size:.9rem}
ol.contents li{break-inside:avoid}
.labelled-chart{position:relative;margin:.4em 0}
.labelled-chart img{width:100%}
.labelled-chart svg{position:absolute;left:0;top:0;width:100%;height:100%}
svg.chart-legend{width:100%;height:auto;display:block;margin-bottom:.6em}
ul.routes{columns:2 18rem;padding-left:1.2em;font-size:.85rem;margin:.2em 0}
ul.routes li{break-inside:avoid}
.system .strip{width:100%;margin:.3em 0}
.overview{display:flex;gap:.8em;align-items:flex-start;flex-wrap:wrap}
.overview figure{margin:0;flex:0 1 58%}
.overview .routes-box{flex:1 1 14rem;font-size:.85rem}
.overview ul{padding-left:1.2em;margin:.2em 0}
figcaption{font-size:.75rem;color:#444}
table.bodies{width:100%;margin:.5em 0}
.body-pictures{display:none;grid-template-columns:repeat(auto-fill,minmax(10rem,1fr));gap:.5em;
margin:.5em 0}
.body-pictures figure{margin:0;break-inside:avoid}
body:has(#with-pictures:checked) .body-pictures{display:grid}
.more,.key{font-size:.75rem;color:#444}
.key{margin:.2em 0 .6em}
@page{size:portrait;margin:12mm 12mm 15mm;
@bottom-center{content:"Page " counter(page) " of " counter(pages);font-family:sans-serif;
font-size:8pt;color:#444}}
@media print{
body{max-width:none;padding:0;font-size:10pt}
nav,.more{display:none}
section{break-before:page}
section.cover{break-before:auto}
h1{font-size:22pt;margin-top:30mm}
h2{font-size:14pt}
table{font-size:8.5pt}
.key{font-size:7.5pt}
th,td{padding:0 3px}
.overview figure{flex-basis:118mm}
.body-pictures{grid-template-columns:repeat(4,1fr)}
a{text-decoration:none}
}
)";

// The result is used both between tags and inside double-quoted attributes (src, alt, href), so it
// has to suit both.
std::string Text(std::string_view utf8) {
  return XmlText(utf8);
}

// "043 Tavren" with the code in bold, as the labels show it.
std::string CodeAndName(const std::string& code, const std::string& name) {
  // The result is markup already and must not go through Text again. An empty name leaves the code
  // alone, without a space after it.
  std::string html = "<span class=\"code\">" + Text(code) + "</span>";
  if (!name.empty()) html += " " + Text(name);
  return html;
}

// The content goes in as markup, so callers pass plain words through Text first. Numbers get the
// class n, which the stylesheet aligns to the right.
std::string Cell(const std::string& html, bool number = false) {
  return (number ? "<td class=\"n\">" : "<td>") + html + "</td>";
}

// The body opened here is closed at the end of HandbookHtml. The links are relative: the index,
// the poster and the stylesheet, whose text HandbookStyle gives, are looked for beside the page.
// The checkbox works through its id alone, which the stylesheet's body:has rule names.
std::string Head(const Handbook& book) {
  return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<meta "
         "name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
         Text(book.title) +
         ": handbook</title>\n<link rel=\"stylesheet\" "
         "href=\"handbook.css\">\n</head>\n<body>\n<nav><a href=\"index.html\">Index</a><a "
         "href=\"poster.svg\">Poster</a><label><input type=\"checkbox\" id=\"with-pictures\"> "
         "with the bodies' pictures</label><span>Print it with the browser's Print (A4 or "
         "Letter, portrait).</span></nav>\n";
}

// The first two entries point to the fixed ids that ChartPage and SystemsPage give their sections.
std::string Contents(const Handbook& book) {
  std::string html =
      "<h2>Contents</h2>\n<ol class=\"contents\">\n<li><a href=\"#chart\">The "
      "chart</a></li>\n<li><a href=\"#systems\">The systems</a></li>\n";
  for (const HandbookSystem& system : book.systems) {
    // A system without a page has no section, so an entry for it would lead nowhere.
    if (!system.page) continue;
    html += "<li><a href=\"#" + system.id + "\">" + CodeAndName(system.code, system.name) +
            "</a></li>\n";
  }
  return html + "</ol>\n";
}

std::string Cover(const Handbook& book) {
  std::string html = "<section class=\"cover\" id=\"cover\">\n<p class=\"edition\">" +
                     Text(book.edition) + "</p>\n<h1>" + Text(book.title) + "</h1>\n";
  // The summary and the notes are markup and go in unchanged; the description further down is
  // plain text, escaped and shown in a pre element, where the style keeps its line breaks.
  if (!book.summaryHtml.empty())
    html += "<div class=\"summary\">\n" + book.summaryHtml + "</div>\n";
  // The count takes in the systems that are only charted, so it can exceed the number of system
  // pages. Only a count of exactly 1 takes the singular: one system without routes reads "1
  // system, 0 routes".
  html += "<p class=\"facts\">" + std::to_string(book.systems.size()) +
          (book.systems.size() == 1 ? " system" : " systems") + ", " +
          std::to_string(book.map.routes.size()) +
          (book.map.routes.size() == 1 ? " route" : " routes") + " within " +
          LightYears(book.map.jump) + " light-years; the orbit maps show " + Text(book.date) +
          ".</p>\n";
  if (!book.description.empty()) {
    html += "<pre class=\"description\">" + Text(book.description) + "</pre>\n";
  }
  if (!book.notesHtml.empty()) html += "<div class=\"notes\">\n" + book.notesHtml + "</div>\n";
  html += GmBox(book.gmHtml);
  return html + Contents(book) + "</section>\n";
}

// The picture's size and the label layer are both derived from kChartArea, which keeps the labels
// over their systems; changing the area for one alone would shift them. The layer has to stay
// inside the same div as the picture, since the stylesheet stretches it over that box.
std::string ChartPage(const Handbook& book) {
  std::string html =
      "<section class=\"chart-page\" id=\"chart\">\n<h2>The chart</h2>\n<div "
      "class=\"labelled-chart\"><img src=\"" +
      Text(book.chartPicture) + "\" alt=\"The sector chart\" width=\"" +
      std::to_string(kChartArea.Width() * kPaperScale) + "\" height=\"" +
      std::to_string(kChartArea.Height() * kPaperScale) + "\">\n" +
      ChartLabelLayer(book.map, kChartArea, book.chartPalette) + "</div>\n" +
      ChartLegend(book.map, book.chartPalette);
  html += "<h3>Routes within " + LightYears(book.map.jump) + " light-years</h3>\n";
  // This early way out closes the section itself, as the last line does for a chart with routes.
  if (book.map.routes.empty()) return html + "<p>None.</p>\n</section>\n";
  std::vector<std::string> names;
  // Names come from the map's systems, not the book's. A route end that the map does not list is
  // shown by its code alone. The search runs through the systems for both ends of each route.
  const auto name = [&](const std::string& code) {
    for (const MapSystem& system : book.map.systems) {
      if (system.code == code) return CodeAndName(code, system.name);
    }
    return CodeAndName(code, "");
  };
  html += "<ul class=\"routes\">\n";
  for (const MapRoute& route : book.map.routes) {
    html += "<li>" + name(route.from) + " &ndash; " + name(route.to) + ": " +
            LightYears(route.lightYears) + " ly</li>\n";
  }
  return html + "</ul>\n</section>\n";
}

// The last three columns appear only when at least one system has something for them. The same
// three flags steer the heading and each row, so that the cells stay under their headings; a new
// optional column needs its flag in both places.
std::string SystemsPage(const Handbook& book) {
  const auto any = [&](auto has) {
    return std::any_of(book.systems.begin(), book.systems.end(), has);
  };
  const bool tags = any([](const HandbookSystem& s) { return !s.tags.empty(); });
  const bool summaries = any([](const HandbookSystem& s) { return !s.summary.empty(); });
  const bool restricted = any([](const HandbookSystem& s) { return s.restricted; });
  std::string html =
      "<section class=\"systems-page\" id=\"systems\">\n<h2>The systems</h2>\n<div "
      "class=\"scroll\"><table class=\"systems\">\n<thead><tr><th>System</th><th>Centre</th><th>"
      "Bodies</th><th>Earth-like</th><th>Life</th><th>Tech.</th><th>Colonies (human, alien, "
      "native)</th>";
  if (restricted) html += "<th>Restricted</th>";
  if (tags) html += "<th>Tags</th>";
  if (summaries) html += "<th>Summary</th>";
  html += "</tr></thead>\n<tbody>\n";
  for (const HandbookSystem& s : book.systems) {
    const std::string name = CodeAndName(s.code, s.name);
    html += "<tr>" + Cell(s.page ? "<a href=\"#" + s.id + "\">" + name + "</a>" : name) +
            Cell(Text(s.centre));
    if (s.page) {
      html += Cell(std::to_string(s.bodyCount), true) + Cell(std::to_string(s.earthLike), true) +
              Cell(std::to_string(s.life), true) + Cell(std::to_string(s.technology), true) +
              Cell(std::to_string(s.humanColonies) + ", " + std::to_string(s.alienColonies) + ", " +
                   std::to_string(s.nativeColonies));
    } else {
      // The five columns spanned are Bodies, Earth-like, Life, Tech. and Colonies, those that the
      // other branch fills. A column added there has to be counted here as well, or the optional
      // cells after it slip sideways.
      html += "<td colspan=\"5\">charted only</td>";
    }
    if (restricted) html += Cell(s.restricted ? "yes" : "");
    if (tags) {
      std::string words;
      // The separator goes before each tag but the first, told by words being still empty: two
      // tags A and B give "A, B", and no tags give an empty cell.
      for (const std::string& tag : s.tags) words += (words.empty() ? "" : ", ") + Text(tag);
      html += Cell(words);
    }
    if (summaries) html += Cell(Text(s.summary));
    html += "</tr>\n";
  }
  return html + "</tbody></table></div>\n</section>\n";
}

// The routes are the system's own, with the distance already as text, whereas ChartPage formats
// the map's numbers through LightYears.
std::string RoutesBox(const HandbookSystem& system, const Handbook& book) {
  std::string html = "<div class=\"routes-box\"><h3>Routes within " + LightYears(book.map.jump) +
                     " light-years</h3>\n";
  if (system.routes.empty()) return html + "<p>None.</p></div>\n";
  html += "<ul>\n";
  for (const HandbookRoute& route : system.routes) {
    std::string link;
    for (const HandbookSystem& other : book.systems) {
      // Only a system with a page can be linked; otherwise link stays empty and the name is
      // written as plain text. The loop does not stop at a match, so if a code occurred twice the
      // later page would win.
      if (other.code == route.code && other.page) link = other.id;
    }
    const std::string name = CodeAndName(route.code, route.name);
    html += "<li>" + (link.empty() ? name : "<a href=\"#" + link + "\">" + name + "</a>") + ": " +
            Text(route.lightYears) + " ly</li>\n";
  }
  return html + "</ul></div>\n";
}

std::string BodiesTable(const HandbookSystem& system) {
  // The Name column is decided for each system by itself, so the tables of two systems can differ
  // in width. The heading and the rows both follow this flag.
  const bool names = std::any_of(system.bodies.begin(), system.bodies.end(),
                                 [](const HandbookBody& b) { return !b.name.empty(); });
  std::string html =
      "<div class=\"scroll\"><table class=\"bodies\">\n<thead><tr><th>Orbit</th><th>Body</th>" +
      std::string(names ? "<th>Name</th>" : "") +
      "<th>Distance</th><th>Temp.</th><th>Gravity</th><th>Atmosphere</th><th>Life</th><th>"
      "Tech.</th><th>Colonies</th></tr></thead>\n<tbody>\n";
  for (const HandbookBody& b : system.bodies) {
    // Slot 0 is the centre of the system and is written as a word; other slots show their number.
    html += "<tr>" + Cell(b.slot == 0 ? std::string("centre") : std::to_string(b.slot), true) +
            Cell(Text(b.kind)) + (names ? Cell(Text(b.name)) : std::string()) +
            Cell(Text(b.orbit), true) + Cell(Text(b.temperature), true) +
            Cell(Text(b.gravity), true) + Cell(Text(b.atmosphere)) + Cell(Text(b.life), true) +
            Cell(Text(b.technology), true) + Cell(Text(b.colonies)) + "</tr>\n";
  }
  // The key stands outside the scrolling box, so that it stays in place when a wide table is moved
  // sideways.
  return html +
         "</tbody></table></div>\n<p class=\"key\">Distance from the centre in AU; "
         "gravity and pressure Earth = 1. Life 1 to 3 primitive, 4 to 6 complex, 7 to "
         "20 intelligent; the technology of intelligent natives, 1 to 5 pre-industrial, "
         "6 to 9 industrial, 10 and 11 space flight, 12 to 20 interstellar.</p>\n";
}

// The notes of the bodies that have some, each under its orbit and name; the game master's
// in a box of their own.
std::string BodyNotes(const HandbookSystem& system) {
  // The two kinds are gathered apart in one pass. A body with both has its heading in each, since
  // either block must be readable without the other; a body with neither leaves no heading. Slot 3
  // named Tavren is headed "Orbit 3: Tavren", and without a name just "Orbit 3".
  std::string notes, gm;
  for (const HandbookBody& b : system.bodies) {
    const std::string label =
        "<h3>" + (b.slot == 0 ? std::string("Centre") : "Orbit " + std::to_string(b.slot)) +
        (b.name.empty() ? "" : ": " + Text(b.name)) + "</h3>\n";
    if (!b.notesHtml.empty()) notes += label + b.notesHtml;
    if (!b.gmHtml.empty()) gm += label + b.gmHtml;
  }
  return (notes.empty() ? "" : "<div class=\"notes\">\n" + notes + "</div>\n") + GmBox(gm);
}

std::string BodyPictures(const HandbookSystem& system) {
  std::string html;
  for (const HandbookBody& b : system.bodies) {
    if (b.picture.empty()) continue;
    // This label is still plain text and is escaped where it is used, in the alt text and in the
    // caption. Escaping its parts here, as BodyNotes does with its heading, would escape them
    // twice.
    const std::string label =
        (b.slot == 0 ? std::string("Centre") : "Orbit " + std::to_string(b.slot)) + ": " + b.kind +
        (b.name.empty() ? "" : ", " + b.name);
    html += "<figure><img src=\"" + Text(b.picture) + "\" alt=\"" + Text(label) + "\" width=\"" +
            std::to_string(kBodyPictureArea.Width() * kPaperScale) + "\" height=\"" +
            std::to_string(kBodyPictureArea.Height() * kPaperScale) + "\"><figcaption>" +
            Text(label) + "</figcaption></figure>\n";
  }
  // Without any picture there is no block at all, so ticking the box opens no empty grid.
  return html.empty() ? "" : "<div class=\"body-pictures\">\n" + html + "</div>\n";
}

// The id is the target of the links from the contents, the systems table and the routes boxes, and
// all of them put it in unescaped, so it must be fit for an attribute as it is. The three
// coordinates are the first three characters of the code: 043 gives x 0, y 4, z 3. With a code
// shorter than two characters the last substr throws std::out_of_range.
std::string SystemPage(const HandbookSystem& system, const Handbook& book) {
  std::string html =
      "<section class=\"system\" id=\"" + system.id + "\">\n<h2>" +
      CodeAndName(system.code, system.name) + "</h2>\n<p class=\"facts\">" + Text(system.centre) +
      ", " + std::to_string(system.bodyCount) + (system.bodyCount == 1 ? " body" : " bodies") +
      "; x " + system.code.substr(0, 1) + ", y " + system.code.substr(1, 1) + ", z " +
      system.code.substr(2, 1) + (system.restricted ? "; restricted" : "") + "</p>\n";
  if (!system.summary.empty()) html += "<p class=\"summary\">" + Text(system.summary) + "</p>\n";
  // An empty path means that the system has no such picture; the same holds for the orbit map
  // below.
  if (!system.strip.empty()) {
    html += "<img class=\"strip\" src=\"" + Text(system.strip) + "\" alt=\"The strip of " +
            Text(system.code) + "\" width=\"" + std::to_string(kStripArea.Width() * kPaperScale) +
            "\" height=\"" + std::to_string(kStripArea.Height() * kPaperScale) + "\">\n";
  }
  // This box holds the orbit map and the routes side by side and is closed only after RoutesBox.
  // Without an orbit map the routes take the whole row.
  html += "<div class=\"overview\">";
  if (!system.orbits.empty()) {
    html += "<figure><img src=\"" + Text(system.orbits) + "\" alt=\"The orbit map of " +
            Text(system.code) + "\" width=\"" +
            std::to_string(kOrbitMapArea.Width() * kPaperScale) + "\" height=\"" +
            std::to_string(kOrbitMapArea.Height() * kPaperScale) +
            "\"><figcaption>The orbit map on " + Text(book.date) + "</figcaption></figure>\n";
  }
  html += RoutesBox(system, book) + "</div>\n" + BodiesTable(system);
  if (!system.notesHtml.empty()) html += "<div class=\"notes\">\n" + system.notesHtml + "</div>\n";
  // Each of these gives an empty string when it has nothing to show, so they are joined without a
  // test.
  html += GmBox(system.gmHtml) + BodyNotes(system) + BodyPictures(system);
  // The link is for the screen only: the stylesheet hides the class more in print.
  if (!system.sitePage.empty()) {
    html += "<p class=\"more\"><a href=\"" + Text(system.sitePage) +
            "\">Every body's full report</a></p>\n";
  }
  return html + "</section>\n";
}

}  // namespace

// An empty text gives no box, which lets callers add the result unconditionally and keeps the
// heading from betraying that notes were left out.
std::string GmBox(const std::string& html) {
  if (html.empty()) return "";
  return "<aside class=\"gm\"><h3>Game master only</h3>\n" + html + "</aside>\n";
}

std::string HandbookHtml(const Handbook& book) {
  std::string html = Head(book) + Cover(book) + ChartPage(book) + SystemsPage(book);
  // The test for a page is the same one that Contents, SystemsPage and RoutesBox make before they
  // link to a system; if it changed here alone, their links would lose their targets.
  for (const HandbookSystem& system : book.systems) {
    if (system.page) html += SystemPage(system, book);
  }
  return html + "</body>\n</html>\n";
}

// The view is of a constant that lasts as long as the program, so callers may keep it.
std::string_view HandbookStyle() {
  return kStyle;
}

}  // namespace sw::batch
