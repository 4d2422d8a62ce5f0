// The fields of the reports, declared once: every field with its name, type, unit, the line that
// documents it and the getter that reads it from the values. The JSON report, the CSV tables and
// docs/report-json.md are all written from these tables, and a test checks the documentation
// against them.
//
// A table is a list of fields over a Row (the sector, the system, the body, and within a list the
// moon or pair star being written). A field whose getter gives no value (Absent) is left out of
// the JSON and is an empty CSV field. An extra field (the names, tags and summaries of a campaign
// file) is written only where it has a value: it gets a CSV column only when some row has one, so
// that without a campaign file every byte of a report is what it was. Of a system the players have
// only charted, their edition holds the fields marked `charted` alone (ShowsField).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "batch/body_survey.h"
#include "campaign/campaign.h"
#include "zoom/body_figures.h"

namespace sw {
class ReportOutput;
}

namespace sw::batch {

struct SystemSummary;

// What a getter reads from: the values of the report being written.
struct Row {
  std::string_view sector;  // the sector file's name
  const std::vector<SystemValues>* systems = nullptr;
  const SystemValues* system = nullptr;
  const SystemSummary* summary = nullptr;
  const BodyFigures* body = nullptr;
  const MoonFigures* moon = nullptr;             // an item of a body's moons
  const PairStarFigures* pairStar = nullptr;     // an item of a binary pair's stars
  const campaign::Campaign* campaign = nullptr;  // the sector's campaign file; nullptr for none
  bool players = false;                          // the players' edition
};

// One field's value in one row: small enough to be handed back in two registers.
class Value {
 public:
  // Text is code page 437 (the program's own texts); Utf8 is UTF-8 (a campaign file's texts).
  enum class Kind : std::uint8_t { Absent, Null, Integer, Number, Text, Utf8, Boolean };

  constexpr Value() = default;
  constexpr Kind kind() const { return kind_; }
  constexpr long long AsInteger() const { return integer_; }
  constexpr double AsNumber() const { return number_; }
  constexpr bool AsBoolean() const { return integer_ != 0; }
  constexpr std::string_view AsText() const { return {text_, size_}; }  // Text and Utf8

  friend constexpr Value Null();
  friend constexpr Value Integer(long long v);
  friend constexpr Value Number(double v);
  friend constexpr Value Text(std::string_view v);
  friend constexpr Value Utf8Text(std::string_view v);
  friend constexpr Value Boolean(bool v);

 private:
  union {
    long long integer_ = 0;
    double number_;
    const char* text_;
  };
  std::uint32_t size_ = 0;  // of the text
  Kind kind_ = Kind::Absent;
};
constexpr Value Absent() {
  return {};
}
constexpr Value Null() {
  Value v;
  v.kind_ = Value::Kind::Null;
  return v;
}
constexpr Value Integer(long long n) {
  Value v;
  v.kind_ = Value::Kind::Integer;
  v.integer_ = n;
  return v;
}
constexpr Value Number(double n) {
  Value v;
  v.kind_ = Value::Kind::Number;
  v.number_ = n;
  return v;
}
constexpr Value Text(std::string_view t) {
  Value v;
  v.kind_ = Value::Kind::Text;
  v.text_ = t.data();
  v.size_ = static_cast<std::uint32_t>(t.size());
  return v;
}
constexpr Value Utf8Text(std::string_view t) {
  Value v = Text(t);
  v.kind_ = Value::Kind::Utf8;
  return v;
}
constexpr Value Boolean(bool b) {
  Value v;
  v.kind_ = Value::Kind::Boolean;
  v.integer_ = b ? 1 : 0;
  return v;
}

enum class FieldType : std::uint8_t {
  Integer,
  Number,
  Text,
  Boolean,
  Object,  // members of its own (`members`)
  Shares,  // a whole number for each of a list of names (`names`, `share`)
  List,    // an array of items with the same members (`count`, `item`, `members`)
  Lines,   // a printed report, line by line (`lines`)
  Words,   // a list of UTF-8 texts (`words`): an array of strings, in a CSV cell joined by ";"
};

// How a field stands in a CSV table.
enum class CsvForm : std::uint8_t {
  Column,    // a column (an object or shares: a column for each member, named by its path)
  JsonOnly,  // not in the tables
  Rows,      // a list whose items are the table's rows (systems, bodies)
  Joined,    // a list: a column with the number of items, and a column for each member listing
             // every item's value separated by ";"
  Numbered,  // a list of at most csvItems items: the members of item n as columns "name.n.member"
};

struct Field;

// A table of fields: a constant array of them.
class Fields {
 public:
  constexpr Fields() = default;
  template <std::size_t N>
  constexpr Fields(const Field (&table)[N]) : first_(table), size_(N) {}  // NOLINT: tables convert
  constexpr const Field* begin() const { return first_; }
  constexpr const Field* end() const;
  constexpr std::size_t size() const { return size_; }

 private:
  const Field* first_ = nullptr;
  std::size_t size_ = 0;
};

struct Field {
  std::string_view name = {};
  FieldType type = FieldType::Integer;
  std::string_view unit = {};  // empty when the field has none
  std::string_view doc = {};   // the line that documents it
  // Integer, Number, Text and Boolean: the value.
  Value (*value)(const Row&) = nullptr;
  // Object, Shares, List and Lines: whether the row has the field (always, without it).
  bool (*present)(const Row&) = nullptr;
  // Object and List: the fields of the object, or of each item.
  Fields members = {};
  // Shares: the names (from the floor that owns them) and the share of name i, Absent to leave
  // it out. A field without a name of its own makes each name a column of the table.
  std::span<const std::string_view> names = {};
  Value (*share)(const Row&, std::size_t) = nullptr;
  // List: the number of items and the row of item i.
  std::size_t (*count)(const Row&) = nullptr;
  Row (*item)(const Row&, std::size_t) = nullptr;
  // Lines: writes the lines to the output.
  void (*lines)(const Row&, ReportOutput&) = nullptr;
  // Words: the texts.
  std::span<const std::string> (*words)(const Row&) = nullptr;
  CsvForm csv = CsvForm::Column;
  int csvItems = 0;       // Numbered: the items that have columns
  bool nullable = false;  // a number that may be null
  bool extra = false;     // written only where it has a value (see above)
  bool charted = false;   // told of a system the players have only charted
};

// Whether the row tells the field: everywhere, but of a system that the players' edition knows as
// charted only the fields marked `charted`.
inline bool ShowsAllFields(const Row& row) {
  return row.system == nullptr || row.system->known != campaign::Knowledge::Charted;
}
inline bool ShowsField(const Field& field, const Row& row) {
  return field.charted || ShowsAllFields(row);
}

constexpr const Field* Fields::end() const {
  return first_ + size_;
}

// The JSON document: its format and version, the sector, its systems.
extern const Fields kDocumentFields;
// A system: its place, its record and its bodies.
extern const Fields kSystemFields;
// A body, as the zoom works it out.
extern const Fields kBodyFields;
// A system in a line of a table (report --format csv --systems and the atlas's systems table).
extern const Fields kSystemSummaryFields;

inline constexpr int kReportJsonVersion = 1;

// A system in a line of the systems table.
struct SystemSummary {
  std::string centre;  // the centre's kind and code, e.g. "star G5"
  int bodies = 0;
  std::vector<std::pair<std::string, int>> kinds;  // kind of body, count, in order of first slot
  int earthLike = 0;                               // oxygen worlds and oxygen ringworlds
  int life = 0, technology = 0;                    // the highest of its bodies
  int humanColonies = 0, alienColonies = 0, nativeColonies = 0;
  bool restricted = false;
};
SystemSummary Summarise(const SystemValues& system);

// The body's printed report, line by line as the printer's lines read (a line per line feed,
// control bytes dropped), for a reader that wants them as texts.
std::vector<std::string> ReportLines(const BodyFigures& body);

// The field at the path ("bodies", "colonies.human": the names of an object and its members
// joined by dots) in the table, or nullptr.
const Field* FieldAt(Fields fields, std::string_view path);

// The fields as the documentation's table shows them: "| Field | Type | Unit | Meaning |" and a
// row for each field and each member (named by its path: "orbit.radiusAU", "moons[].size").
std::string FieldTableMarkdown(Fields fields);

}  // namespace sw::batch
