// The report as tables for spreadsheets and tabletop tools (RFC 4180 CSV): a row per body with the
// values of the JSON report, or a row per system with its summary.
#pragma once

#include <string>
#include <vector>

#include "batch/body_survey.h"

namespace sw::batch {

// A field quoted as RFC 4180 asks when it holds a comma, a quote or a line break.
std::string CsvField(std::string_view text);

// One table of the bodies of one JSON report or more (each as ReportJson writes it): a header row,
// then a row per body. Nested values are columns named by their path ("orbit.radiusAU",
// "gases.Oxygen", "pair.1.code"); the moons give "moons" (their number) and a column per moon
// value listing every moon's value, separated by ";"; the report lines are one field, its lines
// separated by line feeds. Numbers are written as the JSON report writes them.
std::string BodiesCsv(const std::vector<std::string>& jsonReports);

// A header row, then a row per system of each sector: what the atlas's systems table shows.
std::string SystemsCsv(
    const std::vector<std::pair<std::string, std::vector<SystemValues>>>& sectors);

}  // namespace sw::batch
