// The handbook of a sector (handbook.html with handbook.css): the booklet a game master prints
// with the browser's Print and hands out, on A4 or Letter, portrait. A cover (title, summary,
// date, contents), the labelled chart, the systems table, then each system on a page of its own:
// its name and place, its star, its strip, a small orbit map, a line for each body, its notes; its
// bodies' pictures when the reader chooses them. Every page carries its number at the foot. The
// bodies' full printed reports stay on the system pages of the atlas. Written from a plain value,
// which the atlas fills (the players' edition with what the players know alone).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "batch/paper_pictures.h"
#include "batch/sector_map.h"

namespace sw::batch {

// A body in its line of the handbook: the texts as they are shown, UTF-8.
struct HandbookBody {
  int slot = 0;  // 0 the centre, 1 to 17 the orbit
  std::string kind, orbit, temperature, gravity, atmosphere, life, technology, colonies, name;
  std::string picture;            // its picture for paper, "" for none
  std::string notesHtml, gmHtml;  // HTML (from Markdown); "" for none
};

struct HandbookRoute {
  std::string code, name;  // the other end
  std::string lightYears;  // "1.4"
};

struct HandbookSystem {
  std::string code;      // location code "XYZ"
  std::string name;      // UTF-8, "" where none
  std::string id;        // its page's anchor, "system-XY"
  std::string sitePage;  // the atlas's page of the system with the bodies' full reports
  std::string centre;    // "star F0", "binary pair"
  std::string summary;   // one line, UTF-8
  std::vector<std::string> tags;
  std::vector<HandbookRoute> routes;
  // The systems table's figures.
  int bodyCount = 0, earthLike = 0, life = 0, technology = 0;
  int humanColonies = 0, alienColonies = 0, nativeColonies = 0;
  bool restricted = false;
  // Its page; a system charted alone (known by position, star and name) has none.
  bool page = true;
  std::string strip, orbits;  // pictures for paper
  std::vector<HandbookBody> bodies;
  std::string notesHtml, gmHtml;  // HTML (from Markdown); "" for none
};

struct Handbook {
  std::string title;                           // UTF-8
  std::string edition;                         // "Game master's edition" or "Players' edition"
  std::string date;                            // the date of the orbit maps, "2024-05-17"
  std::string summaryHtml, notesHtml, gmHtml;  // the sector's, HTML; "" for none
  std::string description;   // the sector's description file after its title, UTF-8; "" for none
  SectorMap map;             // the chart's systems and routes
  std::string chartPicture;  // the chart for paper, showing kChartArea
  std::vector<Rgb> chartPalette;
  std::vector<HandbookSystem> systems;  // in grid order
};

// handbook.html.
std::string HandbookHtml(const Handbook& book);
// A box "Game master only" around the HTML, "" for none; the atlas's pages show the game master's
// texts in the same box.
std::string GmBox(const std::string& html);
// handbook.css: the page on a screen, and on paper (paged media: page size, margins, numbers).
std::string_view HandbookStyle();

}  // namespace sw::batch
