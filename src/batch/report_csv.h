// The report as tables for spreadsheets and tabletop tools (RFC 4180 CSV): a row per body with the
// values of the JSON report, or a row per system with its summary; both written from the fields
// of batch/report_fields.h.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "batch/body_survey.h"
#include "batch/report_fields.h"

namespace sw::batch {

// A field quoted as RFC 4180 asks when it holds a comma, a quote or a line break.
std::string CsvField(std::string_view text);

// A part of a table's columns: its fields, and the prefix of a column whose name is an earlier
// part's already (a body's `name` beside its system's: `body.name`).
struct CsvPart {
  Fields fields;
  std::string_view clashPrefix = {};
  CsvPart(Fields f, std::string_view prefix = {})  // NOLINT: a table of fields is a part
      : fields(f), clashPrefix(prefix) {}
  template <std::size_t N>
  CsvPart(const Field (&table)[N]) : fields(table) {}  // NOLINT: so is a table's array
};

// The table of the rows under the columns of the fields of each part, one after the other (a
// field a column, nested values named by their path; an extra field's columns only when a row
// has a value there): a header row, then a row per row.
std::string CsvTable(const std::vector<CsvPart>& parts, const std::vector<Row>& rows);

// A sector by name with its systems' values, and the campaign the report reads their names from
// (nullptr for none; `players`: as the players' edition tells them).
struct SurveyedSector {
  std::string name;
  std::vector<SystemValues> systems;
  const campaign::Campaign* campaign = nullptr;
  bool players = false;
};
using SurveyedSectors = std::vector<SurveyedSector>;

// A header row, then a row per body of each sector. Nested values are columns named by their
// path ("orbit.radiusAU", "gases.Oxygen", "pair.1.code"); the moons give "moons" (their number)
// and a column per moon value listing every moon's value, separated by ";"; the report lines are
// one field, its lines separated by line feeds. Numbers are written as the JSON report writes
// them.
std::string BodiesCsv(const SurveyedSectors& sectors);

// A header row, then a row per system of each sector: what the atlas's systems table shows.
std::string SystemsCsv(const SurveyedSectors& sectors);

}  // namespace sw::batch
