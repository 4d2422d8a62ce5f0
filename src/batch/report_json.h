// The JSON report of a sector's systems, for other tools and virtual tabletops. The field names
// are described in docs/report-json.md.
#pragma once

#include <string>
#include <vector>

#include "batch/body_survey.h"
#include "batch/report_fields.h"

namespace sw::batch {

// A JSON string literal of the text; bytes above 127 are code page 437 characters.
std::string JsonString(std::string_view text);
// A JSON number: the shortest form that reads back as the same double; null when not finite.
std::string JsonNumber(double value);
// The same at the end of `out`.
void AppendJsonNumber(std::string& out, double value);

// The object of the fields for the row, as the report writes its objects.
void AppendJsonObject(std::string& out, Fields fields, const Row& row);

// The whole document: {"format": ..., "sector": sectorName, "systems": [...]}, with the names,
// tags and summaries of the campaign when there is one (`players`: as the players' edition
// tells them).
std::string ReportJson(const std::string& sectorName, const std::vector<SystemValues>& systems,
                       const campaign::Campaign* campaign = nullptr, bool players = false);
// The same at the end of `out`.
void AppendReportJson(std::string& out, const std::string& sectorName,
                      const std::vector<SystemValues>& systems,
                      const campaign::Campaign* campaign = nullptr, bool players = false);

}  // namespace sw::batch
