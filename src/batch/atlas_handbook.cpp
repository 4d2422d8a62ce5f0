// The atlas's handbook: the booklet's value made from what the atlas gathered of the sector,
// each body's line read from the reports' field table.
#include <algorithm>
#include <array>
#include <vector>

#include "batch/atlas_pages.h"
#include "batch/handbook.h"
#include "batch/paper_pictures.h"
#include "batch/render_pages.h"
#include "batch/report_fields.h"
#include "batch/system_pictures.h"
#include "platform/format.h"
#include "zoom/panels.h"

namespace sw::batch {

namespace {

// The gases of GasNames as a line of the handbook shows them.
constexpr std::array<std::string_view, 9> kGasSymbols = {
    "H\u2082", "He", "O\u2082", "N\u2082", "Hal", "Ar", "CO\u2082", "H\u2082O", "CH\u2084"};
static_assert(kGasSymbols.size() == GasNames.size());

std::string Number(double value, int decimals) {
  const std::string text = FormatFixed(value, 1, decimals);
  return text.substr(text.find_first_not_of(' '));
}

// A text of the zoom screen's panel without its blanks: "   590" is "590".
std::string Shown(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

// The value of the field at `path` of the fields, or of the reports' body fields.
Value FieldValue(const Row& row, std::string_view path, Fields fields = kBodyFields) {
  const Field* field = FieldAt(fields, path);
  return field != nullptr && field->value != nullptr ? field->value(row) : Absent();
}
long long IntegerField(const Row& row, std::string_view path, Fields fields = kBodyFields) {
  const Value v = FieldValue(row, path, fields);
  return v.kind() == Value::Kind::Integer ? v.AsInteger() : 0;
}
double NumberField(const Row& row, std::string_view path, Fields fields = kBodyFields) {
  const Value v = FieldValue(row, path, fields);
  return v.kind() == Value::Kind::Number ? v.AsNumber() : 0;
}
// A text field's bytes; a star's code, from the record, is code page 437 text that the handbook
// shows through Cp437Text.
std::string TextField(const Row& row, std::string_view path, Fields fields = kBodyFields) {
  const Value v = FieldValue(row, path, fields);
  return v.kind() == Value::Kind::Text ? std::string(v.AsText()) : "";
}
// A text field as the panel shows it, with its unit; a dash where the body has none.
std::string Panel(const Row& row, std::string_view path, std::string_view unit) {
  const std::string shown = Shown(TextField(row, path));
  return shown.empty() ? std::string("\u2014") : shown + std::string(unit);
}

// The pressure as the panel shows it and the two largest shares of the atmosphere:
// "1.020: N₂ 78 %, O₂ 21 %"; "none" without a pressure.
std::string Atmosphere(const Row& row) {
  if (NumberField(row, "pressure") <= 0) return "none";
  const Field* gases = FieldAt(kBodyFields, "gases");
  std::vector<std::pair<long long, std::size_t>> shares;  // percent, gas
  for (std::size_t i = 0; gases != nullptr && i < gases->names.size(); ++i) {
    const Value share = gases->share(row, i);
    if (share.kind() == Value::Kind::Integer) shares.emplace_back(share.AsInteger(), i);
  }
  std::stable_sort(shares.begin(), shares.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  std::string text = Panel(row, "pressureText", "");
  for (std::size_t k = 0; k < 2 && k < shares.size(); ++k) {
    text += std::string(k == 0 ? ": " : ", ") + std::string(kGasSymbols[shares[k].second]) + " " +
            std::to_string(shares[k].first) + " %";
  }
  return text;
}

// The colonies of the body and those of its moons: "1 human, 2 alien".
std::string Colonies(const Row& row) {
  static constexpr std::array<std::string_view, 3> kKinds = {"human", "alien", "native"};
  std::array<long long, 3> counts{};
  const Field* moons = FieldAt(kBodyFields, "moons");
  const std::size_t moonCount = moons != nullptr ? moons->count(row) : 0;
  for (std::size_t k = 0; k < kKinds.size(); ++k) {
    const std::string path = "colonies." + std::string(kKinds[k]);
    counts[k] = IntegerField(row, path);
    for (std::size_t i = 0; i < moonCount; ++i) {
      if (IntegerField(moons->item(row, i), path, moons->members) > 0) ++counts[k];
    }
  }
  std::string text;
  for (std::size_t k = 0; k < kKinds.size(); ++k) {
    if (counts[k] == 0) continue;
    text += (text.empty() ? "" : ", ") + std::to_string(counts[k]) + " " + std::string(kKinds[k]);
  }
  return text.empty() ? "\u2014" : text;
}

// A binary pair's two stars as its panel shows them: "G0 + K0", "6000 / 4900 K", "28 / 29 g".
void PairStars(const Row& row, HandbookBody& line) {
  const Field* pair = FieldAt(kBodyFields, "pair");
  if (pair == nullptr || pair->count == nullptr || pair->count(row) != 2) return;
  const Row a = pair->item(row, 0), b = pair->item(row, 1);
  const auto both = [&](std::string_view path, const char* unit) {
    return Number(NumberField(a, path, pair->members), 0) + " / " +
           Number(NumberField(b, path, pair->members), 0) + unit;
  };
  line.kind += " " + Cp437Text(TextField(a, "code", pair->members)) + " + " +
               Cp437Text(TextField(b, "code", pair->members));
  line.temperature = both("temperatureK", " K");
  line.gravity = both("gravity", " g");
}

// A body's line, read from the reports' field table.
HandbookBody BodyLine(const BodyFigures& body, const campaign::BodyEntry* entry,
                      const std::string& prefix) {
  Row row;
  row.body = &body;
  HandbookBody line;
  line.slot = static_cast<int>(IntegerField(row, "slot"));
  const std::string symbol = TextField(row, "symbol");
  const std::string kind = TextField(row, "kind");
  line.kind = KindWords(kind);
  if (kind == "star") line.kind += " " + Cp437Text(TextField(row, "code"));
  if (line.slot >= 1) line.orbit = Number(NumberField(row, "orbit.radiusAU"), 2) + " AU";
  // The temperature and the gravity as the panel shows them; a black hole's is unknown.
  line.temperature = FieldValue(row, "temperatureK").kind() == Value::Kind::Null
                         ? "unknown"
                         : Panel(row, "temperatureText", " K");
  line.gravity = Panel(row, "gravityText", " g");
  line.atmosphere = Atmosphere(row);
  if (symbol == "*") PairStars(row, line);
  // As the printed report tells them: life from level 1, the technology of intelligent natives.
  const long long life = IntegerField(row, "life");
  line.life = life >= 1 ? std::to_string(life) : "\u2014";
  line.technology = life >= 7 ? std::to_string(IntegerField(row, "technology")) : "\u2014";
  line.colonies = Colonies(row);
  if (entry) {
    line.name = entry->name;
    line.notesHtml = CampaignHtml(entry->notes);
    line.gmHtml = CampaignHtml(entry->gm);
    AddMoonTexts(*entry, line.notesHtml, line.gmHtml);
  }
  if (PictureHelps(symbol.empty() ? ' ' : symbol[0])) {
    line.picture = PaperName(SlotPictureName(prefix, line.slot));
  }
  return line;
}

HandbookSystem SystemOf(const AtlasSector& sector, std::size_t i) {
  const Cell cell = sector.cells[i];
  const SystemValues& values = sector.systems[i];
  const SystemSummary summary = Summarise(values);
  HandbookSystem s;
  s.code = campaign::LocationCode(sector.grid, cell.x, cell.y);
  s.name = sector.Name(i);
  s.id = "system-" + Digits(cell);
  s.centre = Cp437Text(summary.centre);
  s.bodyCount = summary.bodies;
  s.earthLike = summary.earthLike;
  s.life = summary.life;
  s.technology = summary.technology;
  s.humanColonies = summary.humanColonies;
  s.alienColonies = summary.alienColonies;
  s.nativeColonies = summary.nativeColonies;
  s.restricted = summary.restricted;
  const campaign::SystemEntry* entry = sector.campaign.System(s.code);
  if (entry) {
    s.summary = entry->summary;
    s.tags = entry->tags;
  }
  for (const Route& route : sector.routes) {
    if (route.from != cell && route.to != cell) continue;
    const Cell other = route.from == cell ? route.to : route.from;
    for (std::size_t j = 0; j < sector.cells.size(); ++j) {
      if (sector.cells[j] == other) {
        s.routes.push_back({campaign::LocationCode(sector.grid, other.x, other.y), sector.Name(j),
                            LightYears(route.lightYears)});
      }
    }
  }
  s.page = sector.HasPage(i);
  if (!s.page) return s;
  s.sitePage = SystemPageName(cell);
  s.strip = PaperName(StripPictureName(s.id));
  s.orbits = PaperName(OrbitMapPictureName(s.id));
  for (const BodyFigures& body : values.bodies) {
    s.bodies.push_back(BodyLine(body, sector.campaign.Body(s.code, body.slot), s.id));
  }
  if (entry) {
    s.notesHtml = CampaignHtml(entry->notes);
    s.gmHtml = CampaignHtml(entry->gm);
  }
  return s;
}

}  // namespace

Handbook HandbookOf(const AtlasSector& sector) {
  Handbook book;
  book.title = sector.sectorTitle;
  book.edition = sector.players ? "Players' edition" : "Game master's edition";
  book.date = DateText(sector.date);
  book.summaryHtml = CampaignHtml(sector.campaign.summary);
  book.notesHtml = CampaignHtml(sector.campaign.notes);
  book.gmHtml = CampaignHtml(sector.campaign.gm);
  book.description = sector.description;
  book.map = sector.map;
  book.map.title = sector.sectorTitle;
  book.chartPicture = std::string(kPaperChartName);
  book.chartPalette = ColourPaperPalette();
  for (std::size_t i = 0; i < sector.cells.size(); ++i) book.systems.push_back(SystemOf(sector, i));
  return book;
}

}  // namespace sw::batch
