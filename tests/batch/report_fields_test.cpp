#include "batch/report_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch/report_csv.h"
#include "batch/report_json.h"
#include "batch_fixture.h"

namespace sw::batch {
namespace {

struct DocumentedTable {
  const char* title;  // the heading the table stands under
  Fields fields;
};

// docs/report-json.md shows every table as FieldTableMarkdown writes it, each under its heading:
// a field added, changed or removed in a table fails here until the documentation follows.
TEST(ReportFields, TheDocumentationShowsEveryTableAsItIs) {
  const std::string doc = testing::ReadFile(std::string(STELLWRIGHT_DOCS_DIR) + "/report-json.md");
  ASSERT_FALSE(doc.empty());
  for (const DocumentedTable& table :
       {DocumentedTable{"## Document", kDocumentFields},
        DocumentedTable{"## System", kSystemFields}, DocumentedTable{"## Body", kBodyFields},
        DocumentedTable{"### Systems", kSystemSummaryFields}}) {
    const std::string markdown = FieldTableMarkdown(table.fields);
    const std::size_t heading = doc.find(std::string("\n") + table.title + "\n");
    ASSERT_NE(heading, std::string::npos) << table.title;
    const std::size_t at = doc.find(markdown, heading);
    const std::size_t next = doc.find("\n#", heading + 1);
    EXPECT_TRUE(at != std::string::npos && at < next)
        << "docs/report-json.md, under \"" << table.title << "\", should hold:\n"
        << markdown;
  }
}

// A field declared `extra` (a name given by a campaign, say) is written only where it has a
// value: left out of the JSON object without one, a CSV column only when a row has one.
constexpr Field kNamed[] = {
    {.name = "location",
     .type = FieldType::Text,
     .value = [](const Row& r) { return Text(r.system->location); }},
    {.name = "name",
     .type = FieldType::Text,
     .value = [](const Row& r) { return r.sector.empty() ? Absent() : Text(r.sector); },
     .extra = true},
};

TEST(ReportFields, AnExtraFieldShowsOnlyWhereItHasAValue) {
  SystemValues system;
  system.location = "123";
  Row plain;
  plain.system = &system;
  Row named = plain;
  named.sector = "Kestrel, \"the far one\"";

  std::string json;
  AppendJsonObject(json, kNamed, plain);
  EXPECT_EQ(json, "{\n  \"location\": \"123\"\n}");
  json.clear();
  AppendJsonObject(json, kNamed, named);
  EXPECT_EQ(json, "{\n  \"location\": \"123\",\n  \"name\": \"Kestrel, \\\"the far one\\\"\"\n}");

  EXPECT_EQ(CsvTable({kNamed}, {plain, plain}), "location\r\n123\r\n123\r\n");
  EXPECT_EQ(CsvTable({kNamed}, {plain, named}),
            "location,name\r\n123,\r\n123,\"Kestrel, \"\"the far one\"\"\"\r\n");
}

}  // namespace
}  // namespace sw::batch
