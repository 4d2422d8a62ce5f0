#include "batch/report_csv.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "batch/atlas.h"
#include "batch/report_json.h"

namespace sw::batch {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kGases[] = {"Hydrogen",       "Helium",       "Oxygen",
                                  "Nitrogen",       "Halogens",     "Argon",
                                  "Carbon Dioxide", "Water Vapour", "Methane"};
constexpr const char* kCrust[] = {"Oxygen", "Silicon",      "Aluminium",
                                  "Iron",   "Other metals", "Radioactives"};
constexpr const char* kPairStar[] = {"code",     "mass",         "luminosity",
                                     "radius",   "temperatureK", "gravity",
                                     "hydrogen", "helium",       "displacementMillionKm"};
constexpr const char* kKinds[] = {"star",
                                  "binary-star",
                                  "black-hole",
                                  "protostar",
                                  "asteroid-belt",
                                  "oxygen-world",
                                  "exotic-atmosphere-world",
                                  "small-world",
                                  "gas-giant",
                                  "ringed-gas-giant",
                                  "exotic-ringworld",
                                  "oxygen-ringworld",
                                  "dust-cloud"};

// The columns in a fixed order, so that the tables of different sectors line up.
std::vector<std::string> BodyColumns() {
  std::vector<std::string> c = {"sector",
                                "location",
                                "x",
                                "y",
                                "z",
                                "record",
                                "restricted",
                                "slot",
                                "number",
                                "symbol",
                                "code",
                                "kind",
                                "description",
                                "orbit.radiusAU",
                                "orbit.eccentricity",
                                "orbit.periodDays",
                                "temperatureK",
                                "gravity",
                                "pressure",
                                "gravityText",
                                "temperatureText",
                                "pressureText"};
  for (const char* gas : kGases) c.push_back(std::string("gases.") + gas);
  for (const char* name : {"axialTilt",
                           "life",
                           "technology",
                           "colonies.human",
                           "colonies.alien",
                           "colonies.native",
                           "rotationDays",
                           "planetYearDays",
                           "star.mass",
                           "star.luminosity",
                           "star.radius",
                           "moons",
                           "moons.index",
                           "moons.size",
                           "moons.distanceKm",
                           "moons.diameterKm",
                           "moons.colonies.human",
                           "moons.colonies.alien",
                           "moons.colonies.native",
                           "ring.widthM",
                           "ring.speedMps",
                           "ring.circumferenceM",
                           "ring.areaM2",
                           "ring.rotationDays"}) {
    c.push_back(name);
  }
  for (const char* star : {"pair.1.", "pair.2."}) {
    for (const char* field : kPairStar) c.push_back(std::string(star) + field);
  }
  c.push_back("pairOrbitAU");
  c.push_back("pairPeriodDays");
  for (const char* element : kCrust) c.push_back(std::string("crust.") + element);
  c.push_back("crustNote");
  c.push_back("report");
  return c;
}

// A scalar as the JSON report writes it (texts without their quotes; null as an empty field).
std::string Scalar(const Json& value) {
  switch (value.type()) {
    case Json::value_t::string:
      return value.get<std::string>();
    case Json::value_t::boolean:
      return value.get<bool>() ? "true" : "false";
    case Json::value_t::number_integer:
      return std::to_string(value.get<std::int64_t>());
    case Json::value_t::number_unsigned:
      return std::to_string(value.get<std::uint64_t>());
    case Json::value_t::number_float:
      return JsonNumber(value.get<double>());
    default:
      return "";
  }
}

using Row = std::map<std::string, std::string>;

void Flatten(const Json& value, const std::string& path, Row& row) {
  if (value.is_object()) {
    for (const auto& [key, member] : value.items()) {
      Flatten(member, path.empty() ? key : path + "." + key, row);
    }
  } else if (path == "report") {
    std::string lines;
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (i > 0) lines += '\n';
      lines += value[i].get<std::string>();
    }
    row[path] = lines;
  } else if (path == "moons") {
    row[path] = std::to_string(value.size());
    std::map<std::string, std::vector<std::string>> lists;
    for (std::size_t i = 0; i < value.size(); ++i) {
      Row moon;
      Flatten(value[i], "moons", moon);
      for (const auto& [key, text] : moon) {
        auto& list = lists[key];
        list.resize(value.size());
        list[i] = text;
      }
    }
    for (const auto& [key, list] : lists) {
      std::string joined;
      for (std::size_t i = 0; i < list.size(); ++i) joined += (i ? ";" : "") + list[i];
      row[key] = joined;
    }
  } else if (value.is_array()) {
    for (std::size_t i = 0; i < value.size(); ++i) {
      Flatten(value[i], path + "." + std::to_string(i + 1), row);
    }
  } else {
    row[path] = Scalar(value);
  }
}

void AppendRow(std::string& out, const std::vector<std::string>& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += ',';
    out += CsvField(fields[i]);
  }
  out += "\r\n";
}

}  // namespace

std::string CsvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

std::string BodiesCsv(const std::vector<std::string>& jsonReports) {
  std::vector<std::string> columns = BodyColumns();
  std::vector<Row> rows;
  for (const std::string& report : jsonReports) {
    const Json document = Json::parse(report);
    for (const Json& system : document.at("systems")) {
      Row base;
      base["sector"] = document.at("sector").get<std::string>();
      for (const auto& [key, value] : system.items()) {
        if (key != "bodies") base[key] = Scalar(value);
      }
      for (const Json& body : system.at("bodies")) {
        Row row = base;
        Flatten(body, "", row);
        rows.push_back(std::move(row));
      }
    }
  }
  // A value of a later version of the report still gets a column, after the known ones.
  for (const Row& row : rows) {
    for (const auto& [key, text] : row) {
      if (std::find(columns.begin(), columns.end(), key) == columns.end()) columns.push_back(key);
    }
  }
  std::string out;
  AppendRow(out, columns);
  std::vector<std::string> fields(columns.size());
  for (const Row& row : rows) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const auto found = row.find(columns[i]);
      fields[i] = found == row.end() ? std::string() : found->second;
    }
    AppendRow(out, fields);
  }
  return out;
}

std::string SystemsCsv(
    const std::vector<std::pair<std::string, std::vector<SystemValues>>>& sectors) {
  std::vector<std::string> header = {"sector", "location",   "x",      "y",     "z",
                                     "record", "restricted", "centre", "bodies"};
  for (const char* kind : kKinds) header.push_back(kind);
  for (const char* name :
       {"earthLike", "life", "technology", "colonies.human", "colonies.alien", "colonies.native"}) {
    header.push_back(name);
  }
  std::string out;
  AppendRow(out, header);
  for (const auto& [sector, systems] : sectors) {
    for (const SystemValues& system : systems) {
      const SystemSummary s = Summarise(system);
      std::vector<std::string> row = {sector,
                                      s.location,
                                      std::to_string(system.x),
                                      std::to_string(system.y),
                                      std::to_string(system.z),
                                      system.record,
                                      s.restricted ? "true" : "false",
                                      s.centre,
                                      std::to_string(s.bodies)};
      for (const char* kind : kKinds) {
        int count = 0;
        for (const auto& [k, n] : s.kinds) {
          if (k == kind) count = n;
        }
        row.push_back(std::to_string(count));
      }
      for (const int n : {s.earthLike, s.life, s.technology, s.humanColonies, s.alienColonies,
                          s.nativeColonies}) {
        row.push_back(std::to_string(n));
      }
      AppendRow(out, row);
    }
  }
  return out;
}

}  // namespace sw::batch
